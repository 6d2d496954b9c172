#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentHooks.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace fm {

/// A named node of a scene: transform, ordered children, components, tag, layer and active flag.
/// Objects are made by the Engine (roots) or by their parent (children), never directly.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  /// Sets the layer of this object and every descendant.
  void SetLayerRecursively(int layer);

  bool ActiveSelf() const { return active_self_; }
  bool ActiveInHierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  GameObject* Parent() const { return parent_; }
  GameObject& Root();
  /// Moves this object under `parent` (null: make it a root). With `keep_world_pose` the world
  /// position and rotation stay as they were.
  void SetParent(GameObject* parent, bool keep_world_pose = false);
  /// Grows with every move of an object to another parent, in any engine: while it stands
  /// still, every object has the parent it had.
  static std::uint64_t ParentChanges() { return parent_changes_; }
  std::size_t ChildCount() const { return children_.size(); }
  GameObject& Child(std::size_t index) const { return *children_[index]; }
  GameObject& CreateChild(std::string name);
  /// A direct child by name, or a descendant by a path of names ("Panel/Buttons/Ok"); inactive
  /// objects included. Null when there is none.
  GameObject* FindChild(std::string_view name_or_path) const;
  /// The names from the root down to this object, joined by '/'.
  std::string Path() const;

  /// Keeps this object's root alive through scene loads.
  void MarkSurviveSceneLoads();
  bool SurvivesSceneLoads() const;

  bool IsDestroyed() const { return destroyed_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    ComponentHooks::MarkUnused(added);
    Attach(std::move(component));
    return added;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) return typed;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && !c->destroying_) found.push_back(typed);
    }
    return found;
  }
  /// This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(include_inactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool include_inactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, include_inactive);
    return found;
  }
  /// This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  std::size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(std::size_t index) const { return *components_[index]; }

  Engine& GetEngine() const { return engine_; }

 private:
  friend class Engine;
  GameObject(Engine& engine, std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (T* c : GetComponents<T>()) found.push_back(c);
    for (const auto& child : children_) child->CollectInChildren(found, include_inactive);
  }
  void Attach(std::unique_ptr<Component> component);
  /// Recomputes the hierarchy flag below `this` and runs the enable and disable hooks that follow.
  void RefreshActive(bool parent_active);
  std::unique_ptr<GameObject> TakeChild(GameObject& child) { return TakeFrom(children_, child); }
  /// Moves `object` out of `owners`, which holds it.
  static std::unique_ptr<GameObject> TakeFrom(std::vector<std::unique_ptr<GameObject>>& owners, GameObject& object);

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool survives_scene_loads_ = false;
  bool destroyed_ = false;
  bool pending_destroy_ = false;
  GameObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  static inline std::uint64_t parent_changes_ = 0;
};

}  // namespace fm
