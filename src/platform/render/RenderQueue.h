#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Bounds.h"
#include "platform/render/Mesh.h"

namespace fm {

class Camera;
class MeshRenderer;
class RenderScene;

/// The per-frame choices both renderers share: the order of cameras and which meshes a view
/// sees. Its lists are kept between frames so a steady frame allocates nothing.
class RenderQueue {
 public:
  /// Cameras with a render target first (so the window's cameras can show this frame's
  /// images), then by depth, ties in enable order.
  const std::vector<Camera*>& OrderCameras(const RenderScene& scene);
  /// Renderers with a mesh inside the frustum of `view_projection` on a layer the mask draws.
  const std::vector<MeshRenderer*>& Collect(const RenderScene& scene, const glm::mat4& view_projection,
                                            std::uint32_t layer_mask, bool shadow_casters_only);
  /// As Collect, nearest to `eye` first (those drawn behind the scenery after all others):
  /// hidden surfaces then fail the depth test before any shading, which a software rasteriser
  /// feels most.
  const std::vector<MeshRenderer*>& CollectNearestFirst(const RenderScene& scene, const glm::mat4& view_projection,
                                                        std::uint32_t layer_mask, const glm::vec3& eye);
  /// What of `renderer`'s mesh to draw through `view_projection` from `eye`: its clusters in
  /// view (the coarse run of those far enough that have one), with neighbours joined into one
  /// range, or the whole mesh when it has no clusters.
  const std::vector<IndexRange>& VisibleRanges(const MeshRenderer& renderer, const glm::mat4& view_projection,
                                               const glm::vec3& eye);
  /// True when a box may be seen through `view_projection` (conservative).
  static bool InFrustum(const glm::mat4& view_projection, const Bounds& bounds);

 private:
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> visible_;
  std::vector<std::pair<float, MeshRenderer*>> by_distance_;
  std::vector<IndexRange> ranges_;
};

}  // namespace fm
