#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fm {

/// The two GLSL dialects each shader is built for from one source.
enum class ShaderLanguage { Glsl330, GlslEs300 };

/// One program's source, written in the part of GLSL both dialects share.
struct ShaderProgramSource {
  std::string_view name;
  std::string_view vertex;
  std::string_view fragment;
};

/// The renderer's shaders other than the meshes' (built by their features, MeshShaderSource.h)
/// and the prefix that turns each into a dialect.
class ShaderSource {
 public:
  static const ShaderProgramSource& ShadowDepth();
  static const ShaderProgramSource& Particles();
  /// Interface quads: a texture tinted by the vertex colour.
  static const ShaderProgramSource& Overlay();
  /// An interface picture untinted.
  static const ShaderProgramSource& OverlayCopy();
  /// Text: the glyph's coverage as alpha over the vertex colour.
  static const ShaderProgramSource& OverlayText();
  /// Untextured quads: the vertex colour alone.
  static const ShaderProgramSource& OverlayPlain();
  /// A texture over the whole screen.
  static const ShaderProgramSource& Stretch();
  /// Every program, with the mesh programs' extremes (see MeshShaderSource.h), for a check that
  /// they build.
  static const std::vector<const ShaderProgramSource*>& All();

  /// The `#version` line and default precisions, then `body`.
  static std::string Compose(ShaderLanguage language, std::string_view body);
  static const char* Name(ShaderLanguage language);
};

}  // namespace fm
