#include "GameRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#include "content/GameContent.h"
#include "game/data/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "platform/files/DataFolder.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/PreferenceStore.h"

namespace fm {

namespace {

volatile std::sig_atomic_t stop_requested = 0;
void RequestStop(int) { stop_requested = 1; }

bool LimitReached(const CommandLine& options, const Engine& engine, std::uint64_t frames) {
  if (options.frames) return frames >= *options.frames;
  if (options.seconds) return engine.GetTime().RealSinceStart() + 1e-9 >= *options.seconds;
  return false;
}

}  // namespace

int RunGame(const CommandLine& options) {
  if (!DataFolder::Use(options.data_dir.value_or(DataFolder::Default()))) return 1;
  std::unique_ptr<PreferenceStore> prefs = PreferenceStore::Open(DataFolder::File("preferences.db"));
  Prefs::Use(prefs.get());

  if (options.online) {
    Reachability::SetMode(*options.online ? Reachability::Mode::ForceOnline : Reachability::Mode::ForceOffline);
  }
  if (!options.headless) {
    std::printf("Furrowmark has no window yet in this build; running headless instead.\n");
  }
  // Without a window there is no wall clock to follow: every frame is 1/60 s of virtual time.
  auto engine = std::make_unique<Engine>(std::make_unique<VirtualClock>());
  engine->Rng().Seed(options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  GameContent content = GameContent::Load(options.content_dir.value_or(GameContent::DefaultFolder()));
  content.Register(*engine);
  const bool started = options.scene.empty() ? engine->Scenes().Load(0) : engine->Scenes().Load(options.scene);
  if (!started) return 1;
  engine->FlushEndOfFrame();

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::uint64_t frames = 0;
  while (!LimitReached(options, *engine, frames) && !engine->QuitRequested() && !stop_requested) {
    engine->RunFrame();
    ++frames;
  }

  const std::string scene = engine->Scenes().ActiveName();
  const double game_seconds = engine->GetTime().SinceStart();
  GameController* controller = Singleton<GameController>::Existing();
  const std::string cash = controller ? std::to_string(controller->GetTotalCash()) : "no save loaded";
  engine.reset();  // components see their disable and destroy hooks before the store closes
  Prefs::Use(nullptr);
  std::printf("Ran %llu frames (%.2f s of game time) in scene \"%s\". Cash: %s. Data folder: %s\n",
              static_cast<unsigned long long>(frames), game_seconds, scene.c_str(), cash.c_str(),
              DataFolder::Current().c_str());
  return 0;
}

}  // namespace fm
