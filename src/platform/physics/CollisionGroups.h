#pragma once

namespace fm {

/// How the physics sources tag and filter Bullet objects.
struct CollisionGroups {
  /// Values of a collision object's user index: what its user pointer points to.
  static constexpr int kColliderObject = 1;
  static constexpr int kBodyObject = 2;

  // Bullet's broadphase filter bits. Triggers sit in their own group and never test against
  // static objects: a trigger against the terrain costs far more than the whole simulation.
  static constexpr int kDynamic = 1;
  static constexpr int kStatic = 2;
  static constexpr int kKinematic = 4;
  static constexpr int kTrigger = 16;
  static constexpr int kAll = -1;
  static constexpr int kDynamicMask = kAll;
  static constexpr int kKinematicMask = kAll ^ (kStatic | kKinematic);
  static constexpr int kStaticMask = kAll ^ (kStatic | kKinematic | kTrigger);
  static constexpr int kTriggerMask = kAll ^ (kStatic | kTrigger);
};

}  // namespace fm
