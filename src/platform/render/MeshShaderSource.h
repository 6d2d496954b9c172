#pragma once

#include <cstdint>
#include <string>

#include "platform/render/ShaderSource.h"

namespace fm {

/// What a mesh program is built with. A software rasteriser runs both sides of every branch for
/// every pixel, so what a level, view or material never uses is left out when the program is
/// built rather than switched off by a uniform. What a change of time or weather turns on (the
/// lamps, wet or snowy ground) stays a uniform's choice: a program built in the middle of a drive
/// would stall the frame it first draws in.
struct MeshFeatures {
  /// Light and fog worked out per vertex, without grain (the sun's shadow is still looked up
  /// per pixel where shadows are on): far cheaper per pixel.
  bool per_vertex = false;
  /// Fetches the material's texture; without one the colour alone is drawn.
  bool textured = false;
  /// Fragments under the material's alpha cut-off are dropped (needs the texture).
  bool cutout = false;
  /// Lit by the sun; otherwise drawn in the material's colours.
  bool lit = false;
  bool shadows = false;
  /// The ground's fine grain near the eye.
  bool detail = false;
  /// 0 none, 1 linear, 2 exponential, 3 exponential squared.
  int fog_mode = 0;

  /// One number per distinct program.
  std::uint32_t Key() const;
  /// The same features with those a path cannot have dropped (no grain per vertex, no shadows
  /// unlit, a cut-off only with a texture).
  MeshFeatures Normalised() const;
};

/// A mesh program's text for one set of features.
struct MeshProgramText {
  std::string name;
  std::string vertex;
  std::string fragment;
  ShaderProgramSource View() const { return {name, vertex, fragment}; }
};

MeshProgramText BuildMeshProgram(const MeshFeatures& features);

}  // namespace fm
