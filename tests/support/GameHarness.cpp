/*
 * Builds and tears down a complete engine for a test, with global preferences and data folder
 * redirected to a temporary one. Physics and presentation are optional modules added after
 * construction; time advances through RunFrames, on which RunSeconds is built.
 */
#include "support/GameHarness.h"

#include <cmath>

#include "content/GameContent.h"
#include "game/data/GameController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/files/DataFolder.h"

namespace fm {

GameHarness::GameHarness(double frame_seconds) : frame_seconds_(frame_seconds) {
  DataFolder::Use(data_.Path());
  prefs_ = PreferenceStore::Open(data_.Path() / "preferences.db");
  Prefs::Use(prefs_.get());
  GameController::ResetCrossSceneState();
  engine_ = std::make_unique<Engine>(std::make_unique<VirtualClock>(frame_seconds));
}

GameHarness::~GameHarness() {
  // Objects go first, while the modules they registered with still exist.
  if (engine_) {
    // Roots are listed before any is destroyed, because destroying one changes the list being
    // indexed.
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < engine_->RootCount(); ++i) roots.push_back(&engine_->Root(i));
    for (GameObject* root : roots) engine_->DestroyImmediate(*root);
    engine_->FlushEndOfFrame();
  }
  physics_.reset();
  ui_.reset();
  audio_.reset();
  tweens_.reset();
  // The input module was added by hand with AddModule, so it is taken out by hand before it is
  // freed.
  if (input_) engine_->RemoveModule(*input_);
  input_.reset();
  engine_.reset();
  // The global pointer is cleared before the member store it refers to is destroyed.
  Prefs::Use(nullptr);
  DataFolder::ResetToDefault();
}

void GameHarness::RegisterContent() {
  GameContent content = GameContent::Load(FURROWMARK_CONTENT_DIR);
  content.Register(*engine_);
}

void GameHarness::LoadScene(std::string_view name) {
  engine_->Scenes().Load(name);
  engine_->FlushEndOfFrame();
}

void GameHarness::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

void GameHarness::RunSeconds(double seconds) {
  // Rounds up to whole frames: 0.01 s is 0.6 frames and runs one. The small subtraction keeps a
  // quotient such as 66.00000000001 from becoming 67.
  RunFrames(static_cast<int>(std::ceil(seconds / frame_seconds_ - 1e-9)));
}

void GameHarness::AddPresentation(glm::ivec2 window_size) {
  input_ = std::make_unique<InputModule>();
  engine_->AddModule(*input_);
  input_->SetWindowSize(window_size);
  tweens_ = std::make_unique<TweenModule>(*engine_);
  audio_ = std::make_unique<AudioModule>(*engine_, std::make_unique<SilentAudioBackend>());
  ui_ = std::make_unique<UiModule>(*engine_, window_size);
  ui_->SetPointerEvents(&input_->Pointers());
}

void GameHarness::AddPhysics() { physics_ = std::make_unique<PhysicsWorld>(*engine_); }

bool GameHarness::Press(std::string_view name_or_path) { return ui_ && ui_->Press(name_or_path); }

void GameHarness::ReopenPrefs() {
  // The old store is detached and closed before the file is opened again, so two stores never
  // share it.
  Prefs::Use(nullptr);
  prefs_.reset();
  prefs_ = PreferenceStore::Open(data_.Path() / "preferences.db");
  Prefs::Use(prefs_.get());
}

}  // namespace fm
