#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace fm {

/// Box against box where one of the two is a trigger. A trigger needs only whether they overlap,
/// not Bullet's full contact manifold of up to eight points worked out each step (and zones are
/// large boxes that always hold the tractor's reach box), so such a pair keeps one point from a
/// separating-axis test: there while the boxes overlap or are within the contact margin, as
/// Bullet keeps its points. Pairs of solid boxes go to Bullet's own algorithm.
class TriggerBoxPairs final : public btCollisionAlgorithmCreateFunc {
 public:
  explicit TriggerBoxPairs(btCollisionAlgorithmCreateFunc& solid) : solid_(solid) {}
  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override;

 private:
  btCollisionAlgorithmCreateFunc& solid_;
};

}  // namespace fm
