// Frames of the menu's main screen in a 1280x720 window while the cross-promotion feed, two icon
// pictures and a 4 MB full-screen picture download over HTTPS from a loopback server and are
// decoded, against the same frames with no feed host (nothing fetched). The target: the 99th
// percentile no more than 2 ms above the one without the download.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>

#include "FrameTimes.h"
#include "content/GameContent.h"
#include "content/builders/CPManagerBuilder.h"
#include "content/scenes/GamePlayScene.h"
#include "game/ads/crosspromo/CPManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpModule.h"
#include "platform/net/Reachability.h"
#include "platform/render/RenderScene.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"
#include "support/LoopbackHttpServer.h"
#include "support/PromoFeed.h"
#include "support/TempFolder.h"
#include "support/TestCertificate.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

/// Noise does not compress: a 1024 x 1024 picture is a PNG of a little over 4 MB.
std::string NoisePicture(int side) {
  std::mt19937 random(7);
  std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4);
  for (unsigned char& byte : rgba) byte = static_cast<unsigned char>(random());
  return PngOf(side, side, rgba);
}

void BM_MenuFrameWhilePromotionsDownload(benchmark::State& state) {
  const bool download = state.range(0) != 0;
  TempFolder folder;
  const TestCertificate certificate = TestCertificate::Loopback();
  certificate.WriteCertificate(folder.Path() / "ca.pem");
  LoopbackHttpServer server(certificate);
  const std::string picture = NoisePicture(1024);
  server.Serve("/full.png", {.body = picture});
  server.Serve("/icon.png", {.body = PromoPicture(256, 256, 1)});
  PromoFeed feed;
  feed.icons = {{{"a", server.Url("/icon.png"), "https://s/a"}, {"b", server.Url("/icon.png"), "https://s/b"}}};
  feed.interstitials = {{{"c", server.Url("/full.png"), "https://s/c"}}};
  server.Serve(CPManager::kFeedPath, {.body = feed.Xml()});

  Reachability::SetMode(Reachability::Mode::ForceOffline);
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().quality.SetLevel(0);
  {
    GameHarness game;
    game.AddPresentation();
    std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
    if (!windowed) {
      state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
      return;
    }
    game.AddPhysics();
    HttpModule http(game.GetEngine());
    VehicleSceneManager::Clear();
    GameContent content = GameContent::Load(GameContent::DefaultFolder());
    content.cross_promotion.feed_host = download ? server.HostAndPort() : "";
    content.cross_promotion.extra_ca_file = (folder.Path() / "ca.pem").string();
    content.Register(game.GetEngine());
    pref::IsAboutUsTold.Set("Yes");
    GameController::IsFirstTime = false;
    CPManager& manager = BuildCPManager(game.GetEngine(), content);
    game.LoadScene(kGamePlaySceneName);
    game.RunFrames(90);  // the loading panel, then uploads and shader warm-up

    FrameTimes times;
    int frame = 0;
    int ready_at = -1;
    for (auto _ : state) {
      times.Time([&] { game.RunFrames(1); });
      if (ready_at < 0 && manager.IsInterstitialAdReady()) ready_at = frame;
      ++frame;
    }
    if (download && ready_at < 0) {
      state.SkipWithError("the full-screen picture never arrived within the frames timed");
    }
    times.Report(state);
    state.counters["picture_ready_at_frame"] = ready_at;
    state.counters["picture_mb"] = static_cast<double>(picture.size()) / (1024.0 * 1024.0);
    state.SetLabel(download ? "feed and pictures downloading" : "no feed");
    GameController::ResetCrossSceneState();
  }
  VehicleSceneManager::Clear();
  Reachability::SetMode(Reachability::Mode::Detect);
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().fog = FogSettings{};
}
// 600 frames: 10 s of game at 60 frames a second; the feed is fetched 3 s into the run.
BENCHMARK(BM_MenuFrameWhilePromotionsDownload)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The main thread's share of the same downloads without a window: how long each poll of the HTTP
// client takes while the feed and the pictures come in (transfers, TLS, handing over results).
void BM_PromotionDownloadPolls(benchmark::State& state) {
  TempFolder folder;
  const TestCertificate certificate = TestCertificate::Loopback();
  certificate.WriteCertificate(folder.Path() / "ca.pem");
  LoopbackHttpServer server(certificate);
  const std::string picture = NoisePicture(1024);
  server.Serve("/full.png", {.body = picture});
  HttpOptions options;
  options.https_only = true;
  options.extra_ca_file = (folder.Path() / "ca.pem").string();
  FrameTimes polls;
  double worst = 0.0;
  for (auto _ : state) {
    HttpClient client;
    bool done = false;
    client.GetImage(server.Url("/full.png"), [&](const HttpResult& result) { done = result.Succeeded(); }, options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < deadline) {
      // This thread's processor time: on a busy machine the wall clock also counts other programs.
      const double start = ThreadMilliseconds();
      client.Poll();
      const double ms = ThreadMilliseconds() - start;
      polls.Add(ms);
      worst = std::max(worst, ms);
      std::this_thread::sleep_for(std::chrono::microseconds(16667));  // a frame's worth of other work
    }
    if (!done) state.SkipWithError("the picture never arrived");
  }
  polls.Report(state);
  state.counters["worst_poll_ms"] = worst;
}
BENCHMARK(BM_PromotionDownloadPolls)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace fm
