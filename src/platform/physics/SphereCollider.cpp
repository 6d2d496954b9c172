/*
 * Builds a Bullet sphere from the collider's radius and passes its centre back as the offset.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(glm::vec3& offset) const {
  float r = radius;
  // Also catches NaN; the stored radius stays unchanged.
  if (!(r > 0.0f)) {
    Log::Error("sphere collider on '", Owner().Name(), "' has radius ", radius, "; using 0.5 m");
    r = 0.5f;
  }
  offset = center;
  return std::make_unique<btSphereShape>(r);
}

}  // namespace fm
