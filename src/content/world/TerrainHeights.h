#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/world/CountryLayout.h"
#include "content/world/RoadNetwork.h"

namespace fm {

/// The shape of the ground as a function of (x, z): seeded hills, with a flat strip along every
/// road whose height follows a profile no steeper than the road grade, flat pads at the locations
/// and fuel stations, and shallow dips where water crosses a road. The same seed gives the same
/// ground on every machine.
class TerrainHeights {
 public:
  TerrainHeights(const CountryLayout& layout, const RoadNetwork& roads);

  /// The untouched hills.
  float Hills(glm::vec2 point) const;
  /// The finished ground.
  float At(glm::vec2 point) const;
  /// How much the ground at `point` is shaped by roads and pads: 0 wild hills .. 1 flattened.
  float Shaping(glm::vec2 point) const;
  /// A road line's height profile at `distance` along it (water dips included).
  float RoadHeight(int line, float distance) const;
  /// Height of the flat ground of a location.
  float LocationHeight(const CountryLocation& location) const;

 private:
  struct Pad {
    glm::vec2 centre;
    float radius;
    float height;
  };
  struct Dip {
    int line;
    float distance;
    float half_length;
    float depth;
  };

  /// Blends the targets of nearby roads and pads; returns the largest weight.
  float Shape(glm::vec2 point, float& target) const;
  float DipAt(int line, float distance) const;
  void BuildProfiles();

  const CountryLayout& layout_;
  const RoadNetwork& roads_;
  std::vector<std::vector<float>> profiles_;
  std::vector<float> location_heights_;
  std::vector<Pad> pads_;
  std::vector<Dip> dips_;
};

/// The ground sampled on the grid shared by the render meshes and the physics heightfield, with
/// the height between samples taken over the same two triangles per cell that both of them use.
class TerrainGrid {
 public:
  TerrainGrid(const TerrainSettings& settings, const TerrainHeights& heights);

  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  float CellSize() const { return cell_size_; }
  /// World (x, z) of sample (0, 0).
  glm::vec2 Origin() const { return origin_; }
  /// Row-major, rows along +z.
  const std::vector<float>& Samples() const { return samples_; }
  float Sample(int column, int row) const;
  /// Height of the triangulated ground; clamped to the edge outside the grid.
  float HeightAt(glm::vec2 point) const;
  /// Upward unit normal of the triangulated ground.
  glm::vec3 NormalAt(glm::vec2 point) const;

 private:
  int columns_;
  int rows_;
  float cell_size_;
  glm::vec2 origin_;
  std::vector<float> samples_;
};

}  // namespace fm
