#pragma once

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiPlacement.h"

namespace fm {

class Button;
class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class Shadow;
class Slider;
class UiComponent;

/// One object of an interface tree with its listed components, in draw order.
struct UiElement {
  GameObject* object = nullptr;
  /// Index of the nearest ancestor element; -1 for a canvas root.
  int parent = -1;
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  Button* button = nullptr;
  Slider* slider = nullptr;
  Shadow* shadow = nullptr;
  UiPlacement placement;
  /// What the placement was worked out from, so an unchanged element keeps it.
  struct Inputs {
    glm::vec2 anchor_min{0.0f};
    glm::vec2 anchor_max{0.0f};
    glm::vec2 size_delta{0.0f};
    glm::vec2 pivot{0.0f};
    glm::vec2 anchored_position{0.0f};
    glm::vec2 scale{1.0f};
    /// The same bits, so the same placement; cheaper than comparing the floats one by one,
    /// which every element does every layout.
    bool SameAs(const Inputs& other) const { return std::memcmp(this, &other, sizeof(Inputs)) == 0; }
  };
  static_assert(sizeof(Inputs) == 12 * sizeof(float), "no padding for the bitwise compare");
  Inputs placed_from;
  bool placed = false;
  /// Placed anew in the latest layout, so the elements inside it are too.
  bool moved = false;
  /// The object's parent when the order was built, to notice a move.
  const GameObject* built_parent = nullptr;
};

/// The listed interface components and the draw order built from them: canvases by sort order,
/// then each canvas's objects depth first, later siblings after (above) earlier ones. The order
/// is rebuilt only when a component is listed or unlisted, a sorting changes or an element moves.
class UiTree {
 public:
  void List(UiComponent& component);
  void Unlist(UiComponent& component);
  /// Forgets every listed component (the module is going away).
  void UnlistAll();
  void MarkOrderChanged() { order_changed_ = true; }

  /// Rebuilds the order when needed, then places every element for this window size.
  void Layout(glm::ivec2 window_size);
  /// Back to front.
  const std::vector<UiElement>& Elements() const { return elements_; }
  /// The element on `object`, or -1 when it is not part of a shown interface tree.
  int IndexOf(const GameObject& object) const;

 private:
  void Rebuild();
  void Walk(GameObject& object, int parent, Canvas& canvas);
  /// The listed element nearest above `object`, or -1.
  int OuterElement(const GameObject& object) const;
  void Place(UiElement& element, glm::ivec2 window_size, bool everything);

  std::vector<UiComponent*> listed_;
  std::vector<UiElement> elements_;
  bool order_changed_ = true;
  std::uint64_t built_parent_changes_ = 0;  // GameObject::ParentChanges() as of the last look
  std::unordered_map<const GameObject*, UiElement> slots_;
  std::vector<Canvas*> canvases_;
  glm::ivec2 laid_out_size_{0, 0};
};

}  // namespace fm
