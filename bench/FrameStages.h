#pragma once

#include <benchmark/benchmark.h>

#include "FrameTimes.h"
#include "platform/render/GlRenderer.h"

namespace fm {

/// Where a frame goes: the renderer times each of its stages (waiting for the GPU between them)
/// over some extra frames run after the timed ones, so the timing itself stays undisturbed.
class FrameStages {
 public:
  template <class Frame>
  void Measure(GlRenderer& renderer, int frames, Frame frame) {
    renderer.MeasureStages(true);
    for (int i = 0; i < frames; ++i) {
      frame();
      Add(renderer.LastFrame());
    }
    renderer.MeasureStages(false);
  }

  /// One frame drawn while the renderer measured its stages.
  void Add(const RenderStats& frame) {
    shadows_.Add(frame.stage_ms.shadows);
    targets_.Add(frame.stage_ms.targets);
    views_.Add(frame.stage_ms.views);
    resolve_.Add(frame.stage_ms.resolve);
    overlay_.Add(frame.stage_ms.overlay);
    present_.Add(frame.stage_ms.present);
    overlay_screens_.Add(frame.overlay_pixels);
  }

  /// Median milliseconds of each stage, and what the last frame drew.
  void Report(benchmark::State& state, const RenderStats& last, double window_pixels) const {
    state.counters["shadows_ms"] = shadows_.Percentile(0.5);
    state.counters["targets_ms"] = targets_.Percentile(0.5);
    state.counters["views_ms"] = views_.Percentile(0.5);
    state.counters["resolve_ms"] = resolve_.Percentile(0.5);
    state.counters["overlay_ms"] = overlay_.Percentile(0.5);
    state.counters["present_ms"] = present_.Percentile(0.5);
    state.counters["overlay_screens"] = overlay_screens_.Percentile(0.5) / window_pixels;
    state.counters["cameras"] = last.cameras;
    state.counters["meshes_drawn"] = last.meshes_drawn;
    state.counters["particles"] = last.particles;
    state.counters["overlay_draws"] = last.overlay_draws;
    state.counters["hidden_view_pixels"] = last.hidden_view_pixels;
  }

 private:
  FrameTimes shadows_, targets_, views_, resolve_, overlay_, present_, overlay_screens_;
};

}  // namespace fm
