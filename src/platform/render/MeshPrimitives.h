#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace fm {

/// Procedural meshes. All but the heightfield are centred on the origin with y up; curved
/// shapes take a segment count around y (clamped to at least 3).
class MeshPrimitives {
 public:
  static Mesh Box(const glm::vec3& size = glm::vec3(1.0f));
  /// A flat rectangle in the xz plane facing +y, split into `subdivisions` squares per side.
  static Mesh Plane(const glm::vec2& size = glm::vec2(1.0f), int subdivisions = 1);
  /// `rings` bands from pole to pole (at least 2).
  static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  /// Axis along y, with both caps.
  static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
  /// Base at -height/2, apex at +height/2, with a base cap.
  static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  /// A grid of `columns` x `rows` samples (row-major `heights`, row along +z) spaced
  /// `cell_size` apart, starting at the origin. Bad sizes give a flat 2x2 grid and a log line.
  static Mesh Heightfield(const std::vector<float>& heights, int columns, int rows, float cell_size);
};

}  // namespace fm
