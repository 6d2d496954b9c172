/*
 * Calls the hooks through one wrapper that catches what they throw, logs it and returns normally.
 * The engine therefore carries on after a failed hook as after one that succeeded: an enabled
 * component whose OnCreated threw still counts as created and goes on to OnEnabled.
 */
#include "platform/core/ComponentHooks.h"

#include <exception>

#include "platform/core/Log.h"

namespace fm {

namespace {
// The call is a template parameter, so the lambda is invoked directly with no std::function built
// around it. A std::exception adds its message to the log; anything else thrown leaves just the
// class and hook names.
template <class Call>
void Guarded(Component& c, const char* hook, Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(c.TypeName(), ".", hook, " threw: ", e.what());
  } catch (...) {
    Log::Error(c.TypeName(), ".", hook, " threw");
  }
}
}  // namespace

void ComponentHooks::Created(Component& c) { Guarded(c, "OnCreated", [&] { c.OnCreated(); }); }
void ComponentHooks::Enabled(Component& c) { Guarded(c, "OnEnabled", [&] { c.OnEnabled(); }); }
void ComponentHooks::FirstFrame(Component& c) { Guarded(c, "OnFirstFrame", [&] { c.OnFirstFrame(); }); }
void ComponentHooks::Frame(Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); }
void ComponentHooks::PhysicsStep(Component& c) { Guarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); }
void ComponentHooks::LateFrame(Component& c) { Guarded(c, "OnLateFrame", [&] { c.OnLateFrame(); }); }
void ComponentHooks::Disabled(Component& c) { Guarded(c, "OnDisabled", [&] { c.OnDisabled(); }); }
void ComponentHooks::Destroyed(Component& c) { Guarded(c, "OnDestroyed", [&] { c.OnDestroyed(); }); }
void ComponentHooks::TriggerEnter(Component& c, GameObject& other) {
  Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}
void ComponentHooks::TriggerStay(Component& c, GameObject& other) {
  Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
}
void ComponentHooks::TriggerExit(Component& c, GameObject& other) {
  Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}
void ComponentHooks::CollisionEnter(Component& c, const Collision& collision) {
  Guarded(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(collision); });
}

}  // namespace fm
