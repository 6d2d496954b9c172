/*
 * Turns a frame's pointer events into one drag vector and one pinch ratio. Pointers pressed
 * outside the interface stay in pointers_ between calls, so a later Read measures a move from the
 * position stored last. Events are taken in order, and the number of pointers held at that moment
 * decides whether a move drags or pinches.
 */
#include "platform/camera/OrbitGestures.h"

namespace fm {
namespace {

// Fingers closer than this give no steady ratio.
constexpr float kMinPinchSpan = 4.0f;

}  // namespace

OrbitGesture OrbitGestures::Read(const std::vector<PointerEvent>& events,
                                 const std::function<bool(glm::vec2)>& over_interface) {
  OrbitGesture gesture;
  for (const PointerEvent& event : events) {
    const int index = Find(event.pointer_id);
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        if (index >= 0) pointers_.erase(pointers_.begin() + index);  // its release was lost
        if (!over_interface || !over_interface(event.position)) pointers_.push_back({event.pointer_id, event.position});
        break;
      case PointerEvent::Kind::Move:
        if (index >= 0) Move(static_cast<std::size_t>(index), event.position, gesture);
        break;
      case PointerEvent::Kind::Up:
        if (index >= 0) {
          // The release can carry a last stretch of movement, so it is counted before the pointer
          // is dropped.
          Move(static_cast<std::size_t>(index), event.position, gesture);
          pointers_.erase(pointers_.begin() + index);
        }
        break;
    }
  }
  return gesture;
}

void OrbitGestures::Move(std::size_t index, glm::vec2 position, OrbitGesture& gesture) {
  Pointer& pointer = pointers_[index];
  if (pointers_.size() == 1) {
    gesture.drag += position - pointer.position;
  } else if (index < 2) {
    // The first two fingers pinch; a third only rests on the screen.
    const glm::vec2 other = pointers_[1 - index].position;
    const float before = glm::distance(pointer.position, other);
    const float after = glm::distance(position, other);
    // Ratios multiply over the frame: 100 to 110 pixels and then 110 to 121 gives 1.1 * 1.1 =
    // 1.21, the same as 121 / 100.
    if (before >= kMinPinchSpan && after >= kMinPinchSpan) gesture.pinch *= after / before;
  }
  pointer.position = position;
}

int OrbitGestures::Find(std::int64_t id) const {
  for (std::size_t i = 0; i < pointers_.size(); ++i) {
    if (pointers_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace fm
