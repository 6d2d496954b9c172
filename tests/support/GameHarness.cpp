#include "support/GameHarness.h"

#include <cmath>

#include "content/GameContent.h"
#include "game/data/GameController.h"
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
  engine_.reset();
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
  RunFrames(static_cast<int>(std::ceil(seconds / frame_seconds_ - 1e-9)));
}

void GameHarness::ReopenPrefs() {
  Prefs::Use(nullptr);
  prefs_.reset();
  prefs_ = PreferenceStore::Open(data_.Path() / "preferences.db");
  Prefs::Use(prefs_.get());
}

}  // namespace fm
