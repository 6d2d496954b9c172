/*
 * Pairs one vertex array with one growable buffer for vertices that change often. The layout is
 * fixed at construction and survives reallocation, because the vertex array refers to the buffer's
 * handle, not its storage.
 */
#include "platform/render/GlStreamBuffer.h"

namespace fm {

GlStreamBuffer::GlStreamBuffer(const GlApi& gl, std::size_t stride, std::initializer_list<Attribute> attributes)
    : gl_(gl) {
  gl_.GenVertexArrays(1, &vertex_array_);
  gl_.GenBuffers(1, &buffer_);
  gl_.BindVertexArray(vertex_array_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (const Attribute& a : attributes) {
    gl_.EnableVertexAttribArray(a.location);
    gl_.VertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                            reinterpret_cast<const void*>(a.offset));
  }
  gl_.BindVertexArray(0);
}

GlStreamBuffer::~GlStreamBuffer() {
  gl_.DeleteBuffers(1, &buffer_);
  gl_.DeleteVertexArrays(1, &vertex_array_);
}

void GlStreamBuffer::Upload(const void* data, std::size_t bytes) {
  gl_.BindVertexArray(vertex_array_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, buffer_);
  // From empty, 1000 bytes reserve 2000; a later 1500 fits, while 2500 reserves 5000. The vertex
  // array stays bound for the caller's draw.
  if (bytes > capacity_) {
    capacity_ = bytes * 2;
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace fm
