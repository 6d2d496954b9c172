/*
 * Owns the scene's root objects and takes their components from creation through the frame hooks
 * to destruction. A registered component is created at once or at the end of a batch, then
 * enabled, and joins the per-frame hook lists after its first frame. Destroying runs the closing
 * hooks and unlinks the object, but its memory waits in a graveyard until no frame is running, so
 * code still on the stack can finish. The creation, first-frame and destroy queues hold ids that
 * are looked up in alive_ when reached, so entries for things already gone are passed by.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/ComponentHooks.h"
#include "platform/core/Log.h"

namespace fm {

namespace {
Engine* current_engine = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)),
      stepper_(Time::kFixedStep),
      scenes_(*this),
      templates_(*this),
      routines_(time_),
      calls_(time_) {
  assert(current_engine == nullptr && "only one Engine exists at a time");
  current_engine = this;
}

Engine::~Engine() {
  // DestroyImmediate takes each root out of roots_, so the loop needs its own copy of the
  // pointers. A root that a hook destroys meanwhile stays in the graveyard, and its destroyed_
  // flag makes its turn here do nothing.
  std::vector<GameObject*> roots;
  for (auto& root : roots_) roots.push_back(root.get());
  for (GameObject* root : roots) DestroyImmediate(*root);
  graveyard_.clear();
  component_graveyard_.clear();
  // Cleared last, so hooks and destructors run above can still reach the engine through Current.
  current_engine = nullptr;
}

Engine& Engine::Current() {
  assert(current_engine != nullptr && "no Engine exists: create one before any scene object");
  return *current_engine;
}

Engine* Engine::CurrentOrNull() { return current_engine; }

GameObject& Engine::CreateObject(std::string name) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  roots_.push_back(std::move(object));
  Register(created);
  return created;
}

std::unique_ptr<GameObject> Engine::TakeRoot(GameObject& root) { return GameObject::TakeFrom(roots_, root); }

void Engine::AdoptRoot(std::unique_ptr<GameObject> root) { roots_.push_back(std::move(root)); }

void Engine::Register(GameObject& object) {
  alive_[object.Id()] = &object;
  named_[object.name_].push_back(&object);
}

// Expects name_ to hold the new name already; the old one is passed in because it is the key the
// object is still filed under.
void Engine::Renamed(GameObject& object, const std::string& old_name) {
  Unname(object, old_name);
  named_[object.name_].push_back(&object);
}

void Engine::Unname(GameObject& object, const std::string& name) {
  auto it = named_.find(name);
  if (it == named_.end()) return;
  std::erase(it->second, &object);
  if (it->second.empty()) named_.erase(it);
}

void Engine::Register(Component& component) {
  alive_[component.Id()] = &component;
  // The rank stays with the component for life and keys the hook lists, whereas flat_index_
  // changes whenever the list is compacted.
  component.rank_ = next_rank_++;
  component.flat_index_ = components_.size();
  components_.push_back(&component);
  if (batch_depth_ > 0) {
    component.queued_ = true;
    creation_queue_.push_back(component.Id());
  } else {
    Created(component);
  }
}

void Engine::EndCreationBatch() {
  assert(batch_depth_ > 0);
  if (--batch_depth_ > 0) return;
  // Creation hooks may open batches of their own (templates); those flush into this same loop.
  ++batch_depth_;
  // The queue can grow under this loop, so it goes by index and reads the size anew on each pass;
  // a push would invalidate iterators.
  for (std::size_t i = 0; i < creation_queue_.size(); ++i) {
    auto it = alive_.find(creation_queue_[i]);
    if (it == alive_.end()) continue;
    auto* component = static_cast<Component*>(it->second);
    if (component->queued_) Created(*component);
  }
  creation_queue_.clear();
  --batch_depth_;
}

// Creates a queued component ahead of its batch. Created clears queued_, which makes
// EndCreationBatch pass it by later.
void Engine::CreateNow(Component& component) {
  if (component.queued_) Created(component);
}

void Engine::Created(Component& component) {
  component.queued_ = false;
  // On an inactive object the component stays uncreated; Activated tries again when the object
  // becomes active.
  if (component.created_ || component.destroying_ || !component.owner_->ActiveInHierarchy()) return;
  component.created_ = true;
  ComponentHooks::Created(component);
  // OnCreated may have destroyed or disabled the component or deactivated its object, so the state
  // is checked again before OnEnabled.
  if (component.destroying_ || !component.enabled_ || !component.owner_->ActiveInHierarchy()) return;
  ComponentHooks::Enabled(component);
  ScheduleFirstFrame(component);
}

void Engine::Activated(Component& component) {
  // A component still in a batch is left to EndCreationBatch, which creates it in its turn.
  if (component.queued_ || component.destroying_) return;
  if (!component.created_) {
    Created(component);
    return;
  }
  if (!component.enabled_) return;
  ComponentHooks::Enabled(component);
  ScheduleFirstFrame(component);
  // Takes effect only if the first frame has already run; otherwise RunFirstFrames lists the
  // component.
  Track(component);
}

void Engine::Deactivated(Component& component) {
  if (!component.created_ || component.destroying_) return;
  Untrack(component);
  // Routines end when their object goes inactive; delayed calls keep their time.
  routines_.StopAll(component);
  if (component.enabled_) ComponentHooks::Disabled(component);
}

// SetEnabled stores the new flag first and calls this only for a created component on an active
// object, so nothing is checked again here. Unlike Deactivated, disabling does not stop the
// component's routines.
void Engine::EnabledChanged(Component& component) {
  if (component.enabled_) {
    ComponentHooks::Enabled(component);
    ScheduleFirstFrame(component);
    Track(component);
  } else {
    Untrack(component);
    ComponentHooks::Disabled(component);
  }
}

void Engine::Track(Component& component) {
  // Only those that may run now: one that is not started yet is listed by its first frame.
  if (!component.started_ || !component.IsActiveAndEnabled()) return;
  const std::uint8_t unused = component.unused_hooks_;
  if ((unused & Component::kUnusedPhysicsStep) == 0) physics_step_hooks_.Add(component, component.rank_);
  if ((unused & Component::kUnusedFrame) == 0) frame_hooks_.Add(component, component.rank_);
  if ((unused & Component::kUnusedLateFrame) == 0) late_frame_hooks_.Add(component, component.rank_);
}

// The component may be in none of the lists, for instance when it goes before its first frame, so
// Remove has to accept an absent rank.
void Engine::Untrack(Component& component) {
  physics_step_hooks_.Remove(component.rank_);
  frame_hooks_.Remove(component.rank_);
  late_frame_hooks_.Remove(component.rank_);
}

void Engine::ScheduleFirstFrame(Component& component) {
  // start_pending_ keeps a component that is switched off and on before its first frame from being
  // queued twice.
  if (component.started_ || component.start_pending_ || component.destroying_) return;
  component.start_pending_ = true;
  first_frame_pending_.push_back(component.Id());
}

void Engine::RunFirstFrames() {
  // First-frame hooks can enable or create further components; those are appended and reached in
  // this same pass.
  for (std::size_t i = 0; i < first_frame_pending_.size(); ++i) {
    auto it = alive_.find(first_frame_pending_[i]);
    if (it == alive_.end()) continue;
    auto* component = static_cast<Component*>(it->second);
    // Cleared before the activity check, so a component that is disabled now can be queued again
    // when it is next enabled.
    component->start_pending_ = false;
    if (component->started_ || !component->IsActiveAndEnabled()) continue;
    component->started_ = true;
    ComponentHooks::FirstFrame(*component);
    // Track looks at the state again, so a component that OnFirstFrame disabled is not listed.
    Track(*component);
  }
  first_frame_pending_.clear();
}

// Only queues the object: it stays registered and its hooks go on running until ApplyDestroys
// reaches its id.
void Engine::Destroy(GameObject& object) {
  if (object.destroyed_ || object.pending_destroy_) return;
  object.pending_destroy_ = true;
  destroy_queue_.push_back(object.Id());
}

// Needs no pending flag: if a component is queued twice, its second id is no longer in alive_ once
// the first has been handled.
void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  destroy_queue_.push_back(component.Id());
}

// Works in passes over the whole subtree: collect, mark, disable, destroy, then unlink the top
// object. Since all are marked before any hook runs, a hook that destroys one of them again
// returns at once.
void Engine::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> walk{&object};
  while (!walk.empty()) {
    GameObject* o = walk.back();
    walk.pop_back();
    subtree.push_back(o);
    // Pushed in reverse so that the stack gives them back in order: with children A and B the
    // subtree reads object, A, A's children, B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) walk.push_back(it->get());
  }
  for (GameObject* o : subtree) o->destroyed_ = true;
  // A pass of its own, so OnDisabled hooks run while the subtree's components are still
  // registered, before the pass below starts on OnDestroyed.
  for (GameObject* o : subtree) {
    if (!o->active_in_hierarchy_) continue;
    for (auto& c : o->components_) {
      if (c->created_ && c->enabled_ && !c->destroying_) ComponentHooks::Disabled(*c);
    }
  }
  for (GameObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->destroying_) continue;
      // Unregistered before the hook, so inside OnDestroyed the component's routines and calls are
      // already stopped, and StartRoutine and Invoke refuse new ones.
      Unregister(*c);
      if (c->created_) ComponentHooks::Destroyed(*c);
    }
    alive_.erase(o->Id());
    Unname(*o, o->name_);
  }
  std::unique_ptr<GameObject> owned =
      object.parent_ ? object.parent_->TakeChild(object) : TakeRoot(object);
  // Each object owns its children, so keeping the top one keeps the whole subtree's memory.
  if (owned) graveyard_.push_back(std::move(owned));
}

void Engine::DestroyImmediate(Component& component) {
  if (component.destroying_) return;
  GameObject& owner = *component.owner_;
  if (component.created_ && component.enabled_ && owner.ActiveInHierarchy()) ComponentHooks::Disabled(component);
  Unregister(component);
  if (component.created_) ComponentHooks::Destroyed(component);
  for (auto it = owner.components_.begin(); it != owner.components_.end(); ++it) {
    if (it->get() == &component) {
      component_graveyard_.push_back(std::move(*it));
      owner.components_.erase(it);
      // The erase invalidated the iterator, so the loop has to end here.
      break;
    }
  }
}

void Engine::Unregister(Component& component) {
  component.destroying_ = true;
  routines_.StopAll(component);
  calls_.CancelAll(component);
  alive_.erase(component.Id());
  Untrack(component);
  // The slot is emptied rather than erased, so the flat_index_ of the others stays right until
  // CompactComponents closes the gaps.
  components_[component.flat_index_] = nullptr;
  ++destroyed_components_;
  // The map is keyed by type and one component can be filed under several, so all entries are
  // searched.
  for (auto it = singletons_.begin(); it != singletons_.end();) {
    it = it->second == &component ? singletons_.erase(it) : std::next(it);
  }
}

GameObject* Engine::Find(std::string_view name_or_path) const {
  if (name_or_path.find('/') != std::string_view::npos) {
    // For "Tractor/Body/Wheel", active roots named Tractor are asked for "Body/Wheel" in turn
    // until one has it and it is active.
    const std::size_t slash = name_or_path.find('/');
    for (const auto& root : roots_) {
      if (root->name_ != name_or_path.substr(0, slash) || !root->active_in_hierarchy_) continue;
      GameObject* found = root->FindChild(name_or_path.substr(slash + 1));
      if (found != nullptr && found->active_in_hierarchy_) return found;
    }
    return nullptr;
  }
  auto named = named_.find(name_or_path);
  if (named == named_.end()) return nullptr;
  // The first of that name in a walk of the shown objects; an object is shown only when all
  // above it are.
  GameObject* first = nullptr;
  // The list follows the order of creation and renaming, not the hierarchy, so the candidates have
  // to be compared.
  for (GameObject* o : named->second) {
    if (!o->active_in_hierarchy_ || o->destroyed_) continue;
    if (first == nullptr || BeforeInWalk(*o, *first)) first = o;
  }
  return first;
}

// Tells whether `a` comes before `b` in a depth-first walk that visits parents before children.
// Both chains of ancestors are followed from the root down to where they part: Root/A/X and Root/B
// part at A and B, and the order of those two among Root's children decides.
bool Engine::BeforeInWalk(const GameObject& a, const GameObject& b) const {
  std::vector<const GameObject*> above_a;
  std::vector<const GameObject*> above_b;
  for (const GameObject* o = &a; o != nullptr; o = o->parent_) above_a.push_back(o);
  for (const GameObject* o = &b; o != nullptr; o = o->parent_) above_b.push_back(o);
  auto ia = above_a.rbegin();
  auto ib = above_b.rbegin();
  while (ia != above_a.rend() && ib != above_b.rend() && *ia == *ib) ++ia, ++ib;
  // One above the other: the walk reaches the upper one first.
  if (ia == above_a.rend()) return true;
  if (ib == above_b.rend()) return false;
  // Siblings below the same parent, or two roots: the earlier in their list comes first.
  const GameObject* parent = (*ia)->parent_;
  const auto& siblings = parent ? parent->children_ : roots_;
  for (const auto& sibling : siblings) {
    if (sibling.get() == *ia) return true;
    if (sibling.get() == *ib) return false;
  }
  return false;
}

Component* Engine::FindSingleton(std::type_index type) const {
  auto it = singletons_.find(type);
  return it == singletons_.end() ? nullptr : it->second;
}

void Engine::SetSingleton(std::type_index type, Component* instance) { singletons_[type] = instance; }

// Because the component is marked as destroying first, it gets neither OnDisabled nor OnDestroyed,
// while the object's other components get theirs.
void Engine::DiscardObjectOf(Component& component) {
  // Unregistered first: the object's destroy then passes it by.
  if (!component.destroying_) Unregister(component);
  DestroyImmediate(*component.owner_);
}

// Modules are called in the order they were added. The engine keeps a plain pointer, so a module
// must outlive its place in the list.
void Engine::AddModule(EngineModule& module) { modules_.push_back(&module); }

void Engine::RemoveModule(EngineModule& module) { std::erase(modules_, &module); }

template <class Hook>
void Engine::ForEachRunning(HookList& list, std::uint8_t unused, Hook hook) {
  // Components added meanwhile wait for their first frame, which lists them.
  list.Walk([&](Component& c) {
    // Checked for each component at its turn, as an earlier hook in the same walk may have
    // disabled or destroyed it.
    if ((c.unused_hooks_ & unused) != 0 || !c.started_ || !c.IsActiveAndEnabled()) return;
    hook(c);
  });
}

// The frame, in order:
//  1. the clock gives the frame's length; Time advances (game time by the time scale);
//  2. modules begin the frame (input is polled); calls posted for this frame run;
//  3. first-frame hooks of components that became ready;
//  4. whole fixed steps of 0.02 s of game time: physics, then the physics-step hooks, then the
//     step's trigger and collision events; then bodies are shown where they are drawn;
//  5. per-frame hooks;
//  6. delayed calls that are due, then routines whose waits are over;
//  7. late-frame hooks;
//  8. modules: tweens, then interface layout and hit testing, then rendering;
//  9. routines waiting for the end of the frame;
// 10. end-of-frame work: destroys, then a requested scene load.
void Engine::RunFrame() {
  // Counts the frames on the stack. The graveyards are emptied at depth 0 only, so a frame run
  // from inside another frees nothing the outer one still uses.
  ++frame_depth_;
  time_.BeginFrame(clock_->NextFrame());
  for (EngineModule* m : modules_) m->BeginFrame();
  RunPostedCalls();
  RunFirstFrames();

  const int steps = stepper_.Advance(time_.DeltaTime());
  for (int s = 0; s < steps; ++s) {
    for (EngineModule* m : modules_) m->PhysicsStep(Time::kFixedStep);
    // Repeated in each step, and once more before the per-frame hooks, so a component that became
    // ready in between gets OnFirstFrame before its other hooks.
    RunFirstFrames();
    ForEachRunning(physics_step_hooks_, Component::kUnusedPhysicsStep,
                   [](Component& c) { ComponentHooks::PhysicsStep(c); });
    for (EngineModule* m : modules_) m->AfterPhysicsStep();
  }
  // Runs even when no step was due in this frame.
  for (EngineModule* m : modules_) m->AfterFixedSteps();

  RunFirstFrames();
  ForEachRunning(frame_hooks_, Component::kUnusedFrame, [](Component& c) { ComponentHooks::Frame(c); });
  calls_.RunDue();
  routines_.Resume(RoutineScheduler::Phase::Frame);
  ForEachRunning(late_frame_hooks_, Component::kUnusedLateFrame, [](Component& c) { ComponentHooks::LateFrame(c); });

  for (EngineModule* m : modules_) m->AfterLateFrame();
  for (EngineModule* m : modules_) m->Layout();
  for (EngineModule* m : modules_) m->Render();
  routines_.Resume(RoutineScheduler::Phase::EndOfFrame);
  for (EngineModule* m : modules_) m->EndFrame();
  // Lowered before the flush, so the outermost frame arrives there at depth 0.
  --frame_depth_;
  FlushEndOfFrame();
}

void Engine::RunPostedCalls() {
  // Calls posted while these run wait for the next frame.
  running_calls_.swap(next_frame_calls_);
  for (auto& call : running_calls_) {
    try {
      call();
    } catch (const std::exception& e) {
      Log::Error("posted call threw: ", e.what());
    } catch (...) {
      Log::Error("posted call threw");
    }
  }
  running_calls_.clear();
}

void Engine::ApplyDestroys() {
  // Destroy hooks may queue more destroys; run until none are left.
  while (!destroy_queue_.empty()) {
    std::vector<std::uint64_t> queue;
    // Taken out before the loop, because hooks append to destroy_queue_ while it runs.
    queue.swap(destroy_queue_);
    for (std::uint64_t id : queue) {
      auto it = alive_.find(id);
      if (it == alive_.end()) continue;
      // alive_ holds objects and components alike, so the kind behind an id is found at run time.
      if (auto* object = dynamic_cast<GameObject*>(it->second)) {
        DestroyImmediate(*object);
      } else if (auto* component = dynamic_cast<Component*>(it->second)) {
        DestroyImmediate(*component);
      }
    }
  }
}

void Engine::FlushEndOfFrame() {
  ApplyDestroys();
  scenes_.ApplyPendingLoad();
  // The second pass handles destroys queued during the load, before any memory is released.
  ApplyDestroys();
  if (frame_depth_ == 0) {
    graveyard_.clear();
    component_graveyard_.clear();
    CompactComponents();
  }
}

void Engine::CompactComponents() {
  if (destroyed_components_ == 0) return;
  destroyed_components_ = 0;
  // Order is kept and the indices are rewritten: [A, null, B] becomes [A, B], and B moves from
  // index 2 to 1. Unregister writes through that index, so a stale one would empty another
  // component's slot.
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->flat_index_ = i;
}

}  // namespace fm
