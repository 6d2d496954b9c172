/*
 * Owns an offscreen framebuffer and rebuilds it only when the wanted size or sample count changes.
 * Ensure has to succeed before the framebuffer is drawn into or passed to Resolve. With more than
 * one sample the colour goes to a renderbuffer, otherwise to a texture that can also be drawn
 * directly. Free returns the object to its empty state, but the last refused combination is kept.
 */
#include "platform/render/GlMultisampleTarget.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace fm {

// Leaves framebuffer 0 bound after a rebuild, while the early returns leave the binding alone, so
// callers bind what they need themselves.
bool GlMultisampleTarget::Ensure(glm::ivec2 size, int samples) {
  GLint max_samples = 1;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &max_samples);
  // Clamped before the comparisons below, so a request for 8 on a driver that allows 4 matches the
  // stored 4 next frame instead of rebuilding. Zero and negative requests become 1.
  samples = std::max(1, std::min(samples, static_cast<int>(max_samples)));
  if (size.x <= 0 || size.y <= 0) return false;
  if (framebuffer_ != 0 && size == size_ && samples == samples_) return true;
  // A refusal is remembered past Free: asking the driver again every frame would log every frame.
  if (refused_ && size == refused_size_ && samples == refused_samples_) return false;
  Free();
  size_ = size;
  samples_ = samples;
  // 0 samples is the plain buffer a scaled view draws into.
  const int stored = samples > 1 ? samples : 0;
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  if (samples > 1) {
    gl_.GenRenderbuffers(1, &color_);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
    gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, stored, GL_RGBA8, size.x, size.y);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  } else {
    // A texture, so the view can be stretched by drawing it rather than by a blit.
    gl_.GenTextures(1, &color_texture_);
    gl_.BindTexture(GL_TEXTURE_2D, color_texture_);
    const GlApi::ColorFormat stored = gl_.ColorTextureFormat(true);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, stored.internal_format, size.x, size.y, 0, stored.format, GL_UNSIGNED_BYTE, nullptr);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_texture_, 0);
  }
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Uses the outer sample count, the same as the colour attachment's, because a framebuffer with
  // differing counts is incomplete.
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, stored, GL_DEPTH_COMPONENT24, size.x, size.y);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Warning("an offscreen view of ", size.x, "x", size.y, " with ", samples,
               " samples refused by the driver (status ", status, "); drawing without");
  Free();
  refused_ = true;
  refused_size_ = size;
  refused_samples_ = samples;
  return false;
}

void GlMultisampleTarget::Resolve(glm::ivec2 window) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A multisampled buffer can only be copied at its own size.
  const bool stretch = samples_ <= 1 && window != size_;
  // A 1280x720 single-sample image goes to a 1920x1080 window with linear filtering; with 4
  // samples it is copied pixel for pixel at its own size.
  const glm::ivec2 to = stretch ? window : size_;
  gl_.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT, stretch ? GL_LINEAR : GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMultisampleTarget::Free() {
  if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) gl_.DeleteRenderbuffers(1, &color_);
  if (color_texture_ != 0) gl_.DeleteTextures(1, &color_texture_);
  if (depth_ != 0) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = color_texture_ = depth_ = 0;
  size_ = glm::ivec2(0);
  samples_ = 0;
}

}  // namespace fm
