#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/input/PointerEvent.h"

namespace fm {

class Button;
class Slider;
class UiTree;

/// What one pointer event did to buttons.
struct PointerOutcome {
  Button* pressed = nullptr;
  Button* released = nullptr;
  Button* clicked = nullptr;
};

/// Sends presses, drags and releases to the top-most element under each pointer. A press lands
/// on the front-most graphic that takes presses and goes to the nearest button or slider at or
/// above it; a graphic without one blocks it. Each pointer keeps what it pressed until released.
class UiPointerRouter {
 public:
  explicit UiPointerRouter(const UiTree& tree);

  /// The tree must be laid out.
  PointerOutcome Handle(const PointerEvent& event);
  /// The element of the front-most press-taking graphic at this window point, or -1.
  int HitGraphic(glm::vec2 window_point) const;
  /// The element whose button or slider a press here reaches, or -1 when none does.
  int HitHandler(glm::vec2 window_point) const;
  /// Forgets held presses without releasing them (their elements are gone).
  void Reset() { captures_.clear(); }

 private:
  struct Capture {
    std::int64_t pointer_id = 0;
    Ref<Button> button;
    Ref<Slider> slider;
  };

  void Press(const PointerEvent& event, PointerOutcome& outcome);
  void Drag(const Capture& capture, glm::vec2 window_point) const;
  void Release(std::size_t capture_index, glm::vec2 window_point, PointerOutcome& outcome);
  int FindCapture(std::int64_t pointer_id) const;

  const UiTree& tree_;
  std::vector<Capture> captures_;
};

}  // namespace fm
