#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"

namespace fm {
namespace {

// One headless engine frame holding only a started sky and its camera: the sky's own cost per
// frame (look, sun, fog, clouds, and the rain or snow particles it drives). 0 clear, 1 storm,
// 2 heavy snow, 3 a weather blend that repaints the cloud texture every few frames.
void BM_SkyFrame(benchmark::State& state) {
  const char* const weathers[] = {"Clear Sky", "Storm", "Heavy Snow", "Cloudy 4"};
  {
    Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
    NullRenderer renderer;
    engine.AddModule(renderer);
    auto& camera = engine.CreateObject("Main Camera").AddComponent<Camera>();
    auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
    sky.time_progression = SkySystem::TimeProgression::Custom;
    sky.SetCamera(&camera);
    sky.StartSky();
    const bool blending = state.range(0) == 3;
    if (!blending) sky.ChangeWeather(weathers[state.range(0)]);
    for (int i = 0; i < 600; ++i) engine.RunFrame();  // particles reach their steady count

    int frame = 0;
    for (auto _ : state) {
      if (blending && frame % 200 == 0) sky.ChangeWeather((frame / 200) % 2 == 0 ? "Cloudy 4" : "Clear Sky");
      ++frame;
      engine.RunFrame();
    }
    state.counters["particles"] = static_cast<double>(renderer.LastFrame().particles);
  }
  RenderScene::Get().fog = FogSettings{};
}
BENCHMARK(BM_SkyFrame)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fm
