#include "platform/physics/TriggerBoxPairs.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <btBulletCollisionCommon.h>

namespace fm {

namespace {

struct Separation {
  /// Negative while overlapping: the least push along the axes that would part them.
  btScalar distance = -BT_LARGE_FLOAT;
  btVector3 normal_on_b{0.0f, 1.0f, 0.0f};  // from b towards a
  btVector3 point_on_b{0.0f, 0.0f, 0.0f};
};

// The fifteen axes of two boxes, their faces and the crossings of their edges, worked in a's
// frame from the nine cosines between the two boxes' axes.
Separation Separate(const btBoxShape& box_a, const btTransform& pose_a, const btBoxShape& box_b,
                    const btTransform& pose_b) {
  const btMatrix3x3& axes_a = pose_a.getBasis();
  const btMatrix3x3& axes_b = pose_b.getBasis();
  const btVector3 a = box_a.getHalfExtentsWithMargin();
  const btVector3 b = box_b.getHalfExtentsWithMargin();
  const btMatrix3x3 cosines = axes_a.transposeTimes(axes_b);  // [i][j]: a's axis i against b's axis j
  btScalar size[3][3];
  for (int i = 0; i < 3; ++i) {
    // The small bias keeps nearly parallel edges from making a crossing axis out of noise.
    for (int j = 0; j < 3; ++j) size[i][j] = btFabs(cosines[i][j]) + 1e-6f;
  }
  const btVector3 t = (pose_b.getOrigin() - pose_a.getOrigin()) * axes_a;  // b's centre in a's frame
  btScalar best = -BT_LARGE_FLOAT;
  btVector3 best_axis(0.0f, 1.0f, 0.0f);  // in a's frame, pointing from a towards b
  btScalar best_reach_b = 0.0f;
  const auto keep = [&](btScalar along, btScalar reach_a, btScalar reach_b, btScalar length, const btVector3& axis) {
    const btScalar gap = (btFabs(along) - reach_a - reach_b) / length;
    if (gap <= best) return;
    best = gap;
    best_axis = (along < 0.0f ? -axis : axis) / length;
    best_reach_b = reach_b / length;
  };
  for (int i = 0; i < 3; ++i) {
    btVector3 axis(0.0f, 0.0f, 0.0f);
    axis[i] = 1.0f;
    keep(t[i], a[i], b[0] * size[i][0] + b[1] * size[i][1] + b[2] * size[i][2], 1.0f, axis);
  }
  for (int j = 0; j < 3; ++j) {
    const btVector3 axis(cosines[0][j], cosines[1][j], cosines[2][j]);
    keep(t.dot(axis), a[0] * size[0][j] + a[1] * size[1][j] + a[2] * size[2][j], b[j], 1.0f, axis);
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      // a's axis i crossed with b's axis j, in a's frame.
      const btVector3 axis(i == 0 ? 0.0f : (i == 1 ? cosines[2][j] : -cosines[1][j]),
                           i == 1 ? 0.0f : (i == 2 ? cosines[0][j] : -cosines[2][j]),
                           i == 2 ? 0.0f : (i == 0 ? cosines[1][j] : -cosines[0][j]));
      const btScalar length = axis.length();
      if (length < 1e-5f) continue;  // parallel edges: the face axes decide
      keep(t.dot(axis), a[i1] * size[i2][j] + a[i2] * size[i1][j], b[j1] * size[i][j2] + b[j2] * size[i][j1], length,
           axis);
    }
  }
  Separation apart;
  apart.distance = best;
  apart.normal_on_b = -(axes_a * best_axis);
  apart.point_on_b = pose_b.getOrigin() + apart.normal_on_b * best_reach_b;
  return apart;
}

class TriggerBoxOverlap final : public btActivatingCollisionAlgorithm {
 public:
  TriggerBoxOverlap(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                    const btCollisionObjectWrapper* b)
      : btActivatingCollisionAlgorithm(info, a, b),
        manifold_(m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject())) {}
  ~TriggerBoxOverlap() override { m_dispatcher->releaseManifold(manifold_); }
  TriggerBoxOverlap(const TriggerBoxOverlap&) = delete;
  TriggerBoxOverlap& operator=(const TriggerBoxOverlap&) = delete;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& /*info*/, btManifoldResult* result) override {
    manifold_->clearManifold();
    result->setPersistentManifold(manifold_);
    const Separation apart = Separate(*static_cast<const btBoxShape*>(a->getCollisionShape()), a->getWorldTransform(),
                                      *static_cast<const btBoxShape*>(b->getCollisionShape()), b->getWorldTransform());
    if (apart.distance < manifold_->getContactBreakingThreshold()) {
      result->addContactPoint(apart.normal_on_b, apart.point_on_b, apart.distance);
    }
  }
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1.0f;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override { manifolds.push_back(manifold_); }

 private:
  btPersistentManifold* manifold_;
};

}  // namespace

btCollisionAlgorithm* TriggerBoxPairs::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                const btCollisionObjectWrapper* a,
                                                                const btCollisionObjectWrapper* b) {
  if (a->getCollisionObject()->hasContactResponse() && b->getCollisionObject()->hasContactResponse()) {
    return solid_.CreateCollisionAlgorithm(info, a, b);
  }
  void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxOverlap));
  return new (memory) TriggerBoxOverlap(info, a, b);
}

}  // namespace fm
