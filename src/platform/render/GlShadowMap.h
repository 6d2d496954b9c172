#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

namespace fm {

class GlResources;
class MeshRenderer;

/// The sun's depth map: a square depth texture drawn from the light, compared in the mesh shader.
class GlShadowMap {
 public:
  GlShadowMap(const GlApi& gl, ShaderLanguage language, std::string* error);
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool IsValid() const { return program_.IsValid(); }
  /// Remakes the map at `size` texels square when it differs; 0 frees it.
  void Resize(int size);
  int Size() const { return size_; }
  GLuint Texture() const { return texture_; }
  /// Draws the casters' depth; leaves the framebuffer unbound and the viewport changed.
  void Render(const std::vector<MeshRenderer*>& casters, const glm::mat4& light_view_projection, GlResources& resources);

 private:
  void Free();

  const GlApi& gl_;
  GlProgram program_;
  GLint light_mvp_ = -1;
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  int size_ = 0;
};

}  // namespace fm
