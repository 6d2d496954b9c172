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

float Renderer::DrawDistance() { return RenderScene::Get().quality.DrawDistance(); }

bool Renderer::DrawsShadows(const RenderScene& scene) {
  const SunLight* sun = scene.Sun();
  return sun != nullptr && sun->cast_shadows && scene.quality.Shading() != MeshShading::PerVertex &&
         scene.quality.ShadowMapSize() > 0;
}

glm::ivec2 Renderer::ViewSize(glm::ivec2 window, const QualitySettings& quality) {
  const float scale = quality.RenderScale();
  return scale < 1.0f ? glm::max(glm::ivec2(glm::vec2(window) * scale), glm::ivec2(1)) : window;
}

bool Renderer::DrawsInFrame(const Camera& camera, std::uint64_t frame, const QualitySettings& quality) {
  if (camera.target == nullptr) return true;
  const int interval = std::max(quality.TextureViewInterval(), 1);
  return static_cast<int>(frame % static_cast<std::uint64_t>(interval)) == camera.texture_frame % interval;
}

void Renderer::ScaleTarget(Camera& camera, const QualitySettings& quality) {
  if (camera.target != nullptr && camera.target_follows_render_scale) camera.target->ScaleRenderTarget(quality.RenderScale());
}

void Renderer::CountFrame() const {
  const RenderScene& scene = RenderScene::Get();
  const std::uint64_t frames = stats_.frames;
  stats_ = RenderStats{};
  stats_.frames = frames;
  count_pending_ = false;
  const glm::ivec2 view = ViewSize(FrameSize(), scene.quality);
  const SunLight* sun = scene.Sun();
  const bool shadows = DrawsShadows(scene);
  for (Camera* camera : queue_.OrderCameras(scene)) {
    if (!DrawsInFrame(*camera, frames, scene.quality)) continue;
    const glm::ivec2 surface = camera->target ? glm::ivec2(camera->target->Width(), camera->target->Height()) : view;
    const glm::ivec4 rect = camera->PixelRect(surface);
    if (rect.z <= 0 || rect.w <= 0) continue;
    ++stats_.cameras;
    const glm::mat4 view_projection =
        camera->ProjectionMatrix(static_cast<float>(rect.z) / static_cast<float>(rect.w), DrawDistance()) * camera->ViewMatrix();
    for (const MeshRenderer* renderer : queue_.Collect(scene, view_projection, camera->culling_mask, false)) {
      ++stats_.meshes_drawn;
      stats_.triangles += renderer->mesh->TriangleCount();
    }
    // Render-target cameras (mini map, mirrors) draw without shadows to stay cheap.
    if (shadows && camera->target == nullptr) {
      const Transform& eye = camera->GetTransform();
      const glm::mat4 light = ShadowProjection::Compute(eye.WorldPosition(), eye.Forward(), sun->Direction(),
                                                        scene.quality.ShadowDistance());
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
