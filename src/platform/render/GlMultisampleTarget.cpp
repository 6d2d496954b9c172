#include "platform/render/GlMultisampleTarget.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace fm {

bool GlMultisampleTarget::Ensure(glm::ivec2 size, int samples) {
  GLint max_samples = 1;
  gl_.GetIntegerv(GL_MAX_SAMPLES, &max_samples);
  samples = std::max(1, std::min(samples, static_cast<int>(max_samples)));
  if (size.x <= 0 || size.y <= 0) return false;
  if (framebuffer_ != 0 && size == size_ && samples == samples_) return true;
  if (refused_ && size == size_ && samples == samples_) return false;
  Free();
  size_ = size;
  samples_ = samples;
  gl_.GenRenderbuffers(1, &color_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, color_);
  // 0 samples is the plain buffer a scaled view draws into.
  const int stored = samples > 1 ? samples : 0;
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, stored, GL_RGBA8, size.x, size.y);
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, stored, GL_DEPTH_COMPONENT24, size.x, size.y);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  Log::Warning("an offscreen view with ", samples, " samples refused by the driver (status ", status, "); drawing without");
  Free();
  size_ = size;
  samples_ = samples;
  refused_ = true;
  return false;
}

void GlMultisampleTarget::Resolve(glm::ivec2 window) const {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A multisampled buffer can only be copied at its own size.
  const bool stretch = samples_ <= 1 && window != size_;
  const glm::ivec2 to = stretch ? window : size_;
  gl_.BlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, to.x, to.y, GL_COLOR_BUFFER_BIT, stretch ? GL_LINEAR : GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlMultisampleTarget::Free() {
  if (framebuffer_ != 0) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_ != 0) gl_.DeleteRenderbuffers(1, &color_);
  if (depth_ != 0) gl_.DeleteRenderbuffers(1, &depth_);
  framebuffer_ = color_ = depth_ = 0;
  refused_ = false;
}

}  // namespace fm
