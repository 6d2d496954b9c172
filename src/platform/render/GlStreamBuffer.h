#pragma once

#include <cstddef>
#include <initializer_list>

#include "platform/render/GlApi.h"

namespace fm {

/// A vertex array with one buffer that is refilled every frame (overlay quads, particles); it
/// grows by doubling and never shrinks, so a steady frame uploads without reallocating.
class GlStreamBuffer {
 public:
  /// One float attribute: its location, component count and byte offset in the vertex.
  struct Attribute {
    GLuint location;
    GLint components;
    std::size_t offset;
  };

  GlStreamBuffer(const GlApi& gl, std::size_t stride, std::initializer_list<Attribute> attributes);
  ~GlStreamBuffer();
  GlStreamBuffer(const GlStreamBuffer&) = delete;
  GlStreamBuffer& operator=(const GlStreamBuffer&) = delete;

  /// Binds the vertex array and uploads `bytes` from `data`.
  void Upload(const void* data, std::size_t bytes);

 private:
  const GlApi& gl_;
  GLuint vertex_array_ = 0;
  GLuint buffer_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace fm
