#pragma once

#include <cstdint>
#include <vector>

namespace fm {

class Mesh;

/// A block of a ground chunk's grid as a fan of triangles from one inner vertex to every vertex
/// of its outline: the outline stays the fine grid's, so the block meets any neighbour, fine or
/// fanned, without cracks, in well under half the triangles.
struct TerrainFan {
  std::vector<std::uint32_t> indices;
  /// The largest height difference from the fine block (at its inner vertices and cell middles).
  float error = 0.0f;

  /// The fan over cells [column, column + columns) x [row, row + rows) of a grid whose vertices
  /// lie row by row in `mesh`, `width` to a row, cut along each cell's (c + 1, r)-(c, r + 1)
  /// diagonal; of all inner vertices, the one that keeps the fan closest to the fine block.
  /// Empty for a block without inner vertices (under 2 cells either way).
  static TerrainFan Build(const Mesh& mesh, int width, int column, int row, int columns, int rows);
};

}  // namespace fm
