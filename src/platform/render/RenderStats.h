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
  int particles = 0;
  int overlay_quads = 0;
};

}  // namespace fm
