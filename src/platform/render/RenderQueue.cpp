/*
 * Chooses what is drawn and in what order, from cameras to renderers to index ranges within one
 * mesh. Results are references to reused lists, so a later call of the same kind overwrites them;
 * both collecting methods share one list. Renderers and clusters alike are culled by InFrustum.
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"

namespace fm {

const std::vector<Camera*>& RenderQueue::OrderCameras(const RenderScene& scene) {
  cameras_.assign(scene.Cameras().begin(), scene.Cameras().end());
  const auto& enabled = scene.Cameras();
  // Looks the camera up in the scene's own list, because the copy is being rearranged during the
  // sort. This last tie-break keeps equal depths in a fixed order, which std::sort alone does not
  // promise.
  const auto place = [&](const Camera* c) { return std::find(enabled.begin(), enabled.end(), c) - enabled.begin(); };
  std::sort(cameras_.begin(), cameras_.end(), [&](const Camera* a, const Camera* b) {
    const bool a_target = a->target != nullptr;
    const bool b_target = b->target != nullptr;
    if (a_target != b_target) return a_target;
    if (a->depth != b->depth) return a->depth < b->depth;
    return place(a) < place(b);
  });
  return cameras_;
}

const std::vector<MeshRenderer*>& RenderQueue::Collect(const RenderScene& scene, const glm::mat4& view_projection,
                                                       std::uint32_t layer_mask, bool shadow_casters_only) {
  visible_.clear();
  for (MeshRenderer* renderer : scene.MeshRenderers()) {
    if (!renderer->mesh || renderer->mesh->IndexCount() == 0) continue;
    if (shadow_casters_only && !renderer->cast_shadows) continue;
    const int layer = renderer->Owner().Layer();
    // The range check precedes the shift, which is undefined for a negative count or one of 32 and
    // more. A mask of 5 admits layers 0 and 2.
    if (layer < 0 || layer >= 32 || ((layer_mask >> layer) & 1u) == 0) continue;
    if (!InFrustum(view_projection, renderer->WorldBounds())) continue;
    visible_.push_back(renderer);
  }
  return visible_;
}

const std::vector<MeshRenderer*>& RenderQueue::CollectNearestFirst(const RenderScene& scene,
                                                                   const glm::mat4& view_projection,
                                                                   std::uint32_t layer_mask, const glm::vec3& eye) {
  Collect(scene, view_projection, layer_mask, false);
  by_distance_.clear();
  for (MeshRenderer* renderer : visible_) {
    const Bounds bounds = renderer->WorldBounds();
    // Distance to the box, not its centre: a large terrain chunk under the camera comes first.
    const glm::vec3 nearest = glm::clamp(eye, bounds.min, bounds.max);
    // Squared lengths order the same as lengths and spare a root; an eye inside the box gives 0.
    const glm::vec3 d = nearest - eye;
    by_distance_.emplace_back(glm::dot(d, d), renderer);
  }
  std::sort(by_distance_.begin(), by_distance_.end(), [](const auto& a, const auto& b) {
    // Renderers marked `behind_scenery` go last whatever their distance; within each group the
    // nearer comes first.
    if (a.second->behind_scenery != b.second->behind_scenery) return b.second->behind_scenery;
    return a.first < b.first;
  });
  for (std::size_t i = 0; i < by_distance_.size(); ++i) visible_[i] = by_distance_[i].second;
  return visible_;
}

// The renderer must have a mesh, as those from Collect do. A mesh without clusters is returned as
// one whole range, with no culling here.
const std::vector<IndexRange>& RenderQueue::VisibleRanges(const MeshRenderer& renderer, const glm::mat4& view_projection,
                                                          const glm::vec3& eye) {
  ranges_.clear();
  const Mesh& mesh = *renderer.mesh;
  if (mesh.clusters.empty()) {
    ranges_.push_back({0, static_cast<std::uint32_t>(mesh.IndexCount())});
    return ranges_;
  }
  // The planes and the eye moved into the mesh's own space test its boxes as they are, tighter
  // than boxes around moved boxes.
  const glm::mat4& world = renderer.GetTransform().WorldMatrix();
  const glm::mat4 local = view_projection * world;
  const glm::vec3 local_eye = glm::vec3(glm::inverse(world) * glm::vec4(eye, 1.0f));
  for (const MeshCluster& cluster : mesh.clusters) {
    if (cluster.range.index_count == 0 || !InFrustum(local, cluster.bounds)) continue;
    // The distance is in the mesh's own units: under a uniform scale of 2, a `coarse_from` of 50
    // takes effect 100 world units away.
    const bool coarse = cluster.coarse.index_count > 0 &&
                        glm::length(glm::clamp(local_eye, cluster.bounds.min, cluster.bounds.max) - local_eye) >= cluster.coarse_from;
    const IndexRange& range = coarse ? cluster.coarse : cluster.range;
    // Touching ranges merge to save draws: 300 indices from 0, then 150 from 300, become 450 from
    // 0. Only the previous range is compared, so cluster order matters.
    if (!ranges_.empty() && ranges_.back().End() == range.first_index) {
      ranges_.back().index_count += range.index_count;
    } else {
      ranges_.push_back(range);
    }
  }
  return ranges_;
}

bool RenderQueue::InFrustum(const glm::mat4& view_projection, const Bounds& bounds) {
  if (bounds.IsEmpty()) return false;
  // Clip-space planes (Gribb and Hartmann): a box is out when all corners lie outside one plane.
  const glm::mat4 m = glm::transpose(view_projection);
  // After the transpose `m[i]` is a row of the matrix, so `m[3] + m[0]` stands for w + x >= 0, the
  // left plane. The last pair bounds z between -w and w.
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const glm::vec4& plane : planes) {
    // The corner farthest along the plane's normal; if even this one is outside, the whole box is.
    // Only the sign counts, so planes need no normalising. A box near a frustum corner can pass
    // while out of view, which costs a draw but loses nothing.
    const glm::vec3 farthest{plane.x >= 0.0f ? bounds.max.x : bounds.min.x, plane.y >= 0.0f ? bounds.max.y : bounds.min.y,
                             plane.z >= 0.0f ? bounds.max.z : bounds.min.z};
    if (glm::dot(glm::vec3(plane), farthest) + plane.w < 0.0f) return false;
  }
  return true;
}

}  // namespace fm
