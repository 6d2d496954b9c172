#pragma once

#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace fm {

/// Where a ray first meets one collision object. Boxes, also inside compounds, are met exactly:
/// Bullet's general convex cast is off by millimetres on a fence post and by centimetres on a
/// large floor, which decides whether a wheel's ray touches and makes it bounce. Other shapes
/// (the heightfield, spheres, capsules) use Bullet's own test.
class ObjectRaycast {
 public:
  struct Hit {
    /// Along the ray, 0 at its start and 1 at its end; only nearer hits replace a hit.
    btScalar fraction = 1.0f;
    btVector3 normal{0.0f, 1.0f, 0.0f};
    /// The compound child met, or Bullet's triangle index in a heightfield; -1 otherwise.
    int part = -1;
  };

  /// True when the ray from `from` to `to` meets `object` nearer than `hit.fraction`, which it
  /// then updates. A ray that starts inside a shape does not meet it, as in Bullet.
  static bool Cast(const btCollisionObject& object, const btVector3& from, const btVector3& to, Hit& hit);
};

}  // namespace fm
