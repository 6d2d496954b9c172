/*
 * Keeps the flat list of interface elements and their placements. Components are listed in no
 * particular order; Rebuild() groups them by object, sorts the canvases and walks each one depth
 * first, which gives the back-to-front order used for drawing and hit tests. Layout() rebuilds
 * only when that order may have changed, then places the elements in one pass. That single pass
 * works because a parent has a lower index than its children, so its placement is ready when they
 * read it.
 */
#include "platform/ui/UiTree.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"

namespace fm {

void UiTree::List(UiComponent& component) {
  // Listing twice is harmless: the stored index is trusted only if that entry really points back
  // to this component.
  if (component.list_index_ < listed_.size() && listed_[component.list_index_] == &component) return;
  component.list_index_ = listed_.size();
  listed_.push_back(&component);
  order_changed_ = true;
}

void UiTree::Unlist(UiComponent& component) {
  const std::size_t index = component.list_index_;
  if (index >= listed_.size() || listed_[index] != &component) return;
  // The last entry fills the hole, so removing A from A, B, C leaves C, B. When the component is
  // itself the last entry, the next line writes its index again, so the reset to kUnlisted has to
  // come after it.
  listed_[index] = listed_.back();
  listed_[index]->list_index_ = index;
  listed_.pop_back();
  component.list_index_ = UiComponent::kUnlisted;
  order_changed_ = true;
}

void UiTree::UnlistAll() {
  for (UiComponent* component : listed_) component->list_index_ = UiComponent::kUnlisted;
  listed_.clear();
  elements_.clear();
  canvases_.clear();
  order_changed_ = true;
}

void UiTree::Rebuild() {
  order_changed_ = false;
  built_parent_changes_ = GameObject::ParentChanges();
  slots_.clear();
  canvases_.clear();
  for (UiComponent* component : listed_) {
    UiElement& slot = slots_[&component->Owner()];
    slot.object = &component->Owner();
    if (auto* canvas = dynamic_cast<Canvas*>(component)) {
      slot.canvas = canvas;
      canvases_.push_back(canvas);
    } else if (auto* rect = dynamic_cast<RectTransform*>(component)) {
      // If an object has two components of a kind, the one earlier in the list is kept.
      if (slot.rect == nullptr) slot.rect = rect;
    } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      if (slot.graphic == nullptr) slot.graphic = graphic;
    } else if (auto* button = dynamic_cast<Button*>(component)) {
      if (slot.button == nullptr) slot.button = button;
    } else if (auto* slider = dynamic_cast<Slider*>(component)) {
      if (slot.slider == nullptr) slot.slider = slider;
    } else if (auto* shadow = dynamic_cast<Shadow*>(component)) {
      if (slot.shadow == nullptr) slot.shadow = shadow;
    }
  }
  // Removals shuffle the list, so equal sort orders fall back to the ids to keep the drawing order
  // stable between rebuilds.
  std::stable_sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
    if (a->EffectiveSortOrder() != b->EffectiveSortOrder()) return a->EffectiveSortOrder() < b->EffectiveSortOrder();
    return a->Id() < b->Id();
  });
  elements_.clear();
  // Canvases that sort lower have already added their elements, and OuterElement() searches those.
  for (Canvas* canvas : canvases_) Walk(canvas->Owner(), OuterElement(canvas->Owner()), *canvas);
}

int UiTree::OuterElement(const GameObject& object) const {
  // A canvas inside another tree draws among the canvases by its sorting but keeps the place its
  // rectangle gives it there; the outer element is listed already when its canvas sorts lower.
  for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
    if (const int index = IndexOf(*up); index >= 0) return index;
  }
  // With no outer element the canvas becomes a root and fills its own size.
  return -1;
}

