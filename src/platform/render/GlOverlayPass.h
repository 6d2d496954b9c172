#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/OverlayBatches.h"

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

  bool IsValid() const {
    return image_.program.IsValid() && copy_.program.IsValid() && text_.program.IsValid() && plain_.program.IsValid();
  }
  /// Quads are placed in the list's window pixels, stretched over a surface of `surface_size`.
  /// Returns the number of draw calls made.
  int Draw(const OverlayDrawList& list, glm::ivec2 surface_size, GlResources& resources);

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  /// One batch's quads, drawn in one call.
  struct Run {
    const Texture* texture;
    bool is_text;
    int first;
    int count;
    /// Every quad shows its picture untinted: drawn by the copying program, without blending
    /// where the picture is opaque.
    bool untinted;
  };

  struct Program {
    Program(const GlApi& gl, ShaderLanguage language, const ShaderProgramSource& source, std::string* error);
    GlProgram program;
    GLint screen_size = -1;
    GLint texture = -1;
  };
  const Program& ProgramFor(const Run& run) const;

  const GlApi& gl_;
  Program image_;
  Program copy_;
  Program text_;
  Program plain_;
  GlStreamBuffer vertices_buffer_;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  OverlayBatches batches_;
};

}  // namespace fm
