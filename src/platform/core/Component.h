#pragma once

#include <cstdint>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace fm {

class GameObject;
class SceneReferenceList;
class Transform;

/// A behaviour attached to a GameObject. The engine calls the hooks; each runs on the main
/// thread and an exception thrown from one is logged and goes no further.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy, and created.
  bool IsActiveAndEnabled() const;

  /// Starts `routine` now: it runs up to its first wait before this returns. Refused (logged,
  /// invalid handle) when the object is inactive. `name` allows StopRoutine(name).
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(RoutineHandle handle);
  /// Stops every running routine of this component started under `name`.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  /// Calls `call` after `delay` seconds of game time (held while the time scale is 0).
  void Invoke(std::string name, float delay, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelAllInvokes();
  bool IsInvoking(std::string_view name) const;

  /// Short name of the concrete class, e.g. "GameController".
  std::string TypeName() const;

  /// Names the references its scene must set; each one left empty is logged once the scene or
  /// template is built. References found or made at run time, or allowed to be absent, stay out.
  virtual void DeclareSceneReferences(SceneReferenceList& /*list*/) const {}

 protected:
  Component() = default;

  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  /// Once, before the first frame or physics step in which the component is enabled.
  virtual void OnFirstFrame() {}
  // A component whose class declares none of these three on its way down from Component is
  // never visited for it (see ComponentHooks::UnusedBy): most of a scene has no per-frame work.
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnLateFrame() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  virtual void OnTriggerEnter(GameObject& /*other*/) {}
  virtual void OnTriggerStay(GameObject& /*other*/) {}
  virtual void OnTriggerExit(GameObject& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}

 private:
  friend class Engine;
  friend class GameObject;
  friend class ComponentHooks;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;     // OnCreated has run
  bool queued_ = false;      // waiting for its batch to finish before OnCreated
  bool started_ = false;     // OnFirstFrame has run
  bool destroying_ = false;
  bool start_pending_ = false;
  std::size_t flat_index_ = 0;  // place in the engine's creation-order list
  std::uint64_t rank_ = 0;      // creation order, the key of the engine's hook lists
  static constexpr std::uint8_t kUnusedFrame = 1;
  static constexpr std::uint8_t kUnusedPhysicsStep = 2;
  static constexpr std::uint8_t kUnusedLateFrame = 4;
  std::uint8_t unused_hooks_ = 0;  // set when attached, from the class's declarations
};

}  // namespace fm
