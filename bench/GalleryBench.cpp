#include <benchmark/benchmark.h>

#include <memory>

#include "FrameTimes.h"
#include "content/scenes/GalleryScene.h"
#include "platform/render/RenderScene.h"
#include "support/AllocationCount.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// A headless frame of the gallery: hooks, tweens, interface layout, hit testing and drawing list.
void BM_GalleryHeadlessFrame(benchmark::State& state) {
  GameHarness game;
  game.AddPresentation();
  game.RegisterContent();
  game.LoadScene(kGallerySceneName);
  game.RunFrames(120);  // glyphs baked, tweens running
  const std::size_t before = AllocationCount();
  std::size_t frames = 0;
  for (auto _ : state) {
    game.RunFrames(1);
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_GalleryHeadlessFrame)->Unit(benchmark::kMicrosecond);

// The gallery drawn in a 1280x720 window, to compare with the lit-scene frame of RenderBench.
void BM_GalleryRenderedFrame(benchmark::State& state) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  if (!windowed) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  game.RegisterContent();
  game.LoadScene(kGallerySceneName);
  game.RunFrames(30);
  FrameTimes times;
  const std::size_t before = AllocationCount();
  std::size_t frames = 0;
  for (auto _ : state) {
    times.Time([&] { game.RunFrames(1); });
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(frames ? frames : 1);
  times.Report(state);
}
BENCHMARK(BM_GalleryRenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace fm
