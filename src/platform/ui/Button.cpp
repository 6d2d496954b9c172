/*
 * Tracks presses and clicks and calls the listeners; each pointer handler stores its event first,
 * so a listener reading it sees the current one.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UiListeners.h"

namespace fm {

void Button::RemoveAllListeners() {
  click_listeners_.clear();
  down_listeners_.clear();
  up_listeners_.clear();
  drag_listeners_.clear();
}

glm::vec4 Button::CurrentTint() const {
  if (!interactable_) return disabled_tint;
  return presses_ > 0 ? pressed_tint : normal_tint;
}

void Button::PointerDown(const PointerEvent& event) {
  last_pointer_ = event;
  ++presses_;
  CallListeners(down_listeners_, "pointer-down");
}

void Button::PointerDrag(const PointerEvent& event) {
  last_pointer_ = event;
  CallListeners<const PointerEvent&>(drag_listeners_, "pointer-drag", event);
}

void Button::PointerUp(const PointerEvent& event) {
  last_pointer_ = event;
  // Two pointers may hold the button, and lifting one leaves it pressed. The count stops at zero,
  // but up listeners run either way.
  if (presses_ > 0) --presses_;
  CallListeners(up_listeners_, "pointer-up");
}

void Button::Click() {
  ++clicks_;
  CallListeners(click_listeners_, "click");
}

}  // namespace fm