void UiTree::Walk(GameObject& object, int parent, Canvas& canvas) {
  // A hidden or destroyed object takes its whole subtree out of the list.
  if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
  int index = parent;
  if (auto it = slots_.find(&object); it != slots_.end()) {
    // A canvas further down is a tree of its own, placed among the canvases by its sorting.
    if (it->second.canvas != nullptr && it->second.canvas != &canvas) return;
    UiElement element = it->second;
    element.parent = parent;
    element.canvas = &canvas;
    element.built_parent = object.Parent();
    // Added before its children, so a parent draws behind them. An object without listed
    // components adds no element and passes its own parent's index down.
    index = static_cast<int>(elements_.size());
    elements_.push_back(element);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Walk(object.Child(i), index, canvas);
}

void UiTree::Layout(glm::ivec2 window_size) {
  // Looking for a moved element is needed only when some object has moved at all.
  if (!order_changed_ && built_parent_changes_ != GameObject::ParentChanges()) {
    // Stored before the scan, so later layouts skip it until some object moves again.
    built_parent_changes_ = GameObject::ParentChanges();
    for (const UiElement& element : elements_) {
      if (element.object->Parent() != element.built_parent) {
        order_changed_ = true;
        break;
      }
    }
  }
  // Most layouts find nothing changed (several run each frame); an element is placed anew only
  // when its fields, its scale, what holds it or the window changed.
  const bool everything = order_changed_ || window_size != laid_out_size_;
  if (order_changed_) Rebuild();
  laid_out_size_ = window_size;
  // Place() reads each canvas's size and scale factor, so the canvases are fitted first.
  for (Canvas* canvas : canvases_) canvas->Fit(window_size);
  for (UiElement& element : elements_) Place(element, window_size, everything);
}

void UiTree::Place(UiElement& element, glm::ivec2 window_size, bool everything) {
  UiElement::Inputs inputs;
  if (const RectTransform* rect = element.rect) {
    const glm::vec3& scale = element.object->GetTransform().LocalScale();
    inputs = {rect->anchor_min, rect->anchor_max, rect->size_delta, rect->pivot, rect->anchored_position,
              {scale.x, scale.y}};
  }
  // The outer element was handled earlier in this pass, so its flag belongs to this layout. That
  // carries a change down through all its descendants.
  const bool outer_moved = element.parent >= 0 && elements_[static_cast<std::size_t>(element.parent)].moved;
  element.moved = everything || !element.placed || outer_moved || !inputs.SameAs(element.placed_from);
  if (!element.moved) return;
  element.placed = true;
  element.placed_from = inputs;
  UiPlacement& placement = element.placement;
  // A root ignores the anchors and scale of its own RectTransform and covers the canvas from the
  // origin.
  if (element.parent < 0) {
    placement = {};
    placement.local = {glm::vec2(0.0f), element.canvas->Size()};
  } else {
    const UiPlacement& outer = elements_[static_cast<std::size_t>(element.parent)].placement;
    // An element without a RectTransform keeps this copy and so shares the outer element's rect.
    placement = outer;
    if (const RectTransform* rect = element.rect) {
      const UiRect& area = outer.local;
      const glm::vec2 anchor_low = area.min + rect->anchor_min * area.Size();
      const glm::vec2 anchor_high = area.min + rect->anchor_max * area.Size();
      // In an area 200 wide, anchors and pivot at 0.5, a size delta of 100 and a position of 10
      // put the pivot at 110 and the rect from 60 to 160. With anchors 0 and 1, a size delta of
      // -20 gives a width of 180 instead.
      const glm::vec2 size = (anchor_high - anchor_low) + rect->size_delta;
      const glm::vec2 pivot_point = anchor_low + (anchor_high - anchor_low) * rect->pivot + rect->anchored_position;
      placement.local.min = pivot_point - size * rect->pivot;
      placement.local.max = placement.local.min + size;
      // Scaling around the pivot: p -> pivot + (p - pivot) * s, then the parent's map.
      const glm::vec3& scale = element.object->GetTransform().LocalScale();
      const glm::vec2 own{scale.x, scale.y};
      placement.scale = outer.scale * own;
      // The pivot stays where it is: under an unscaled parent with no offset, a pivot of 110 and a
      // scale of 0.5 give an offset of 55, so 110 maps to 110 and 60 maps to 85.
      placement.offset = outer.offset + outer.scale * pivot_point * (glm::vec2(1.0f) - own);
    }
  }
  // Set from the element's own canvas, since a nested canvas may scale differently from the outer
  // one copied above.
  placement.pixels_per_unit = element.canvas->ScaleFactor();
  placement.window_height = static_cast<float>(window_size.y);
  if (element.rect != nullptr) {
    element.rect->rect_ = placement.CanvasRect();
    element.rect->window_rect_ = placement.WindowRect();
  }
}

// Finds only objects that were shown at the last rebuild. The index is valid until the next one.
int UiTree::IndexOf(const GameObject& object) const {
  for (std::size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].object == &object) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace fm
