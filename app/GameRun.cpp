#include "GameRun.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Autoplay.h"
#include "JobOptions.h"
#include "Presentation.h"
#include "platform/input/InputModule.h"
#include "content/GameContent.h"
#include "content/scenes/DriveHandOver.h"
#include "content/scenes/PlayModeScene.h"
#include "content/world/CountrySource.h"
#include "game/data/PreferenceKeys.h"
#include "platform/core/Log.h"
#include "game/data/GameController.h"
#include "game/settings/EngineGraphics.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "platform/files/DataFolder.h"
#include "platform/net/HttpModule.h"
#include "platform/net/Reachability.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/RenderScene.h"
#include "platform/render/Renderer.h"

namespace fm {

namespace {

volatile std::sig_atomic_t stop_requested = 0;
void RequestStop(int) { stop_requested = 1; }

// A run without a display and without a limit would never end; it stops after this long.
constexpr double kFallbackSeconds = 5.0;

/// Hands the heap a scene left behind back to the system. The allocator keeps freed memory for
/// reuse, so without this the menu's showroom would still count in the drive that replaced it, and
/// the drive in the menu after it.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

struct Limit {
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  bool Reached(const Engine& engine, std::uint64_t frame) const {
    if (frames) return frame >= *frames;
    if (seconds) return engine.GetTime().RealSinceStart() + 1e-9 >= *seconds;
    return false;
  }
};

}  // namespace

int RunGame(const CommandLine& options) {
  // The job options are checked against the content before the data folder is touched: a bad
  // one must not leave a save or settings behind.
  GameContent content = GameContent::Load(options.content_dir.value_or(GameContent::DefaultFolder()));
  if (std::string why; !CheckJobOptions(options, content, why)) {
    std::fprintf(stderr, "furrowmark: %s\n", why.c_str());
    return 1;
  }
  if (!DataFolder::Use(options.data_dir.value_or(DataFolder::Default()))) return 1;
  std::unique_ptr<PreferenceStore> prefs = PreferenceStore::Open(DataFolder::File("preferences.db"));
  Prefs::Use(prefs.get());
  // Before the window opens: it is made with the buffers the stored level draws with.
  engine_graphics::ApplyStored(RenderScene::Get().quality);
  if (options.online) {
    Reachability::SetMode(*options.online ? Reachability::Mode::ForceOnline : Reachability::Mode::ForceOffline);
  }

  // No ad network reaches these machines: the simulated one shows its adverts as overlays. It
  // outlives the engine, whose teardown still talks to it.
  SimulatedAdsSdk ad_network(content.ads.network);
  Ads::Use(&ad_network);
  struct ReleaseNetwork {
    ~ReleaseNetwork() { Ads::Use(nullptr); }
  } release_network;

  // The clock is chosen with the window: a window follows the wall clock, headless runs the
  // virtual one. The engine is made first so the presentation can join its frame.
  std::unique_ptr<Clock> clock = options.headless ? std::unique_ptr<Clock>(new VirtualClock())
                                                  : std::unique_ptr<Clock>(new RealClock());
  auto engine = std::make_unique<Engine>(std::move(clock));
  Presentation::Options look;
  look.headless = options.headless;
  look.window_size = {options.width, options.height};
  look.fullscreen = options.fullscreen;
  std::unique_ptr<Presentation> presentation = Presentation::Create(*engine, look);

  Limit limit{options.frames, options.seconds};
  if (!options.headless && !presentation->Windowed()) {
    std::printf("No display could be opened; running headless instead.\n");
    // Headless frames are virtual: swap to the virtual clock by starting a fresh engine.
    presentation.reset();
    engine.reset();
    engine = std::make_unique<Engine>(std::make_unique<VirtualClock>());
    look.headless = true;
    presentation = Presentation::Create(*engine, look);
    if (!limit.frames && !limit.seconds && !options.autoplay) limit.seconds = kFallbackSeconds;
  }
  auto http = std::make_unique<HttpModule>(*engine);
  auto physics = std::make_unique<PhysicsWorld>(*engine);
  auto analytics = std::make_unique<LocalAnalyticsService>();
  analytics->SetCollector(content.analytics_collector);
  engine->AddModule(*analytics);
  Analytics::Use(analytics.get());

  // A full-screen advert takes the keyboard and pads too, not only the pointer.
  presentation->Input().SetSuppressedWhile(
      [&ad_network] { return ad_network.ShowingOverlay() != AdOverlayKind::None; });
  engine->Rng().Seed(options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  content.Register(*engine);
  if (options.start) GameController::StartingLocation = *options.start;
  if (options.destination) GameController::DestinationLocation = *options.destination;
  if (options.trailer) GameController::CurrentTrailer = *options.trailer;
  const bool drive = options.scene == kPlayModeSceneName;
  if ((options.vehicle || drive) && Singleton<GameController>::Existing() == nullptr) {
    // Made as the consent scene makes it, so a save first written here starts with the content's cash.
    engine->BeginCreationBatch();
    engine->CreateObject("GameController").AddComponent<GameController>().TotalCash = content.starting_cash;
    engine->EndCreationBatch();
  }
  if (options.vehicle) GameController::Instance().SetCurrentTruck(*options.vehicle);
  std::unique_ptr<Autoplay> autoplay = options.autoplay ? std::make_unique<Autoplay>(*engine, options, content) : nullptr;
  if (drive) HandOverToTheDrive(content);
  const bool started = options.scene.empty() ? engine->Scenes().Load(0) : engine->Scenes().Load(options.scene);
  if (started) engine->FlushEndOfFrame();
  if (started && autoplay) autoplay->Begin();

  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  std::uint64_t frames = 0;
  std::string scene_seen = engine->Scenes().ActiveName();
  bool screenshot_taken = !options.screenshot.has_value();
  auto last_frame = [&] {
    return limit.Reached(*engine, frames + 1) || presentation->QuitRequested() || engine->QuitRequested() ||
           stop_requested;
  };
  while (started && !limit.Reached(*engine, frames) && !presentation->QuitRequested() &&
         !engine->QuitRequested() && !stop_requested && !(autoplay && autoplay->Finished())) {
    presentation->TrackWindowSize();
    if (!screenshot_taken && (engine->GetTime().RealSinceStart() >= options.screenshot_at || last_frame())) {
      presentation->GetRenderer().RequestScreenshot(options.screenshot->string());
      screenshot_taken = true;
    }
    engine->RunFrame();
    if (++frames == 1) presentation->ReportFirstFrame();
    if (engine->Scenes().ActiveName() != scene_seen) {
      scene_seen = engine->Scenes().ActiveName();
      ReturnFreedMemory();
    }
  }

  const int autoplay_status = autoplay && started ? autoplay->Report() : 0;
  autoplay.reset();
  const std::string scene = engine->Scenes().ActiveName();
  const double game_seconds = engine->GetTime().SinceStart();
  GameController* controller = Singleton<GameController>::Existing();
  const std::string cash = controller ? std::to_string(controller->GetTotalCash()) : "no save loaded";
  presentation.reset();  // components see their disable and destroy hooks before the store closes
  engine->RemoveModule(*analytics);
  Analytics::Use(nullptr);
  analytics.reset();
  physics.reset();
  http.reset();
  engine.reset();
  Prefs::Use(nullptr);
  if (!started) return 1;
  if (options.autoplay) return autoplay_status;
  std::printf("Ran %llu frames (%.2f s of game time) in scene \"%s\". Cash: %s. Data folder: %s\n",
              static_cast<unsigned long long>(frames), game_seconds, scene.c_str(), cash.c_str(),
              DataFolder::Current().c_str());
  return 0;
}

}  // namespace fm
