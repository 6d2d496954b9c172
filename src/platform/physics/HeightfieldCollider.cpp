#include "platform/physics/HeightfieldCollider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

namespace {

// What asks the ground for its triangles is mostly above every sample below it: a chassis box
// riding on its springs, a trailer's bed. The highest of those samples tells so in a few reads,
// where Bullet would make and test each triangle there.
class Ground final : public btHeightfieldTerrainShape {
 public:
  Ground(const std::vector<float>& heights, int columns, int rows, float low, float high)
      : btHeightfieldTerrainShape(columns, rows, heights.data(), 1.0f, low, high, 1, PHY_FLOAT, false),
        heights_(heights.data()),
        columns_(columns),
        rows_(rows),
        middle_((low + high) * 0.5f) {}

  void processAllTriangles(btTriangleCallback* callback, const btVector3& low, const btVector3& high) const override {
    // The box in grid samples, one more all round, as Bullet also takes the cells it touches.
    const btVector3& scale = getLocalScaling();
    const auto sample = [](btScalar local, btScalar cell, int count) {
      return local / cell + static_cast<btScalar>(count - 1) * 0.5f;
    };
    const int first_column = std::max(0, static_cast<int>(std::floor(sample(low.x(), scale.x(), columns_))) - 1);
    const int last_column = std::min(columns_ - 1, static_cast<int>(std::ceil(sample(high.x(), scale.x(), columns_))) + 1);
    const int first_row = std::max(0, static_cast<int>(std::floor(sample(low.z(), scale.z(), rows_))) - 1);
    const int last_row = std::min(rows_ - 1, static_cast<int>(std::ceil(sample(high.z(), scale.z(), rows_))) + 1);
    float top = -BT_LARGE_FLOAT;
    for (int row = first_row; row <= last_row; ++row) {
      const float* line = heights_ + static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_);
      for (int column = first_column; column <= last_column; ++column) top = std::max(top, line[column]);
    }
    if (low.y() / scale.y() + middle_ > top) return;
    btHeightfieldTerrainShape::processAllTriangles(callback, low, high);
  }

  // Each child of a compound body asks for the ground's bounds again, and the ground stands still.
  void getAabb(const btTransform& pose, btVector3& low, btVector3& high) const override {
    if (!bounds_known_ || std::memcmp(&pose, &bounds_pose_, sizeof(btTransform)) != 0) {
      btHeightfieldTerrainShape::getAabb(pose, bounds_low_, bounds_high_);
      bounds_pose_ = pose;
      bounds_known_ = true;
    }
    low = bounds_low_;
    high = bounds_high_;
  }
  void setLocalScaling(const btVector3& scaling) override {
    btHeightfieldTerrainShape::setLocalScaling(scaling);
    bounds_known_ = false;
  }
  void setMargin(btScalar margin) override {
    btHeightfieldTerrainShape::setMargin(margin);
    bounds_known_ = false;
  }

 private:
  const float* heights_;
  int columns_;
  int rows_;
  float middle_;
  mutable bool bounds_known_ = false;
  mutable btTransform bounds_pose_;
  mutable btVector3 bounds_low_;
  mutable btVector3 bounds_high_;
};

}  // namespace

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
  auto shape = std::make_unique<Ground>(heights_, columns_, rows_, *low, *high);
  shape->setLocalScaling(btVector3(cell_size_, 1.0f, cell_size_));
  // Bullet centres the grid on its bounds; ours starts at the origin.
  offset = center + glm::vec3(static_cast<float>(columns_ - 1) * cell_size_ * 0.5f, (*low + *high) * 0.5f,
                              static_cast<float>(rows_ - 1) * cell_size_ * 0.5f);
  return shape;
}

}  // namespace fm
