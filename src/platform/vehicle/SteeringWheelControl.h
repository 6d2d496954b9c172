#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEvent.h"

namespace fm {

class Button;
class GameObject;

/// The on-screen steering wheel: a finger turns it around its centre, up to `max_angle` either
/// way, and it springs back to the centre once let go. Needs a RectTransform and a graphic that
/// takes presses on its object; adds the Button it listens on when there is none.
class SteeringWheelControl final : public Component {
 public:
  /// Full lock either way, degrees of wheel turn (more than a turn, like a tractor's wheel).
  float max_angle = 450.0f;
  /// How fast the released wheel turns back to the centre, degrees per second.
  float return_speed = 900.0f;
  /// Presses this close to the centre turn nothing: the angle there jumps with every pixel.
  float dead_radius = 8.0f;
  /// Turned with the wheel (about its z axis, clockwise on screen for a right turn); this
  /// object when empty.
  Ref<GameObject> wheel_image;

  /// Back to the centre and released; reads where the wheel sits.
  void Init();
  /// Re-reads the wheel's centre after the layout moved it (the control side changed).
  void ReadPosition();
  /// -1 full left .. 1 full right.
  float Input() const;
  /// Degrees from the centre, clockwise positive.
  float Angle() const { return angle_; }
  bool IsPressed() const { return pressed_; }
  /// The wheel's centre in window pixels as last read.
  glm::vec2 Centre() const { return centre_; }

  /// The enabled wheel the mobile inputs read, or null.
  static SteeringWheelControl* Current();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Pressed();
  void Dragged(const PointerEvent& event);
  void Released();
  void ReadCentre();
  /// Degrees clockwise on screen from the right of the centre, or false in the dead zone.
  bool PointerAngle(glm::vec2 window_point, float& degrees) const;
  float Limit() const;
  void ShowAngle();

  Ref<Button> button_;
  glm::vec2 centre_{0.0f};
  float angle_ = 0.0f;
  bool pressed_ = false;
  std::int64_t pointer_id_ = 0;
  bool has_grip_ = false;  // the finger is outside the dead zone and `grip_angle_` holds
  float grip_angle_ = 0.0f;
};

}  // namespace fm
