/*
 * Draws one texture into chosen rectangles of the window. The rectangles become triangles in
 * window pixels, are streamed through the vertex buffer and drawn in a single call, with depth
 * testing and culling off for its duration.
 */
#include "platform/render/GlStretchPass.h"

namespace fm {

GlStretchPass::GlStretchPass(const GlApi& gl, ShaderLanguage language, std::string* error)
    : gl_(gl), program_(gl, language, ShaderSource::Stretch(), error), corners_buffer_(gl, sizeof(glm::vec2), {{0, 2, 0}}) {
  image_ = program_.Uniform("u_texture");
  window_size_ = program_.Uniform("u_window_size");
}

void GlStretchPass::Draw(GLuint texture, glm::ivec2 window, bool smooth, std::span<const glm::ivec4> rects) {
  corners_.clear();
  for (const glm::ivec4& r : rects) {
    const glm::vec2 low{r.x, r.y};
    // A rectangle is x, y, width and height: 10, 20, 30, 40 gives corners 10, 20 and 40, 60.
    const glm::vec2 high{r.x + r.z, r.y + r.w};
    // Each rectangle as two triangles in the order a software rasteriser recognises as a rectangle
    // and copies fastest.
    corners_.insert(corners_.end(), {low, {high.x, low.y}, high, low, high, {low.x, high.y}});
  }
  // Returns before any GL state is touched.
  if (corners_.empty()) return;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, window.x, window.y);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  program_.Use();
  gl_.Uniform1i(image_, 0);
  gl_.Uniform2f(window_size_, static_cast<float>(window.x), static_cast<float>(window.y));
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // The filter is stored on the caller's texture and stays set after the draw.
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  corners_buffer_.Upload(corners_.data(), corners_.size() * sizeof(glm::vec2));
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
  gl_.BindVertexArray(0);
  gl_.Enable(GL_CULL_FACE);
  gl_.Enable(GL_DEPTH_TEST);
}

}  // namespace fm
