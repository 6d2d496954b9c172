#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/PointerEvent.h"

namespace fm {

/// What the pointers did to an orbiting view in one frame.
struct OrbitGesture {
  /// Window pixels one pointer was dragged by (y grows downwards).
  glm::vec2 drag{0.0f};
  /// How many times wider two fingers are apart than at the start of the frame; 1 without a pinch.
  float pinch = 1.0f;
};

/// Follows the mouse and the fingers from press to release: one pointer drags, two pinch. A press
/// that lands on the interface (a button, a panel that takes presses) is left to it, with every
/// move of that pointer until it is lifted.
class OrbitGestures {
 public:
  /// `over_interface` tells whether a press at a window point is the interface's.
  OrbitGesture Read(const std::vector<PointerEvent>& events, const std::function<bool(glm::vec2)>& over_interface);
  /// Forgets every pointer (the view was hidden while they were down).
  void Reset() { pointers_.clear(); }
  std::size_t PointersDown() const { return pointers_.size(); }

 private:
  struct Pointer {
    std::int64_t id = 0;
    glm::vec2 position{0.0f};
  };

  void Move(std::size_t index, glm::vec2 position, OrbitGesture& gesture);
  int Find(std::int64_t id) const;

  std::vector<Pointer> pointers_;  // pressed outside the interface, in the order they came down
};

}  // namespace fm
