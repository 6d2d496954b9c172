/*
 * Builds two triangles per particle on the CPU each time it is called and draws every emitter's
 * particles in a single call. Emitters with a positive stretch get quads drawn out along the
 * particle's velocity, the others get squares spanned by the camera's right and up vectors. The
 * scene's meshes must already be in the depth buffer, since particles are tested against it.
 * Culling, depth writes and blending are put back afterwards.
 */
#include "platform/render/GlParticlePass.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/ParticleEmitter.h"

namespace fm {

GlParticlePass::GlParticlePass(const GlApi& gl, ShaderLanguage language, std::string* error)
    : gl_(gl), program_(gl, language, ShaderSource::Particles(), error),
      vertices_buffer_(gl, sizeof(Vertex),
                       {{0, 3, offsetof(Vertex, position)}, {1, 2, offsetof(Vertex, corner)}, {2, 4, offsetof(Vertex, color)}}) {
  view_projection_ = program_.Uniform("u_view_projection");
}

GlParticlePass::~GlParticlePass() = default;

// The quad runs from the particle back along its path. With a velocity of (0, -10, 0) and a
// stretch of 0.05 the trail is (0, -0.5, 0), so the tail sits half a unit above the head.
void GlParticlePass::AddStreaks(const ParticleEmitter& emitter, const glm::vec3& camera_right,
                                const glm::vec3& camera_forward) {
  for (const ParticleEmitter::Particle& p : emitter.Particles()) {
    const glm::vec3 trail = p.velocity * emitter.stretch;
    const float length = glm::length(trail);
    // Seen end on, a streak is a dot as wide as it is long.
    glm::vec3 side = length > 1e-5f ? glm::cross(trail / length, camera_forward) : glm::vec3(0.0f);
    // The cross product shrinks to nothing as the trail lines up with the view direction, and
    // normalising it then would give NaNs, so the camera's right vector stands in.
    side = glm::dot(side, side) > 1e-6f ? glm::normalize(side) : camera_right;
    side *= emitter.size * 0.5f;
    const glm::vec3 head = p.position;
    const glm::vec3 tail = p.position - trail;
    // Fading scales only the alpha; the colour itself stays the emitter's.
    const glm::vec4 color{glm::vec3(emitter.color), emitter.color.a * emitter.Fade(p)};
    const Vertex a{tail - side, {-1.0f, -1.0f}, color};
    const Vertex b{tail + side, {1.0f, -1.0f}, color};
    const Vertex c{head + side, {1.0f, 1.0f}, color};
    const Vertex d{head - side, {-1.0f, 1.0f}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
  }
}

void GlParticlePass::Draw(const std::vector<ParticleEmitter*>& emitters, const glm::mat4& view_projection,
                          const glm::vec3& camera_right, const glm::vec3& camera_up) {
  vertices_.clear();
  // Right cross up gives forward: (1, 0, 0) and (0, 1, 0) yield (0, 0, 1), matching the renderer's
  // x right, y up, z forward world.
  const glm::vec3 camera_forward = glm::cross(camera_right, camera_up);
  for (const ParticleEmitter* emitter : emitters) {
    if (emitter->stretch > 0.0f) {
      AddStreaks(*emitter, camera_right, camera_forward);
      continue;
    }
    const glm::vec3 right = camera_right * (emitter->size * 0.5f);
    const glm::vec3 up = camera_up * (emitter->size * 0.5f);
    for (const ParticleEmitter::Particle& p : emitter->Particles()) {
      const glm::vec4 color{glm::vec3(emitter->color), emitter->color.a * emitter->Fade(p)};
      const Vertex a{p.position - right - up, {-1.0f, -1.0f}, color};
      const Vertex b{p.position + right - up, {1.0f, -1.0f}, color};
      const Vertex c{p.position + right + up, {1.0f, 1.0f}, color};
      const Vertex d{p.position - right + up, {-1.0f, 1.0f}, color};
      vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
  }
  if (vertices_.empty()) return;

  vertices_buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
  program_.Use();
  gl_.UniformMatrix4fv(view_projection_, 1, GL_FALSE, glm::value_ptr(view_projection));
  gl_.Enable(GL_BLEND);
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Particles test against the scene's depth but do not hide one another.
  gl_.DepthMask(GL_FALSE);
  gl_.Disable(GL_CULL_FACE);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  gl_.Enable(GL_CULL_FACE);
  // Later views need depth writes again, and the mask also governs whether a clear reaches the
  // depth buffer.
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_BLEND);
  gl_.BindVertexArray(0);
}

}  // namespace fm
