/*
 * Decides which cameras draw in a frame, which part of each view and how far, and counts the
 * result. CountFrame ties the choices together: cameras come in queue order, DrawsInFrame drops
 * those whose turn it is not, PartInFrame yields the matrix used for culling, and DrawnRanges adds
 * up meshes and triangles. The frame number drives both turns and strips, so the same number must
 * be passed throughout a frame.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ShadowProjection.h"
#include "platform/render/SunLight.h"

namespace fm {

bool Renderer::DrawsShadows(const RenderScene& scene) {
  const SunLight* sun = scene.Sun();
  return sun != nullptr && sun->cast_shadows && scene.quality.Shading() != MeshShading::PerVertex &&
         scene.quality.ShadowMapSize() > 0;
}

// Only a scale below 1 changes the size: 1280 by 720 at 0.5 gives 640 by 360. The floor of one
// pixel keeps a tiny window from yielding an empty view.
glm::ivec2 Renderer::ViewSize(glm::ivec2 window, const QualitySettings& quality) {
  const float scale = quality.RenderScale();
  return scale < 1.0f ? glm::max(glm::ivec2(glm::vec2(window) * scale), glm::ivec2(1)) : window;
}

bool Renderer::ViewsTakeTurns(const RenderScene& scene) {
  if (!scene.quality.StripViewsTakeTurns()) return false;
  // With no other view into a texture showing, a view in strips has every frame to itself.
  return std::any_of(scene.Cameras().begin(), scene.Cameras().end(),
                     [](const Camera* c) { return c->target != nullptr && !c->draws_in_strips; });
}

bool Renderer::DrawsInFrame(const Camera& camera, std::uint64_t frame, const RenderScene& scene) {
  if (camera.target == nullptr) return true;
  const int interval = std::max(scene.quality.TextureViewInterval(), 1);
  if (ViewsTakeTurns(scene)) {
    if (camera.draws_in_strips) return frame % 2 == 0;
    if (frame % 2 == 0) return false;
    // The odd frames shared out as the frames are otherwise: each view every `interval` frames.
    const int share = std::max(interval / 2, 1);
    // With interval 4 the share is 2: a view whose texture_frame is 0 draws in frames 1, 5 and 9,
    // one with 1 in frames 3, 7 and 11.
    return static_cast<int>((frame / 2) % static_cast<std::uint64_t>(share)) == camera.texture_frame % share;
  }
  if (camera.draws_in_strips) return true;
  // With interval 3 and texture_frame 4 a view draws in frames 1, 4 and 7.
  return static_cast<int>(frame % static_cast<std::uint64_t>(interval)) == camera.texture_frame % interval;
}

bool Renderer::DrawsShortInHaze(const Camera& camera, const QualitySettings& quality) {
  return camera.target != nullptr && camera.draws_short_in_haze && quality.TextureViewDistance() > 0.0f;
}

float Renderer::ViewDistance(const Camera& camera, const QualitySettings& quality) {
  const float distance = quality.DrawDistance();
  // The smaller distance wins, so a short view never reaches past the general draw distance: 300
  // and 80 give 80.
  return DrawsShortInHaze(camera, quality) ? std::min(distance, quality.TextureViewDistance()) : distance;
}

Renderer::ViewPart Renderer::PartInFrame(const Camera& camera, const glm::ivec4& rect, std::uint64_t frame,
                                         const RenderScene& scene) {
  // The aspect comes from the full rectangle, which must have a height above zero; a strip's own
  // shape would distort the picture.
  const float aspect = static_cast<float>(rect.z) / static_cast<float>(rect.w);
  const glm::mat4 whole = camera.ProjectionMatrix(aspect, ViewDistance(camera, scene.quality)) * camera.ViewMatrix();
  // Taking turns, a view in strips draws on every other frame only, in half as many strips.
  const bool turns = ViewsTakeTurns(scene);
  const int interval = std::max(scene.quality.TextureViewInterval(), 1);
  const int strips = camera.target != nullptr && camera.draws_in_strips ? std::max(turns ? interval / 2 : interval, 1) : 1;
  // Fewer rows than strips would leave some strips empty, so such a view is drawn whole.
  if (strips == 1 || rect.w < strips) return {rect, whole};
  // When taking turns, strips draw on even frames, so halving steps through them one by one:
  // frames 0, 2 and 4 give turns 0, 1 and 2.
  const std::uint64_t turn = turns ? frame / 2 : frame;
  const int strip = static_cast<int>(turn % static_cast<std::uint64_t>(strips));
  // Multiplying before dividing makes each strip start where the one below ends: 100 rows in 3
  // strips split at 33 and 66, the last taking the extra row.
  const int bottom = rect.w * strip / strips;
  const int top = rect.w * (strip + 1) / strips;
  // The strip's rows in the whole view's device coordinates, stretched over the strip's own
  // viewport: every pixel lands where the whole view would have put it.
  const float low = -1.0f + 2.0f * static_cast<float>(bottom) / static_cast<float>(rect.w);
  const float high = -1.0f + 2.0f * static_cast<float>(top) / static_cast<float>(rect.w);
  glm::mat4 crop(1.0f);
  // For the second of 4 strips in 100 rows, low is -0.5 and high 0, so the scale is 4 and the
  // offset 1, which maps that range to -1 and 1. The offset sits in the fourth column, so it is
  // multiplied by w and survives the perspective divide.
  crop[1][1] = 2.0f / (high - low);
  crop[3][1] = -(high + low) / (high - low);
  return {{rect.x, rect.y + bottom, rect.z, top - bottom}, crop * whole};
}

const std::vector<IndexRange>& Renderer::DrawnRanges(const Camera& camera, const MeshRenderer& renderer,
                                                     const glm::mat4& view_projection, const glm::vec3& eye,
                                                     const QualitySettings& quality) const {
  static const std::vector<IndexRange> kNothing;
  // A view that stops short in a haze has its sky beyond its far end.
  if (renderer.behind_scenery &&
      (!camera.draws_behind_scenery || DrawsShortInHaze(camera, quality))) {
    return kNothing;
  }
  // Only the clusters in view, the far ones coarse.
  const std::vector<IndexRange>& ranges = queue_.VisibleRanges(renderer, view_projection, eye);
  if (ranges.empty()) return ranges;
  ++stats_.meshes_drawn;
  for (const IndexRange& range : ranges) stats_.triangles += range.index_count / 3;
  return ranges;
}

void Renderer::ScaleTarget(Camera& camera, const QualitySettings& quality) {
  if (camera.target != nullptr && camera.target_follows_render_scale) camera.target->ScaleRenderTarget(quality.RenderScale());
}

void Renderer::CountFrame() const {
  const RenderScene& scene = RenderScene::Get();
  // The frame total is the one number that outlives the reset; the rest is counted afresh.
  const std::uint64_t frames = stats_.frames;
  stats_ = RenderStats{};
  stats_.frames = frames;
  count_pending_ = false;
  const glm::ivec2 view = ViewSize(FrameSize(), scene.quality);
  const SunLight* sun = scene.Sun();
  const bool shadows = DrawsShadows(scene);
  for (Camera* camera : queue_.OrderCameras(scene)) {
    if (!DrawsInFrame(*camera, frames, scene)) continue;
    const glm::ivec2 surface = camera->target ? glm::ivec2(camera->target->Width(), camera->target->Height()) : view;
    const glm::ivec4 rect = camera->PixelRect(surface);
    // Skipping an empty rectangle also keeps PartInFrame from dividing by a zero height.
    if (rect.z <= 0 || rect.w <= 0) continue;
    ++stats_.cameras;
    const glm::mat4 view_projection = PartInFrame(*camera, rect, frames, scene).view_projection;
    const glm::vec3 eye = camera->GetTransform().WorldPosition();
    for (const MeshRenderer* renderer : queue_.Collect(scene, view_projection, camera->culling_mask, false)) {
      DrawnRanges(*camera, *renderer, view_projection, eye, scene.quality);
    }
    // Render-target cameras (mini map, mirrors) draw without shadows to stay cheap.
    if (shadows && camera->target == nullptr) {
      const Transform& eye = camera->GetTransform();
      const glm::mat4 light = ShadowProjection::Compute(eye.WorldPosition(), eye.Forward(), sun->Direction(),
                                                        scene.quality.ShadowDistance());
      // Casters add up per window camera: a mesh collected for two cameras counts twice.
      stats_.shadow_casters += static_cast<int>(queue_.Collect(scene, light, camera->culling_mask, true).size());
    }
  }
  for (const ParticleEmitter* emitter : scene.Emitters()) stats_.particles += static_cast<int>(emitter->ParticleCount());
  if (overlay_ != nullptr) {
    stats_.overlay_quads = static_cast<int>(overlay_->quads.size());
    overlay_batches_.Build(overlay_->quads);
    stats_.overlay_draws = static_cast<int>(overlay_batches_.Batches().size());
  }
}

}  // namespace fm
