#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace fm {

/// How a mesh's surface looks: a tint over an optional texture, plus light it gives off itself.
struct Material {
  /// Multiplies the texture; alpha is kept for later transparency but drawn opaque for now.
  glm::vec4 color{1.0f};
  /// Null draws the colour alone; a render target shows what its camera drew (mirrors).
  std::shared_ptr<Texture> texture;
  /// Added after lighting and shadows, so lamps stay bright at night.
  glm::vec3 emissive{0.0f};
  /// Light it gives off as darkness falls (a lit window), on top of `emissive`: none by day,
  /// all of it at night.
  glm::vec3 night_glow{0.0f};
  /// Added to the mesh's uvs, in whole textures; scrolls a repeating texture (cloud layers).
  glm::vec2 uv_offset{0.0f};
  /// Fragments whose alpha falls below this are not drawn (holes between clouds); 0 draws all.
  float alpha_cutoff = 0.0f;
  /// Rain darkens and snow whitens it where it faces up, and the season tints it where it is
  /// green; off for what the weather does not touch (clouds).
  bool weathered = true;
  /// 0..1: how strongly a fine, made-up grain of soil and grass breaks up the colour near the
  /// eye (the ground); it fades out with distance, where it would only shimmer.
  float detail = 0.0f;
};

}  // namespace fm
