/*
 * Builds a Bullet box from full edge lengths, with a cube standing in for a size that cannot be
 * used.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

namespace fm {

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(glm::vec3& offset) const {
  glm::vec3 edges = size;
  // The negated test also catches NaN; one bad edge replaces all three.
  if (!(edges.x > 0.0f && edges.y > 0.0f && edges.z > 0.0f)) {
    Log::Error("box collider on '", Owner().Name(), "' has size ", size.x, "x", size.y, "x", size.z,
               "; using a 1 m cube");
    edges = glm::vec3(1.0f);
  }
  offset = center;
  // Bullet takes half extents: 2x1x4 becomes 1, 0.5, 2.
  return std::make_unique<btBoxShape>(BulletMath::ToBt(edges * 0.5f));
}

}  // namespace fm
