#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace fm {

/// Terrain from a grid of heights, laid out as the render heightfield mesh: row-major, rows
/// along z, the first sample at the object's origin. Static only.
class HeightfieldCollider final : public Collider {
 public:
  /// columns * rows heights; a wrong count falls back to a flat 2x2 grid (logged).
  void SetHeights(std::vector<float> heights, int columns, int rows, float cell_size);
  const std::vector<float>& Heights() const { return heights_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  float CellSize() const { return cell_size_; }

  std::unique_ptr<btCollisionShape> CreateShape(glm::vec3& offset) const override;

 private:
  std::vector<float> heights_{0.0f, 0.0f, 0.0f, 0.0f};
  int columns_ = 2;
  int rows_ = 2;
  float cell_size_ = 1.0f;
};

}  // namespace fm
