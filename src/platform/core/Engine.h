#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/DelayedCalls.h"
#include "platform/core/EngineModule.h"
#include "platform/core/FixedStepper.h"
#include "platform/core/GameObject.h"
#include "platform/core/HookList.h"
#include "platform/core/ObjectTemplates.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace fm {

/// The world of one run: every object and component, the clock, scenes, templates, routines and
/// the frame loop. One exists at a time; game code reaches it through Engine::Current().
class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  Time& GetTime() { return time_; }
  const Time& GetTime() const { return time_; }
  Clock& GetClock() { return *clock_; }
  SceneManager& Scenes() { return scenes_; }
  ObjectTemplates& Templates() { return templates_; }
  Random& Rng() { return random_; }
  RoutineScheduler& Routines() { return routines_; }
  DelayedCalls& Calls() { return calls_; }

  /// A new, active root object in the current scene.
  GameObject& CreateObject(std::string name);
  /// Destroys at the end of the frame.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  /// Destroys now: hooks run and the object leaves the scene at once; its memory stays valid
  /// until the end of the frame, so a component may destroy its own object.
  void DestroyImmediate(GameObject& object);
  void DestroyImmediate(Component& component);
  bool IsAlive(std::uint64_t id) const { return alive_.contains(id); }

  /// An active object by name (any depth) or by path from a root ("Canvas/Pause/Resume").
  GameObject* Find(std::string_view name_or_path) const;
  /// The first component of type T, in creation order, on an object active in the hierarchy.
  template <class T>
  T* FindFirstOfType() const {
    for (Component* c : components_) {
      if (c == nullptr || c->destroying_ || !c->owner_->ActiveInHierarchy()) continue;
      if (auto* typed = dynamic_cast<T*>(c)) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAllOfType(bool include_inactive = false) const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (c == nullptr || c->destroying_ || (!include_inactive && !c->owner_->ActiveInHierarchy())) continue;
      if (auto* typed = dynamic_cast<T*>(c)) found.push_back(typed);
    }
    return found;
  }
  std::size_t RootCount() const { return roots_.size(); }
  GameObject& Root(std::size_t index) const { return *roots_[index]; }

  /// Modules are not owned and are called in the order added.
  void AddModule(EngineModule& module);
  void RemoveModule(EngineModule& module);

  /// One whole frame; see the order in Engine.cpp.
  void RunFrame();
  /// Runs destroys and a pending scene load now, as the end of a frame does.
  void FlushEndOfFrame();

  /// Runs `call` on the main thread at the start of the next frame (after the modules have begun
  /// it): how services hand results back to game code.
  void RunNextFrame(std::function<void()> call) { next_frame_calls_.push_back(std::move(call)); }

  void RequestQuit() { quit_requested_ = true; }
  bool QuitRequested() const { return quit_requested_; }

  /// While a batch is open, new components wait with their creation hooks until it closes, so
  /// that a scene or template is complete before any of its components looks for a partner.
  void BeginCreationBatch() { ++batch_depth_; }
  void EndCreationBatch();
  /// Runs the creation hooks of a component waiting in a batch now.
  void CreateNow(Component& component);

  Component* FindSingleton(std::type_index type) const;
  void SetSingleton(std::type_index type, Component* instance);
  /// Destroys the object of a component that never took up its job (a singleton's duplicate)
  /// at once. That component's own disabled and destroyed hooks do not run, so it cannot touch
  /// what the live one keeps; the object's other components end as in any destroy.
  void DiscardObjectOf(Component& component);

 private:
  friend class GameObject;
  friend class Component;

  void Register(GameObject& object);
  void Renamed(GameObject& object, const std::string& old_name);
  void Unname(GameObject& object, const std::string& name);
  /// Whether `a` comes before `b` walking the roots and then each object's children in order.
  bool BeforeInWalk(const GameObject& a, const GameObject& b) const;
  std::unique_ptr<GameObject> TakeRoot(GameObject& root);
  void AdoptRoot(std::unique_ptr<GameObject> root);
  void Register(Component& component);
  void Created(Component& component);
  void Activated(Component& component);
  void EnabledChanged(Component& component);
  void Deactivated(Component& component);
  void ScheduleFirstFrame(Component& component);
  void RunFirstFrames();
  void RunPostedCalls();
  void DestroySubtree(GameObject& object);
  void Unregister(Component& component);
  void ApplyDestroys();
  void CompactComponents();
  /// Lists a started, active and enabled component for the hooks its class has not shown it
  /// leaves alone; Untrack takes it off them all.
  void Track(Component& component);
  void Untrack(Component& component);
  /// Every started, active component on `list` whose class has not shown it leaves the hook
  /// `unused` alone.
  template <class Hook>
  void ForEachRunning(HookList& list, std::uint8_t unused, Hook hook);

  std::unique_ptr<Clock> clock_;
  Time time_;
  FixedStepper stepper_;
  SceneManager scenes_;
  ObjectTemplates templates_;
  Random random_;
  RoutineScheduler routines_;
  DelayedCalls calls_;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // creation order; null where destroyed
  std::size_t destroyed_components_ = 0;  // nulls in components_
  std::uint64_t next_rank_ = 0;
  HookList physics_step_hooks_;
  HookList frame_hooks_;
  HookList late_frame_hooks_;
  std::unordered_map<std::uint64_t, Object*> alive_;
  // Every live object by name, so that a name nobody carries (a panel not shown) costs no walk.
  std::map<std::string, std::vector<GameObject*>, std::less<>> named_;
  std::vector<std::uint64_t> first_frame_pending_;
  std::vector<std::uint64_t> creation_queue_;
  std::vector<std::uint64_t> destroy_queue_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> component_graveyard_;
  std::unordered_map<std::type_index, Component*> singletons_;
  std::vector<EngineModule*> modules_;
  std::vector<std::function<void()>> next_frame_calls_;
  std::vector<std::function<void()>> running_calls_;
  int batch_depth_ = 0;
  int frame_depth_ = 0;
  bool quit_requested_ = false;
};

}  // namespace fm
