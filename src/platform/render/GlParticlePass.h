/*
 * Declares a pass that gathers camera-facing particle quads into one vertex array and draws them
 * with one program.
 */
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"

namespace fm {

class ParticleEmitter;

/// Draws every emitter's particles as soft, camera-facing quads, blended over the scene.
class GlParticlePass {
 public:
  GlParticlePass(const GlApi& gl, ShaderLanguage language, std::string* error);
  ~GlParticlePass();
  GlParticlePass(const GlParticlePass&) = delete;
  GlParticlePass& operator=(const GlParticlePass&) = delete;

  bool IsValid() const { return program_.IsValid(); }
  // The right and up vectors should be unit length and perpendicular, since they set the quads'
  // size and their cross product serves as the view direction.
  void Draw(const std::vector<ParticleEmitter*>& emitters, const glm::mat4& view_projection,
            const glm::vec3& camera_right, const glm::vec3& camera_up);

 private:
  struct Vertex {
    glm::vec3 position;
    // Position within the quad, from -1 to 1 on both axes, with 0 at its centre.
    glm::vec2 corner;
    glm::vec4 color;
  };

  void AddStreaks(const ParticleEmitter& emitter, const glm::vec3& camera_right, const glm::vec3& camera_forward);

  const GlApi& gl_;
  GlProgram program_;
  GLint view_projection_ = -1;
  GlStreamBuffer vertices_buffer_;
  std::vector<Vertex> vertices_;
};

}  // namespace fm
