/*
 * Finds where one ray first meets one Bullet object by switching on the shape type: boxes take an
 * exact slab test, compounds recurse into their children, and other shapes go to Bullet's own ray
 * test. One Hit is passed by reference through the whole recursion. Its fraction is both the best
 * result so far and the limit for the next test, so a shape changes it only when met nearer. A
 * caller can carry one Hit over several objects and end up with the nearest.
 */
#include "platform/physics/ObjectRaycast.h"

#include <btBulletCollisionCommon.h>

namespace fm {

namespace {

using Hit = ObjectRaycast::Hit;

bool CastShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
               const btVector3& from, const btVector3& to, int part, Hit& hit);

// Slabs in the box's own space: the face entered last is the one met.
bool CastBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to, Hit& hit) {
  const btTransform to_local = pose.inverse();
  const btVector3 start = to_local * from;
  const btVector3 travel = to_local * to - start;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = -BT_LARGE_FLOAT;
  // Starting from the hit already found lets a box farther away drop out as soon as enter passes
  // leave.
  btScalar leave = hit.fraction;
  int face_axis = -1;
  btScalar face_side = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, and dividing by its travel would
    // blow up. It either runs between them all the way or misses the box.
    if (btFabs(travel[axis]) < SIMD_EPSILON) {
      if (start[axis] < -half[axis] || start[axis] > half[axis]) return false;
      continue;
    }
    // The near face is the one turned against the travel. With half 1, start 3 and travel -4 it is
    // the +1 face: t_near is (1 - 3) / -4 = 0.5 and t_far is (-1 - 3) / -4 = 1.
    const btScalar near_side = travel[axis] > 0.0f ? -1.0f : 1.0f;
    const btScalar t_near = (near_side * half[axis] - start[axis]) / travel[axis];
    const btScalar t_far = (-near_side * half[axis] - start[axis]) / travel[axis];
    if (t_near > enter) {
      enter = t_near;
      face_axis = axis;
      face_side = near_side;
    }
    leave = btMin(leave, t_far);
    if (enter > leave) return false;
  }
  // An entry at or before zero means the ray starts in or on the box, or has it behind; a ray
  // without length leaves face_axis at -1. An equal fraction keeps the earlier hit.
  if (face_axis < 0 || enter <= 0.0f || enter >= hit.fraction) return false;
  btVector3 normal(0.0f, 0.0f, 0.0f);
  normal[face_axis] = face_side;
  hit.fraction = enter;
  hit.normal = pose.getBasis() * normal;
  return true;
}

bool CastCompound(const btCollisionObject& object, const btCompoundShape& compound, const btTransform& pose,
                  const btVector3& from, const btVector3& to, int part, Hit& hit) {
  const auto cast_child = [&](int child) {
    // Nested compounds report the outermost child, the one their object knows.
    return CastShape(object, *compound.getChildShape(child), pose * compound.getChildTransform(child), from, to,
                     part >= 0 ? part : child, hit);
  };
  bool met = false;
  if (const btDbvt* tree = compound.getDynamicAabbTree(); tree != nullptr && tree->m_root != nullptr) {
    struct Leaves final : btDbvt::ICollide {
      explicit Leaves(const decltype(cast_child)& cast) : cast(cast) {}
      // The cast stands before the or, so a hit on one child does not skip the later ones, which
      // may be nearer.
      void Process(const btDbvtNode* leaf) override { met = cast(leaf->dataAsInt) || met; }
      const decltype(cast_child)& cast;
      bool met = false;
    } leaves(cast_child);
    // The tree's bounds are in the compound's space, so the walk needs a local ray. The children
    // are still cast in world space.
    const btTransform to_local = pose.inverse();
    btDbvt::rayTest(tree->m_root, to_local * from, to_local * to, leaves);
    met = leaves.met;
  } else {
    for (int child = 0; child < compound.getNumChildShapes(); ++child) met = cast_child(child) || met;
  }
  return met;
}

class ClosestOnly final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  ClosestOnly(const btVector3& from, const btVector3& to, btScalar nearest) : ClosestRayResultCallback(from, to) {
    // Bullet then drops whatever lies beyond the hit already held.
    m_closestHitFraction = nearest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    // Set anew for each result reported, so it belongs to the nearest one at the end; shapes
    // without local info give -1.
    triangle = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
  }
  int triangle = -1;
};

bool CastShape(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
               const btVector3& from, const btVector3& to, int part, Hit& hit) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      if (!CastBox(static_cast<const btBoxShape&>(shape), pose, from, to, hit)) return false;
      hit.part = part;
      return true;
    case COMPOUND_SHAPE_PROXYTYPE:
      return CastCompound(object, static_cast<const btCompoundShape&>(shape), pose, from, to, part, hit);
    default:
      break;
  }
  ClosestOnly closest(from, to, hit.fraction);
  btTransform ray_from;
  ray_from.setIdentity();
  ray_from.setOrigin(from);
  btTransform ray_to;
  ray_to.setIdentity();
  ray_to.setOrigin(to);
  btCollisionWorld::rayTestSingle(ray_from, ray_to, const_cast<btCollisionObject*>(&object), &shape, pose, closest);
  if (!closest.hasHit() || closest.m_closestHitFraction >= hit.fraction) return false;
  hit.fraction = closest.m_closestHitFraction;
  hit.normal = closest.m_hitNormalWorld;
  // Inside a compound the child index wins over the triangle index.
  hit.part = part >= 0 ? part : closest.triangle;
  return true;
}

}  // namespace

bool ObjectRaycast::Cast(const btCollisionObject& object, const btVector3& from, const btVector3& to, Hit& hit) {
  return CastShape(object, *object.getCollisionShape(), object.getWorldTransform(), from, to, -1, hit);
}

}  // namespace fm
