#include <benchmark/benchmark.h>

#include <memory>

#include "FrameTimes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderStressScene.h"
#include "platform/window/Window.h"

namespace fm {
namespace {

/// A 1280x720 window without vsync, made for the quality already set, and its renderer; no
/// renderer when there is no display.
struct BenchWindow {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;

  static BenchWindow Open() {
    Window::Options options;
    options.title = "Furrowmark render benchmark";
    options.size = {1280, 720};
    options.vsync = false;
    options.depth_buffer = GlRenderer::WindowNeedsDepth(RenderScene::Get().quality);
    BenchWindow bench;
    bench.window = Window::Open(options);
    if (bench.window) bench.renderer = GlRenderer::Create(*bench.window);
    return bench;
  }
  /// As Open; without a renderer the benchmark is marked skipped.
  static BenchWindow OpenOrSkip(benchmark::State& state) {
    BenchWindow bench = Open();
    if (!bench.renderer) state.SkipWithError("no display with OpenGL 3.3 (run under xvfb-run)");
    return bench;
  }
  void Join(Engine& engine) {
    engine.AddModule(*window);
    engine.AddModule(*renderer);
  }
};

// A whole engine frame (hooks, culling, shadow map, scene, present) of the lit stress scene in a
// 1280x720 window: 0 at the default quality ("Medium"), 1 at "Ultra", 2 at "Medium" without
// shadows, to tell the shadow pass's share.
void BM_RenderLitSceneFrame(benchmark::State& state) {
  RenderScene::Get().quality = QualitySettings{};
  if (state.range(0) == 1) RenderScene::Get().quality.SetLevel("Ultra");
  if (state.range(0) == 2) RenderScene::Get().quality.SetShadows(ShadowQuality::Off);
  BenchWindow bench = BenchWindow::OpenOrSkip(state);
  if (!bench.renderer) return;
  {
    Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
    bench.Join(engine);
    const RenderStressScene::Built scene = RenderStressScene::Build(engine, 20000);
    for (int i = 0; i < 10; ++i) engine.RunFrame();  // uploads and shader warm-up

    FrameTimes times;
    for (auto _ : state) times.Time([&] { engine.RunFrame(); });
    times.Report(state);
    state.counters["scene_triangles"] = static_cast<double>(scene.triangles);
    state.counters["drawn_triangles"] = static_cast<double>(bench.renderer->LastFrame().triangles);
    state.counters["shadow_casters"] = bench.renderer->LastFrame().shadow_casters;
    state.SetLabel(RenderScene::Get().quality.LevelName() + (state.range(0) == 2 ? ", no shadows" : ""));
  }
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_RenderLitSceneFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The least a frame in a 1280x720 window costs: one camera clearing the view, nothing to draw,
// the interface empty; 0 at "Very Low" (the view drawn small and stretched), 1 at full size.
// What is left of a drive frame above this is the drive's own drawing.
void BM_EmptyWindowFrame(benchmark::State& state) {
  RenderScene::Get().quality = QualitySettings{};
  RenderScene::Get().quality.SetLevel("Very Low");
  if (state.range(0) == 1) RenderScene::Get().quality.SetRenderScale(1.0f);
  BenchWindow bench = BenchWindow::OpenOrSkip(state);
  if (!bench.renderer) return;
  {
    Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
    bench.Join(engine);
    engine.CreateObject("Camera").AddComponent<Camera>();
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    FrameTimes times;
    for (auto _ : state) times.Time([&] { engine.RunFrame(); });
    times.Report(state);
    state.SetLabel(state.range(0) == 1 ? "full size" : "Very Low, stretched");
  }
  RenderScene::Get().quality = QualitySettings{};
}
BENCHMARK(BM_EmptyWindowFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same frame headless: what culling and counting cost without any drawing.
void BM_HeadlessLitSceneFrame(benchmark::State& state) {
  NullRenderer renderer;
  {
    Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
    engine.AddModule(renderer);
    RenderStressScene::Build(engine, 20000);
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.counters["triangles"] = static_cast<double>(renderer.LastFrame().triangles);
  }
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_HeadlessLitSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
