#include "platform/render/Renderer.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"
#include "platform/render/ShadowProjection.h"
#include "platform/render/SunLight.h"

namespace fm {

float Renderer::DrawDistance() { return RenderScene::Get().quality.DrawDistance(); }

void Renderer::CountFrame() const {
  const RenderScene& scene = RenderScene::Get();
  const std::uint64_t frames = stats_.frames;
  stats_ = RenderStats{};
  stats_.frames = frames;
  count_pending_ = false;
  const glm::ivec2 window = FrameSize();
  const SunLight* sun = scene.Sun();
  const bool shadows = sun != nullptr && sun->cast_shadows && scene.quality.ShadowMapSize() > 0;
  for (Camera* camera : queue_.OrderCameras(scene)) {
    const glm::ivec2 surface = camera->target ? glm::ivec2(camera->target->Width(), camera->target->Height()) : window;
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
  stats_.overlay_quads = overlay_ ? static_cast<int>(overlay_->quads.size()) : 0;
}

}  // namespace fm
