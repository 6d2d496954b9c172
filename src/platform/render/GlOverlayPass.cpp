/*
 * Turns a list of interface quads into textured triangles and draws them onto the window's
 * framebuffer. The quads are grouped into batches, each batch becomes one run in a shared vertex
 * array, and the array is uploaded once before the runs are drawn in order. Each run picks one of
 * four programs by its texture, text flag and tint. Depth testing and culling are off while
 * drawing and are switched back on for the next 3D view.
 */
#include "platform/render/GlOverlayPass.h"

#include <cstddef>

#include "platform/render/GlResources.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/Texture.h"

namespace fm {

// The programs are built in member order and share one error string, so after a failure the rest
// stay empty with uniform locations of -1.
GlOverlayPass::GlOverlayPass(const GlApi& gl, ShaderLanguage language, std::string* error)
    : gl_(gl),
      image_(gl, language, ShaderSource::Overlay(), error),
      copy_(gl, language, ShaderSource::OverlayCopy(), error),
      text_(gl, language, ShaderSource::OverlayText(), error),
      plain_(gl, language, ShaderSource::OverlayPlain(), error),
      vertices_buffer_(gl, sizeof(Vertex),
                       {{0, 2, offsetof(Vertex, position)}, {1, 2, offsetof(Vertex, uv)}, {2, 4, offsetof(Vertex, color)}}) {}

GlOverlayPass::Program::Program(const GlApi& gl, ShaderLanguage language, const ShaderProgramSource& source,
                                std::string* error) {
  // The first failure is the one worth reporting.
  if (error != nullptr && !error->empty()) return;
  program = GlProgram(gl, language, source, error);
  screen_size = program.Uniform("u_screen_size");
  texture = program.Uniform("u_texture");
}

// The missing texture has to be tested first: an untextured run of white quads also counts as
// untinted, yet has nothing to copy.
const GlOverlayPass::Program& GlOverlayPass::ProgramFor(const Run& run) const {
  if (run.texture == nullptr) return plain_;
  if (run.untinted) return copy_;
  return run.is_text ? text_ : image_;
}

GlOverlayPass::~GlOverlayPass() = default;

int GlOverlayPass::Draw(const OverlayDrawList& list, glm::ivec2 surface_size, GlResources& resources) {
  vertices_.clear();
  runs_.clear();
  // Each draw call costs a software rasteriser about as much as a small panel's pixels.
  batches_.Build(list.quads);
  for (const OverlayBatches::Batch& batch : batches_.Batches()) {
    // Text starts as tinted, so it never reaches the copying program; other runs stay untinted
    // until a quad that isn't pure opaque white turns up.
    runs_.push_back({batch.texture, batch.is_text, static_cast<int>(vertices_.size()), 0, !batch.is_text});
    for (std::size_t index : batch.quads) {
      const OverlayQuad& quad = list.quads[index];
      if (quad.color != glm::vec4(1.0f)) runs_.back().untinted = false;
      glm::vec2 uv_min = quad.uv_min;
      glm::vec2 uv_max = quad.uv_max;
      if (quad.texture != nullptr && quad.texture->IsRenderTarget()) {
        // A render target's first row is the bottom of its picture.
        uv_min.y = 1.0f - uv_min.y;
        // A slice from 0.25 to 0.5 becomes 0.75 to 0.5, which turns the picture over without
        // moving to another part of it.
        uv_max.y = 1.0f - uv_max.y;
      }
      const Vertex top_left{quad.min, uv_min, quad.color};
      const Vertex top_right{{quad.max.x, quad.min.y}, {uv_max.x, uv_min.y}, quad.color};
      const Vertex bottom_right{quad.max, uv_max, quad.color};
      const Vertex bottom_left{{quad.min.x, quad.max.y}, {uv_min.x, uv_max.y}, quad.color};
      vertices_.insert(vertices_.end(), {top_left, bottom_left, bottom_right, top_left, bottom_right, top_right});
      runs_.back().count += 6;
    }
  }
  if (vertices_.empty()) return 0;

  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(0, 0, surface_size.x, surface_size.y);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_CULL_FACE);
  gl_.Enable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: half-transparent over opaque gives 0.5 + 1
  // * 0.5 = 1, where the colour factors would give 0.75.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  vertices_buffer_.Upload(vertices_.data(), vertices_.size() * sizeof(Vertex));
  const glm::vec2 space = glm::max(glm::vec2(list.window_size), glm::vec2(1.0f));
  const Program* in_use = nullptr;
  for (const Run& run : runs_) {
    const Program& program = ProgramFor(run);
    if (&program != in_use) {
      in_use = &program;
      program.program.Use();
      gl_.Uniform2f(program.screen_size, space.x, space.y);
      gl_.Uniform1i(program.texture, 0);
    }
    if (run.texture != nullptr) resources.BindTexture(run.texture, 0);
    // With a white tint and an opaque picture, blending would yield the source colour anyway, so
    // it is switched off for this one draw.
    const bool copies = run.untinted && run.texture != nullptr && run.texture->HasOpaquePicture();
    if (copies) gl_.Disable(GL_BLEND);
    gl_.DrawArrays(GL_TRIANGLES, run.first, run.count);
    if (copies) gl_.Enable(GL_BLEND);
  }
  gl_.BindVertexArray(0);
  gl_.Disable(GL_BLEND);
  gl_.Enable(GL_CULL_FACE);
  gl_.Enable(GL_DEPTH_TEST);
  return static_cast<int>(runs_.size());
}

}  // namespace fm
