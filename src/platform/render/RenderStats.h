#pragma once

#include <cstdint>

namespace fm {

/// What the last rendered frame contained, counted the same way by every renderer.
struct RenderStats {
  std::uint64_t frames = 0;
  int cameras = 0;
  /// Mesh draws over all cameras, after culling by view and draw distance.
  int meshes_drawn = 0;
  std::uint64_t triangles = 0;
  /// Mesh draws into the shadow map.
  int shadow_casters = 0;
  /// Side of the shadow map the frame had (0: none), the samples per pixel and the size its
  /// window views were drawn at: what the quality asked for when the frame began.
  int shadow_map_size = 0;
  int view_samples = 1;
  int view_width = 0;
  int view_height = 0;
  int particles = 0;
  int overlay_quads = 0;
  /// Draw calls the overlay took: its quads batched by texture where their order allows.
  int overlay_draws = 0;
  /// Window pixels the overlay's quads cover, counted once per quad: what blending costs. Summed
  /// only while the renderer measures its stages.
  double overlay_pixels = 0.0;
  /// Pixels of the window's views left unshaded under opaque interface quads (window renderer only).
  int hidden_view_pixels = 0;
  /// Milliseconds spent in each stage, when the renderer was asked to measure them (each stage
  /// then waits for the GPU before the next starts, so the sum runs a little over a normal
  /// frame); zero otherwise.
  struct StageTimes {
    double shadows = 0.0;
    /// Cameras drawing into textures (the mini map, mirrors).
    double targets = 0.0;
    /// Cameras drawing into the window, with their particles.
    double views = 0.0;
    /// Copying a multisampled or scaled view into the window.
    double resolve = 0.0;
    double overlay = 0.0;
    double present = 0.0;
  } stage_ms;
};

}  // namespace fm
