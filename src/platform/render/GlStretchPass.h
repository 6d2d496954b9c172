#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"

namespace fm {

/// Draws a texture over the whole window, stretched or at its own size: how a view drawn into its
/// own buffer reaches the screen. A software rasteriser does this far faster than a blit between
/// framebuffers of different sizes.
class GlStretchPass {
 public:
  GlStretchPass(const GlApi& gl, ShaderLanguage language, std::string* error);
  ~GlStretchPass();
  GlStretchPass(const GlStretchPass&) = delete;
  GlStretchPass& operator=(const GlStretchPass&) = delete;

  bool IsValid() const { return program_.IsValid(); }
  /// Into the default framebuffer of `window` pixels; leaves depth testing and culling on.
  /// Unsmoothed, each texel becomes a block of pixels: right for a whole-number stretch, and far
  /// cheaper for a software rasteriser than blending four texels a pixel.
  void Draw(GLuint texture, glm::ivec2 window, bool smooth);

 private:
  const GlApi& gl_;
  GlProgram program_;
  GLint image_ = -1;
  /// Core profiles draw only with a vertex array bound, even one without attributes.
  GLuint empty_vertex_array_ = 0;
};

}  // namespace fm
