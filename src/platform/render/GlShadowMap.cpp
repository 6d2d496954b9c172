/*
 * Renders the scene's depth from the light into a square texture that a shader can compare
 * against. Resize must have succeeded before Render draws anything: a size of zero marks the map
 * as absent, and Render then returns at once. Casters are drawn through GlResources, so their
 * meshes are uploaded here if this pass is the first to need them.
 */
#include "platform/render/GlShadowMap.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/GlResources.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

GlShadowMap::GlShadowMap(const GlApi& gl, ShaderLanguage language, std::string* error)
    : gl_(gl), program_(gl, language, ShaderSource::ShadowDepth(), error) {
  light_mvp_ = program_.Uniform("u_light_model_view_projection");
}

GlShadowMap::~GlShadowMap() { Free(); }

void GlShadowMap::Free() {
  if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) gl_.DeleteTextures(1, &texture_);
  // Zeroed handles make a second call harmless, such as the destructor after a failed Resize.
  framebuffer_ = texture_ = 0;
  size_ = 0;
}

void GlShadowMap::Resize(int size) {
  if (size == size_) return;
  Free();
  if (size <= 0) return;
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling yields a comparison result instead of a depth: with 0.5 stored, a reference of 0.4
  // passes and 0.6 fails.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  // With no colour attachment, desktop GL needs the draw and read buffers set to none to count the
  // framebuffer complete.
  gl_.DrawBuffers(1, &none);
  gl_.ReadBuffer(GL_NONE);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("shadow map of ", size, " texels is incomplete (status ", status, "); shadows are off");
    Free();
    return;
  }
  // Set only on success, so a failed map keeps size zero.
  size_ = size;
}

void GlShadowMap::Render(const std::vector<MeshRenderer*>& casters, const glm::mat4& light_view_projection,
                         GlResources& resources) {
  if (size_ == 0) return;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.Viewport(0, 0, size_, size_);
  // Clearing depth obeys the depth mask, so writes must be on first.
  gl_.DepthMask(GL_TRUE);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  // Both faces and a slope-scaled offset: thin parts (a trailer's floor) still cast, without acne.
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_POLYGON_OFFSET_FILL);
  gl_.PolygonOffset(2.0f, 4.0f);
  program_.Use();
  for (MeshRenderer* caster : casters) {
    // A mesh that cannot be bound is skipped, and the other casters still draw.
    if (!resources.BindMesh(*caster->mesh)) continue;
    const glm::mat4 mvp = light_view_projection * caster->GetTransform().WorldMatrix();
    gl_.UniformMatrix4fv(light_mvp_, 1, GL_FALSE, glm::value_ptr(mvp));
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(caster->mesh->IndexCount()), GL_UNSIGNED_INT, nullptr);
  }
  gl_.Disable(GL_POLYGON_OFFSET_FILL);
  gl_.Enable(GL_CULL_FACE);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace fm
