/*
 * Turns pointer events into button and slider calls. A down is hit-tested, climbs to the nearest
 * handler and records a capture for that pointer id; later moves and the up go to the captured
 * target wherever the pointer is. Captures hold references that read null once their target is
 * destroyed, so each use checks them again. The hit tests use the tree's last layout, which the
 * caller has to keep current.
 */
#include "platform/ui/UiPointerRouter.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTree.h"

namespace fm {

namespace {
// Enough for every finger of two hands; more only costs an allocation.
constexpr std::size_t kTypicalPointers = 10;
}  // namespace

UiPointerRouter::UiPointerRouter(const UiTree& tree) : tree_(tree) { captures_.reserve(kTypicalPointers); }

int UiPointerRouter::HitGraphic(glm::vec2 window_point) const {
  const auto& elements = tree_.Elements();
  // Elements are stored back to front, so the search runs from the end and the first match is the
  // front-most.
  for (std::size_t i = elements.size(); i-- > 0;) {
    const UiElement& element = elements[i];
    if (element.graphic == nullptr || !element.graphic->raycast_target) continue;
    if (element.placement.WindowRect().Contains(window_point)) return static_cast<int>(i);
  }
  return -1;
}

int UiPointerRouter::HitHandler(glm::vec2 window_point) const {
  const auto& elements = tree_.Elements();
  // The climb starts only from the front-most graphic. If none of its ancestors handles presses
  // the result is -1, even when a button lies behind it.
  for (int i = HitGraphic(window_point); i >= 0; i = elements[static_cast<std::size_t>(i)].parent) {
    const UiElement& element = elements[static_cast<std::size_t>(i)];
    if (element.button != nullptr || element.slider != nullptr) return i;
  }
  return -1;
}

int UiPointerRouter::FindCapture(std::int64_t pointer_id) const {
  for (std::size_t i = 0; i < captures_.size(); ++i) {
    if (captures_[i].pointer_id == pointer_id) return static_cast<int>(i);
  }
  return -1;
}

PointerOutcome UiPointerRouter::Handle(const PointerEvent& event) {
  PointerOutcome outcome;
  const int held = FindCapture(event.pointer_id);
  switch (event.kind) {
    case PointerEvent::Kind::Down:
      // A second down without an up (a lost release) ends the first press.
      if (held >= 0) Release(static_cast<std::size_t>(held), event.position, outcome);
      Press(event, outcome);
      break;
    case PointerEvent::Kind::Move:
      if (held >= 0) Drag(captures_[static_cast<std::size_t>(held)], event.position);
      break;
    case PointerEvent::Kind::Up:
      if (held >= 0) Release(static_cast<std::size_t>(held), event.position, outcome);
      break;
  }
  return outcome;
}

void UiPointerRouter::Press(const PointerEvent& event, PointerOutcome& outcome) {
  const int hit = HitHandler(event.position);
  if (hit < 0) return;
  const UiElement& element = tree_.Elements()[static_cast<std::size_t>(hit)];
  if (element.button != nullptr) {
    // A disabled button still swallows the press: nothing is captured and no handler further out
    // is tried.
    if (!element.button->Interactable()) return;
    // Captured before the button is told, so code run from PointerDown already finds this pointer
    // held.
    captures_.push_back({event.pointer_id, element.button, nullptr});
    outcome.pressed = element.button;
    element.button->PointerDown(event);
  } else if (element.slider != nullptr) {
    if (!element.slider->Interactable()) return;
    captures_.push_back({event.pointer_id, nullptr, element.slider});
    // The slider jumps to the pressed point at once, without waiting for a move.
    Drag(captures_.back(), event.position);
  }
}

void UiPointerRouter::Drag(const Capture& capture, glm::vec2 window_point) const {
  if (Button* button = capture.button.Get()) {
    if (button->Interactable()) button->PointerDrag({PointerEvent::Kind::Move, capture.pointer_id, window_point});
    return;
  }
  Slider* slider = capture.slider.Get();
  if (slider == nullptr || !slider->Interactable()) return;
  const int index = tree_.IndexOf(slider->Owner());
  if (index < 0) return;
  const UiRect area = tree_.Elements()[static_cast<std::size_t>(index)].placement.WindowRect();
  if (area.Width() <= 0.0f) return;
  // On an area from x 100 to 300, a pointer at 150 gives 0.25. A pointer dragged past an end gives
  // a value below 0 or above 1 here.
  slider->SetNormalizedValue((window_point.x - area.min.x) / area.Width());
}

void UiPointerRouter::Release(std::size_t capture_index, glm::vec2 window_point, PointerOutcome& outcome) {
  // Copied because the erase destroys the stored capture. Erasing before any listener runs means
  // the pointer already counts as free when they do.
  const Capture capture = captures_[capture_index];
  captures_.erase(captures_.begin() + static_cast<std::ptrdiff_t>(capture_index));
  // The release point sets the slider's final value, even if no move event reported it.
  if (capture.slider) Drag(capture, window_point);
  Button* button = capture.button.Get();
  if (button == nullptr) return;
  outcome.released = button;
  button->PointerUp({PointerEvent::Kind::Up, capture.pointer_id, window_point});
  // The up listeners may have destroyed the button or changed the tree; look again.
  button = capture.button.Get();
  if (button == nullptr || !button->Interactable()) return;
  // A click needs the release to land on the same button. After sliding off it, the button hears
  // the up but is not clicked.
  const int hit = HitHandler(window_point);
  if (hit >= 0 && tree_.Elements()[static_cast<std::size_t>(hit)].button == button) {
    outcome.clicked = button;
    button->Click();
  }
}

}  // namespace fm
