#pragma once

#include <typeindex>

#include "platform/core/Engine.h"
#include "platform/core/TypeName.h"

namespace fm {

/// The process-wide services (one per run, surviving every scene load). The first instance to
/// claim the type keeps it; a later duplicate destroys its own object at once.
template <class T>
class Singleton {
 public:
  /// The instance; when there is none, a bare one on a new object named after the class.
  static T& Instance() {
    if (T* existing = Existing()) return *existing;
    Engine& engine = Engine::Current();
    GameObject& object = engine.CreateObject(ShortTypeName(typeid(T)));
    T& created = object.template AddComponent<T>();
    engine.CreateNow(created);
    return Existing() ? *Existing() : created;
  }

  static T* Existing() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? static_cast<T*>(engine->FindSingleton(typeid(T))) : nullptr;
  }

  /// Called from the component's creation hook. True: `self` is the instance and its object
  /// now survives scene loads. False: another instance exists and `self`'s object is destroyed,
  /// without `self`'s disabled or destroyed hooks: those are for the live instance's state.
  static bool Claim(T& self) {
    Engine& engine = self.GetEngine();
    if (T* existing = Existing(); existing != nullptr && existing != &self) {
      engine.DiscardObjectOf(self);
      return false;
    }
    engine.SetSingleton(typeid(T), &self);
    self.Owner().MarkSurviveSceneLoads();
    return true;
  }
};

}  // namespace fm
