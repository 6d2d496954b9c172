/*
 * Builds a Bullet capsule along one of three axes, with defaults for a bad radius or direction.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(glm::vec3& offset) const {
  float r = radius;
  if (!(r > 0.0f)) {
    Log::Error("capsule collider on '", Owner().Name(), "' has radius ", radius, "; using 0.5 m");
    r = 0.5f;
  }
  // This only logs; the switch's default case is what picks y.
  if (direction < 0 || direction > 2) {
    Log::Error("capsule collider on '", Owner().Name(), "' has direction ", direction, "; using y");
  }
  // A height below two radii is a sphere.
  const float straight = std::max(0.0f, height - 2.0f * r);
  offset = center;
  // Bullet's height leaves out the caps: height 2 with radius 0.5 passes 1 as the straight part.
  switch (direction) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    default:
      return std::make_unique<btCapsuleShape>(r, straight);
  }
}

}  // namespace fm
