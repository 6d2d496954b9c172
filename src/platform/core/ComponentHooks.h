#pragma once

#include "platform/core/Component.h"

namespace fm {

/// The one place that calls a component's hooks. Each call is guarded: an exception is logged
/// with the component and hook names and goes no further, so one faulty component cannot end
/// the frame.
class ComponentHooks {
 public:
  static void Created(Component& c);
  static void Enabled(Component& c);
  static void FirstFrame(Component& c);
  static void Frame(Component& c);
  static void PhysicsStep(Component& c);
  static void LateFrame(Component& c);
  static void Disabled(Component& c);
  static void Destroyed(Component& c);
  static void TriggerEnter(Component& c, GameObject& other);
  static void TriggerStay(Component& c, GameObject& other);
  static void TriggerExit(Component& c, GameObject& other);
  static void CollisionEnter(Component& c, const Collision& collision);
};

}  // namespace fm
