/*
 * Builds a Bullet convex hull from a list of points, or a cube when there are too few to enclose a
 * volume.
 */
#include "platform/physics/ConvexCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"

namespace fm {

std::unique_ptr<btCollisionShape> ConvexCollider::CreateShape(glm::vec3& offset) const {
  offset = center;
  if (points.size() < 4) {
    Log::Error("convex collider on '", Owner().Name(), "' has ", points.size(),
               " points; a hull needs 4, using a 1 m cube");
    return std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
  }
  auto hull = std::make_unique<btConvexHullShape>();
  // False puts off the bounds, which are then worked out once after the loop.
  for (const glm::vec3& p : points) hull->addPoint(BulletMath::ToBt(p), false);
  hull->recalcLocalAabb();
  // Drops points that are not corners of the hull, leaving fewer to test in collisions.
  hull->optimizeConvexHull();
  return hull;
}

}  // namespace fm
