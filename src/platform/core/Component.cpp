/*
 * Passes a component's requests on to the engine of its object: enabling goes to the hook
 * bookkeeping, routines to their scheduler and delayed calls to their queue. The checks on
 * destroying_ and on the object's activity are made here, before the engine is asked.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

namespace fm {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation or on an inactive object only the flag changes; the engine reads it when it
  // creates the component or activates the object.
  if (!created_ || destroying_ || !owner_->ActiveInHierarchy()) return;
  GetEngine().EnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && created_ && !destroying_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
  if (destroying_ || !owner_->ActiveInHierarchy()) {
    Log::Warning("routine ", name.empty() ? std::string("(unnamed)") : name, " of ", TypeName(),
                 " not started: ", owner_->Path(), " is inactive");
    return {};
  }
  return GetEngine().Routines().Start(*this, std::move(routine), std::move(name));
}

void Component::StopRoutine(RoutineHandle handle) { GetEngine().Routines().Stop(handle); }

void Component::StopRoutine(std::string_view name) { GetEngine().Routines().StopNamed(*this, name); }

void Component::StopAllRoutines() { GetEngine().Routines().StopAll(*this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetEngine().Routines().IsRunning(handle); }

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  // Unlike a routine, a call may be scheduled on an inactive object. Destruction refuses it,
  // because Unregister has already cancelled this owner's calls and would not catch a later one.
  if (destroying_) return;
  GetEngine().Calls().Schedule(*this, std::move(name), delay, std::move(call));
}

void Component::CancelInvoke(std::string_view name) { GetEngine().Calls().Cancel(*this, name); }

void Component::CancelAllInvokes() { GetEngine().Calls().CancelAll(*this); }

bool Component::IsInvoking(std::string_view name) const { return GetEngine().Calls().IsPending(*this, name); }

std::string Component::TypeName() const { return ShortTypeName(typeid(*this)); }

}  // namespace fm
