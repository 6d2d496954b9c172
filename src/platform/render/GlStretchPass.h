#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"

namespace fm {

/// Draws a texture over the whole window, stretched or at its own size: how a view drawn into its
/// own buffer reaches the screen. A software rasteriser does this far faster than a blit between
/// framebuffers of different sizes.
class GlStretchPass {
 public:
  GlStretchPass(const GlApi& gl, ShaderLanguage language, std::string* error);
  GlStretchPass(const GlStretchPass&) = delete;
  GlStretchPass& operator=(const GlStretchPass&) = delete;

  bool IsValid() const { return program_.IsValid(); }
  /// Into the default framebuffer of `window` pixels, only inside `rects` (x, y from the bottom
  /// left, width, height: where the interface will not paint over it); leaves depth testing and
  /// culling on. Unsmoothed, each texel becomes a block of pixels: right for a whole-number
  /// stretch, and far cheaper for a software rasteriser than blending four texels a pixel.
  void Draw(GLuint texture, glm::ivec2 window, bool smooth, std::span<const glm::ivec4> rects);

 private:
  const GlApi& gl_;
  GlProgram program_;
  GLint image_ = -1;
  GLint window_size_ = -1;
  GlStreamBuffer corners_buffer_;
  std::vector<glm::vec2> corners_;
};

}  // namespace fm
