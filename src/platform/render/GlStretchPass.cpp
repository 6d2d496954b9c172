#include "platform/render/GlStretchPass.h"

namespace fm {

GlStretchPass::GlStretchPass(const GlApi& gl, ShaderLanguage language, std::string* error)
    : gl_(gl), program_(gl, language, ShaderSource::Stretch(), error) {
  image_ = program_.Uniform("u_texture");
  gl_.GenVertexArrays(1, &empty_vertex_array_);
}

GlStretchPass::~GlStretchPass() { gl_.DeleteVertexArrays(1, &empty_vertex_array_); }

void GlStretchPass::Draw(GLuint texture, glm::ivec2 window, bool smooth) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, window.x, window.y);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  program_.Use();
  gl_.Uniform1i(image_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl_.BindVertexArray(empty_vertex_array_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 6);
  gl_.BindVertexArray(0);
  gl_.Enable(GL_CULL_FACE);
  gl_.Enable(GL_DEPTH_TEST);
}

}  // namespace fm
