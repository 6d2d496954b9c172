#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// A press, drag or release of the mouse or of one finger, in window pixels (origin top left).
struct PointerEvent {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  /// 0 for the mouse; each touch finger has its own id for as long as it touches.
  std::int64_t pointer_id = 0;
  glm::vec2 position{0.0f};
};

/// The pointer events of the current frame, in the order they happened. Input fills it at the
/// start of the frame; the interface consumes it during layout and hit testing. Tests may push
/// events directly.
struct PointerEvents {
  std::vector<PointerEvent> events;
};

}  // namespace fm
