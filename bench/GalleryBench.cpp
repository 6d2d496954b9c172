#include <benchmark/benchmark.h>

#include <memory>

#include "FrameTimes.h"
#include "content/scenes/GalleryScene.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/InputModule.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/UiModule.h"
#include "platform/window/Window.h"
#include "support/AllocationCount.h"
#include "support/GameHarness.h"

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
  Window::Options options;
  options.size = {1280, 720};
  options.vsync = false;
  std::unique_ptr<Window> window = Window::Open(options);
  std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(*window) : nullptr;
  if (!renderer) {
    state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return;
  }
  {
    GameHarness game;
    game.AddPresentation();
    game.GetEngine().AddModule(*window);
    game.GetEngine().AddModule(*renderer);
    renderer->SetOverlay(&game.Ui().DrawList());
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
    game.GetEngine().RemoveModule(*renderer);
    game.GetEngine().RemoveModule(*window);
  }
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_GalleryRenderedFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace fm
