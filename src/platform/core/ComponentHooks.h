#pragma once

#include <cstdint>
#include <type_traits>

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

  // Whether T or a class between it and Component declares the hook. One that does not can only
  // reach Component's empty body, so the engine never visits it for that hook. An override is
  // always visited, whatever it calls; one the check cannot see (private) counts as declared.
  template <class T>
  static constexpr bool DeclaresFrame() {
    return !requires { requires std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>; };
  }
  template <class T>
  static constexpr bool DeclaresPhysicsStep() {
    return !requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>; };
  }
  template <class T>
  static constexpr bool DeclaresLateFrame() {
    return !requires { requires std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>; };
  }
  /// The per-frame hooks of T that are Component's own, as Component's unused-hook bits.
  template <class T>
  static constexpr std::uint8_t UnusedBy() {
    return static_cast<std::uint8_t>((DeclaresFrame<T>() ? 0 : Component::kUnusedFrame) |
                                     (DeclaresPhysicsStep<T>() ? 0 : Component::kUnusedPhysicsStep) |
                                     (DeclaresLateFrame<T>() ? 0 : Component::kUnusedLateFrame));
  }
  template <class T>
  static void MarkUnused(T& component) {
    component.unused_hooks_ = UnusedBy<T>();
  }
};

}  // namespace fm
