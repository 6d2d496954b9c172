#pragma once

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"

namespace fm {

/// An offscreen colour and depth buffer the window's cameras draw into, copied to the back
/// buffer afterwards: multisampled for anti-aliasing, or smaller than the window for a render
/// scale below 1. Either switches at run time without a new window.
class GlMultisampleTarget {
 public:
  explicit GlMultisampleTarget(const GlApi& gl) : gl_(gl) {}
  ~GlMultisampleTarget() { Free(); }
  GlMultisampleTarget(const GlMultisampleTarget&) = delete;
  GlMultisampleTarget& operator=(const GlMultisampleTarget&) = delete;

  /// Makes (or remakes) the buffers for `size` and `samples` (1: not multisampled); false when
  /// the driver refuses, which is logged once and not asked again for the same size and samples.
  bool Ensure(glm::ivec2 size, int samples);
  GLuint Framebuffer() const { return framebuffer_; }
  /// The image as a texture when not multisampled (a scaled view), else 0.
  GLuint ColorTexture() const { return color_texture_; }
  /// Copies the image into the default framebuffer, stretched to `window` (smoothly when smaller).
  void Resolve(glm::ivec2 window) const;
  glm::ivec2 Size() const { return size_; }
  void Free();

 private:
  const GlApi& gl_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint color_texture_ = 0;
  GLuint depth_ = 0;
  glm::ivec2 size_{0};
  int samples_ = 0;
  bool refused_ = false;
  glm::ivec2 refused_size_{0};
  int refused_samples_ = 0;
};

}  // namespace fm
