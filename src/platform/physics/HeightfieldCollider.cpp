#include "platform/physics/HeightfieldCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

void HeightfieldCollider::SetHeights(std::vector<float> heights, int columns, int rows, float cell_size) {
  const bool sized = columns >= 2 && rows >= 2 &&
                     heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  if (!sized || !(cell_size > 0.0f)) {
    Log::Error("heightfield collider of ", columns, "x", rows, " samples given ", heights.size(),
               " heights and cell size ", cell_size, "; using a flat 2x2 grid");
    heights_ = {0.0f, 0.0f, 0.0f, 0.0f};
    columns_ = rows_ = 2;
    cell_size_ = cell_size > 0.0f ? cell_size : 1.0f;
  } else {
    heights_ = std::move(heights);
    columns_ = columns;
    rows_ = rows;
    cell_size_ = cell_size;
  }
  Refresh();
}

std::unique_ptr<btCollisionShape> HeightfieldCollider::CreateShape(glm::vec3& offset) const {
  const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
  auto shape = std::make_unique<btHeightfieldTerrainShape>(columns_, rows_, heights_.data(), 1.0f, *low, *high, 1,
                                                           PHY_FLOAT, false);
  shape->setLocalScaling(btVector3(cell_size_, 1.0f, cell_size_));
  // Bullet centres the grid on its bounds; ours starts at the origin.
  offset = center + glm::vec3(static_cast<float>(columns_ - 1) * cell_size_ * 0.5f, (*low + *high) * 0.5f,
                              static_cast<float>(rows_ - 1) * cell_size_ * 0.5f);
  return shape;
}

}  // namespace fm
