#pragma once

#include <memory>

namespace fm {

class Country;
class GameObject;
class Mesh;
class Texture;

/// The ground as objects: render chunks with their own bounds (so far ones are culled), all
/// painted with one colour map, and one static heightfield collider over the whole grid.
class TerrainBuilder {
 public:
  /// Texels per side of the colour map.
  static constexpr int kColourMapSize = 1024;
  /// Cells per side of the blocks a chunk's mesh is split into for culling.
  static constexpr int kClusterCells = 5;
  /// From this distance a block may draw as a fan of triangles from one vertex to its outline...
  static constexpr float kFanFrom = 40.0f;
  /// ...where the fan keeps this close to the fine ground: under the road ribbons' lift.
  static constexpr float kFanTolerance = 0.06f;

  /// Adds "Terrain" under `parent`: children "Heightfield" (the collider) and "Chunk <column>_<row>".
  static GameObject& Build(GameObject& parent, const std::shared_ptr<const Country>& country);
  /// The mesh of one chunk, in world coordinates, with normals taken across chunk borders and
  /// its triangles in clusters of kClusterCells square (their fans, where they have one, after
  /// all the fine triangles).
  static Mesh ChunkMesh(const Country& country, int chunk_column, int chunk_row);
  /// Chunks per side.
  static int ChunkCount(const Country& country);
};

}  // namespace fm
