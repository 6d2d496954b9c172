#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/PointerEvent.h"
#include "platform/ui/UiComponent.h"

namespace fm {

/// Makes its element pressable: the press lands on the graphics of the element and of its
/// children. A click is a press released over the same button; pointer down and up listeners
/// serve held controls such as pedals (up comes with the release, wherever it happens).
class Button final : public UiComponent {
 public:
  /// Multiplied into the graphic on the same object.
  glm::vec4 normal_tint{1.0f};
  glm::vec4 pressed_tint{0.8f, 0.8f, 0.8f, 1.0f};
  glm::vec4 disabled_tint{0.5f, 0.5f, 0.5f, 0.8f};

  /// A button that is not interactable is drawn grey and ignores presses.
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool Interactable() const { return interactable_; }

  void AddClickListener(std::function<void()> listener) { click_listeners_.push_back(std::move(listener)); }
  void AddPointerDownListener(std::function<void()> listener) { down_listeners_.push_back(std::move(listener)); }
  void AddPointerUpListener(std::function<void()> listener) { up_listeners_.push_back(std::move(listener)); }
  /// Moves of a pointer that holds this button, wherever they go (an on-screen wheel turned).
  void AddPointerDragListener(std::function<void(const PointerEvent&)> listener) {
    drag_listeners_.push_back(std::move(listener));
  }
  void RemoveAllListeners();

  /// Held by at least one pointer.
  bool IsPressed() const { return presses_ > 0; }
  glm::vec4 CurrentTint() const;
  /// Clicks received so far.
  std::uint64_t ClickCount() const { return clicks_; }
  /// The latest press, drag or release of a pointer on this button, so down and up listeners
  /// can tell which pointer and where.
  const PointerEvent& LastPointerEvent() const { return last_pointer_; }

 private:
  friend class UiPointerRouter;
  void PointerDown(const PointerEvent& event);
  void PointerDrag(const PointerEvent& event);
  void PointerUp(const PointerEvent& event);
  void Click();

  bool interactable_ = true;
  int presses_ = 0;
  std::uint64_t clicks_ = 0;
  std::vector<std::function<void()>> click_listeners_;
  std::vector<std::function<void()>> down_listeners_;
  std::vector<std::function<void()>> up_listeners_;
  std::vector<std::function<void(const PointerEvent&)>> drag_listeners_;
  PointerEvent last_pointer_;
};

}  // namespace fm
