/*
 * Packs a list of boxes into one Bullet compound, leaving out and counting those without a
 * positive size.
 */
#include "platform/physics/BoxSetCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

namespace fm {

namespace {

/// A compound that owns its boxes, so the collider's one shape pointer frees them all.
class OwningCompound final : public btCompoundShape {
 public:
  explicit OwningCompound(int capacity) : btCompoundShape(true, capacity) {}
  ~OwningCompound() override {
    // Bullet's compound does not delete its children, so they go here, while the base class still
    // holds the child list.
    for (int i = 0; i < getNumChildShapes(); ++i) delete getChildShape(i);
  }
};

}  // namespace

std::unique_ptr<btCollisionShape> BoxSetCollider::CreateShape(glm::vec3& offset) const {
  auto compound = std::make_unique<OwningCompound>(static_cast<int>(boxes.size()));
  int skipped = 0;
  for (const Box& box : boxes) {
    if (!(box.size.x > 0.0f && box.size.y > 0.0f && box.size.z > 0.0f)) {
      ++skipped;
      continue;
    }
    // The centre is already added to each child's position, which is why the offset below is zero;
    // returning it there as well would count it twice.
    compound->addChildShape(BulletMath::ToBt(center + box.position, glm::normalize(box.rotation)),
                            new btBoxShape(BulletMath::ToBt(box.size * 0.5f)));
  }
  if (skipped > 0) Log::Error("box set collider on '", Owner().Name(), "' left out ", skipped, " boxes without size");
  offset = glm::vec3(0.0f);
  return compound;
}

}  // namespace fm
