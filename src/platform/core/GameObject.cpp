/*
 * Keeps the object tree consistent as objects are named, switched, moved and given components. A
 * parent owns its children and the engine owns the roots, while `parent_` is a plain pointer back
 * up. Whether an object is active in the hierarchy is cached, so SetActive and SetParent both
 * finish in RefreshActive, which carries the change down the tree and has the engine tell the
 * components.
 */
#include "platform/core/GameObject.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fm {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  std::string old = std::exchange(name_, std::move(name));
  if (!destroyed_) engine_.Renamed(*this, old);
}

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (auto& child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active || destroyed_) return;
  active_self_ = active;
  // A root counts as having an active parent. Under an inactive parent only the object's own flag
  // changes, and RefreshActive returns without running hooks.
  RefreshActive(parent_ == nullptr || parent_->active_in_hierarchy_);
}

void GameObject::RefreshActive(bool parent_active) {
  const bool now = parent_active && active_self_;
  if (now == active_in_hierarchy_ || destroyed_) return;
  active_in_hierarchy_ = now;
  // Hooks may add or destroy components and children; walk copies (destroyed ones stay in memory
  // until the frame ends and are skipped by their flags).
  std::vector<Component*> components;
  for (auto& c : components_) components.push_back(c.get());
  for (Component* c : components) {
    // If a hook switched this object back, the nested RefreshActive has already walked it, so
    // carrying on would send outdated calls.
    if (destroyed_ || active_in_hierarchy_ != now) return;
    if (now) {
      engine_.Activated(*c);
    } else {
      engine_.Deactivated(*c);
    }
  }
  std::vector<GameObject*> children;
  for (auto& child : children_) children.push_back(child.get());
  for (GameObject* child : children) {
    // An earlier hook may have moved the child elsewhere, where its new parent decides its state.
    if (!child->destroyed_ && child->parent_ == this) child->RefreshActive(active_in_hierarchy_);
  }
}

GameObject& GameObject::Root() {
  GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return *o;
}

void GameObject::SetParent(GameObject* parent, bool keep_world_pose) {
  if (parent == parent_ || destroyed_) return;
  if (parent != nullptr && parent->destroyed_) {
    Log::Error("cannot move ", Path(), " under the destroyed object ", parent->Path());
    return;
  }
  // The walk starts at `parent` itself, so making an object its own parent is refused too. A loop
  // would leave the objects owning each other, out of reach of any root.
  for (GameObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) {
      Log::Error("cannot move ", Path(), " under its own descendant");
      return;
    }
  }
  // The world pose has to be read before `parent_` changes.
  const glm::vec3 world_position = transform_.WorldPosition();
  const glm::quat world_rotation = transform_.WorldRotation();

  std::unique_ptr<GameObject> self = parent_ ? parent_->TakeChild(*this) : engine_.TakeRoot(*this);
  parent_ = parent;
  ++parent_changes_;
  if (parent != nullptr) {
    parent->children_.push_back(std::move(self));
  } else {
    engine_.AdoptRoot(std::move(self));
  }
  transform_.Invalidate();
  if (keep_world_pose) {
    transform_.SetWorldPosition(world_position);
    transform_.SetWorldRotation(world_rotation);
  }
  RefreshActive(parent == nullptr || parent->active_in_hierarchy_);
}

std::unique_ptr<GameObject> GameObject::TakeFrom(std::vector<std::unique_ptr<GameObject>>& owners,
                                                 GameObject& object) {
  for (auto it = owners.begin(); it != owners.end(); ++it) {
    if (it->get() == &object) {
      std::unique_ptr<GameObject> taken = std::move(*it);
      owners.erase(it);
      return taken;
    }
  }
  return nullptr;
}

GameObject& GameObject::CreateChild(std::string name) {
  auto child = std::unique_ptr<GameObject>(new GameObject(engine_, std::move(name)));
  child->parent_ = this;
  // Copying the flag is enough here: the child has no components to notify yet and its own flag
  // starts out true.
  child->active_in_hierarchy_ = active_in_hierarchy_;
  GameObject& created = *child;
  children_.push_back(std::move(child));
  engine_.Register(created);
  return created;
}

GameObject* GameObject::FindChild(std::string_view name_or_path) const {
  const GameObject* current = this;
  // "Panel/Ok" looks for "Panel" here, then "Ok" below it. The first live match is final: a second
  // "Panel" is not tried if the first lacks "Ok".
  while (!name_or_path.empty()) {
    const std::size_t slash = name_or_path.find('/');
    const std::string_view part = name_or_path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part && !child->destroyed_) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) return nullptr;
    current = next;
    name_or_path = slash == std::string_view::npos ? std::string_view{} : name_or_path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// The mark stays on the object that is root now; a child moved under another root later follows
// that root's mark.
void GameObject::MarkSurviveSceneLoads() { Root().survives_scene_loads_ = true; }

bool GameObject::SurvivesSceneLoads() const {
  const GameObject* o = this;
  while (o->parent_ != nullptr) o = o->parent_;
  return o->survives_scene_loads_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  // Engine searches read `owner_` on registered components, so it is set before Register.
  added.owner_ = this;
  components_.push_back(std::move(component));
  engine_.Register(added);
}

}  // namespace fm
