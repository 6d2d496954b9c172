#include "platform/render/ShaderSource.h"

#include "platform/render/MeshShaderSource.h"

namespace fm {

namespace {

constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_light_model_view_projection;
void main() {
  gl_Position = u_light_model_view_projection * vec4(a_position, 1.0);
}
)";

constexpr std::string_view kShadowFragment = R"(
void main() {
}
)";

constexpr std::string_view kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_corner;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_corner;
out vec4 v_color;
void main() {
  v_corner = a_corner;
  v_color = a_color;
  gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

constexpr std::string_view kParticleFragment = R"(
in vec2 v_corner;
in vec4 v_color;
out vec4 frag_color;
void main() {
  float edge = 1.0 - smoothstep(0.6, 1.0, length(v_corner));
  frag_color = vec4(v_color.rgb, v_color.a * edge);
}
)";

constexpr std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position.x / u_screen_size.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen_size.y * 2.0, 0.0, 1.0);
}
)";

// The discards never fire (an invisible quad draws nothing either way); they keep these programs
// off a software rasteriser's fast path, which tints a picture in the window's byte order wrongly.
constexpr std::string_view kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  if (v_color.a <= 0.0) discard;
  frag_color = texture(u_texture, v_uv) * v_color;
}
)";

// Glyph atlases keep coverage in the red channel.
constexpr std::string_view kOverlayTextFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  if (v_color.a <= 0.0) discard;
  frag_color = vec4(v_color.rgb, v_color.a * texture(u_texture, v_uv).r);
}
)";

// Most of the interface is flat panels: a software rasteriser pays for every texture fetch.
constexpr std::string_view kOverlayPlainFragment = R"(
in vec4 v_color;
out vec4 frag_color;
void main() {
  frag_color = v_color;
}
)";

constexpr std::string_view kStretchVertex = R"(
layout(location = 0) in vec2 a_position;
uniform vec2 u_window_size;
out vec2 v_uv;
void main() {
  // Window pixels from the bottom left; the view's picture spans the whole window.
  v_uv = a_position / u_window_size;
  gl_Position = vec4(v_uv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A picture as it is: the stretched view, and an untinted interface picture (a camera's, drawn
// without blending where opaque, and coloured glyphs), which a software rasteriser copies or
// blends by its fast path.
constexpr std::string_view kCopyFragment = R"(
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
  frag_color = texture(u_texture, v_uv);
}
)";

}  // namespace

const ShaderProgramSource& ShaderSource::ShadowDepth() {
  static const ShaderProgramSource source{"shadow depth", kShadowVertex, kShadowFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::Particles() {
  static const ShaderProgramSource source{"particles", kParticleVertex, kParticleFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::Overlay() {
  static const ShaderProgramSource source{"overlay", kOverlayVertex, kOverlayFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::OverlayCopy() {
  static const ShaderProgramSource source{"overlay copy", kOverlayVertex, kCopyFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::OverlayText() {
  static const ShaderProgramSource source{"overlay text", kOverlayVertex, kOverlayTextFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::OverlayPlain() {
  static const ShaderProgramSource source{"overlay plain", kOverlayVertex, kOverlayPlainFragment};
  return source;
}

const ShaderProgramSource& ShaderSource::Stretch() {
  static const ShaderProgramSource source{"stretch", kStretchVertex, kCopyFragment};
  return source;
}

const std::vector<const ShaderProgramSource*>& ShaderSource::All() {
  // The mesh programs with every feature and with none, per pixel and per vertex, each fog kind.
  static const std::vector<MeshProgramText> meshes = [] {
    std::vector<MeshProgramText> texts;
    for (const bool per_vertex : {false, true}) {
      for (int fog = 0; fog <= 3; ++fog) {
        texts.push_back(BuildMeshProgram({per_vertex, true, true, true, true, true, fog}));
        texts.push_back(BuildMeshProgram({.per_vertex = per_vertex, .fog_mode = fog}));
      }
    }
    return texts;
  }();
  static const std::vector<ShaderProgramSource> mesh_views = [] {
    std::vector<ShaderProgramSource> views;
    for (const MeshProgramText& text : meshes) views.push_back(text.View());
    return views;
  }();
  static const std::vector<const ShaderProgramSource*> all = [] {
    std::vector<const ShaderProgramSource*> list{&ShadowDepth(), &Particles(), &Overlay(), &OverlayCopy(),
                                                 &OverlayText(), &OverlayPlain(), &Stretch()};
    for (const ShaderProgramSource& view : mesh_views) list.push_back(&view);
    return list;
  }();
  return all;
}

std::string ShaderSource::Compose(ShaderLanguage language, std::string_view body) {
  std::string text = language == ShaderLanguage::GlslEs300
                         ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                         : "#version 330 core\n";
  text += body;
  return text;
}

const char* ShaderSource::Name(ShaderLanguage language) {
  return language == ShaderLanguage::GlslEs300 ? "GLSL ES 3.00" : "GLSL 3.30";
}

}  // namespace fm
