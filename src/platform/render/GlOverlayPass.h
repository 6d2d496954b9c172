#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"

namespace fm {

class GlResources;
struct OverlayDrawList;
class Texture;

/// Draws the interface's quads over the finished 3D view, in list order with alpha blending.
class GlOverlayPass {
 public:
  GlOverlayPass(const GlApi& gl, ShaderLanguage language, std::string* error);
  ~GlOverlayPass();
  GlOverlayPass(const GlOverlayPass&) = delete;
  GlOverlayPass& operator=(const GlOverlayPass&) = delete;

  bool IsValid() const { return program_.IsValid(); }
  /// Quads are placed in the list's window pixels, stretched over a surface of `surface_size`.
  void Draw(const OverlayDrawList& list, glm::ivec2 surface_size, GlResources& resources);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  /// Consecutive quads that share a texture and mode draw in one call.
  struct Run {
    const Texture* texture;
    bool is_text;
    int first;
    int count;
  };

  const GlApi& gl_;
  GlProgram program_;
  GLint screen_size_ = -1;
  GLint texture_ = -1;
  GLint text_ = -1;
  GlStreamBuffer vertices_buffer_;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace fm
