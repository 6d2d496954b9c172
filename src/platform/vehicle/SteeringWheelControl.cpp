/*
 * Turns pointer events from a Button on the same object into a wheel angle, reported as steering
 * between -1 and 1. A press records the pointer and its grip angle, drags add the change since the
 * last event, and after release OnFrame runs the angle back to zero. ShowAngle draws the result.
 * Pointer angles are measured around `centre_`, so that has to be read after layout. The wheel
 * enabled last is shared through a static pointer.
 */
#include "platform/vehicle/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiModule.h"

namespace fm {

namespace {

constexpr float kDefaultMaxAngle = 450.0f;
const glm::vec3 kScreenAxis{0.0f, 0.0f, 1.0f};

SteeringWheelControl*& CurrentWheel() {
  static SteeringWheelControl* wheel = nullptr;
  return wheel;
}

}  // namespace

SteeringWheelControl* SteeringWheelControl::Current() { return CurrentWheel(); }

void SteeringWheelControl::OnCreated() {
  Button* button = Owner().GetComponent<Button>();
  if (button == nullptr) button = &Owner().AddComponent<Button>();
  button_ = Ref<Button>(button);
  // The button may outlive this component; the listeners then find it gone.
  const Ref<SteeringWheelControl> self(this);
  button->AddPointerDownListener([self] {
    if (SteeringWheelControl* wheel = self.Get()) wheel->Pressed();
  });
  button->AddPointerDragListener([self](const PointerEvent& event) {
    if (SteeringWheelControl* wheel = self.Get()) wheel->Dragged(event);
  });
  button->AddPointerUpListener([self] {
    if (SteeringWheelControl* wheel = self.Get()) wheel->Released();
  });
}

void SteeringWheelControl::OnEnabled() { CurrentWheel() = this; }

void SteeringWheelControl::OnFirstFrame() { Init(); }

void SteeringWheelControl::OnDisabled() {
  // Another wheel may have been enabled since and taken the slot; it must keep it.
  if (CurrentWheel() == this) CurrentWheel() = nullptr;
  pressed_ = false;
  has_grip_ = false;
  angle_ = 0.0f;
  ShowAngle();
}

void SteeringWheelControl::Init() {
  // Negated so that NaN is caught as well as zero and negative values.
  if (!(max_angle > 0.0f)) {
    Log::Warning("steering wheel ", Owner().Path(), ": max angle ", max_angle, " taken as ", kDefaultMaxAngle);
    max_angle = kDefaultMaxAngle;
  }
  pressed_ = false;
  has_grip_ = false;
  angle_ = 0.0f;
  ReadPosition();
  ShowAngle();
}

void SteeringWheelControl::ReadPosition() {
  // The game moves the wheel and asks at once, before the frame's layout has placed it.
  if (UiModule* ui = UiModule::Current()) ui->LayoutNow();
  ReadCentre();
}

void SteeringWheelControl::ReadCentre() {
  const RectTransform* rect = Owner().GetComponent<RectTransform>();
  if (rect == nullptr) {
    Log::Warning("steering wheel ", Owner().Path(), " has no rect transform to turn around");
    return;
  }
  centre_ = rect->WindowRect().Center();
}

// Checked again here because `max_angle` is public and may change after Init; Input divides by
// this.
float SteeringWheelControl::Limit() const { return max_angle > 0.0f ? max_angle : kDefaultMaxAngle; }

// 225 degrees of a 450 limit gives 0.5.
float SteeringWheelControl::Input() const { return std::clamp(angle_ / Limit(), -1.0f, 1.0f); }

void SteeringWheelControl::OnFrame() {
  if (pressed_ || angle_ == 0.0f) return;
  const float step = std::max(return_speed, 0.0f) * GetEngine().GetTime().DeltaTime();
  // Stops at zero instead of swinging past it: at 900 degrees per second a 0.02 s frame steps 18,
  // so an angle of 10 ends at 0.
  angle_ = angle_ > 0.0f ? std::max(angle_ - step, 0.0f) : std::min(angle_ + step, 0.0f);
  ShowAngle();
}

bool SteeringWheelControl::PointerAngle(glm::vec2 window_point, float& degrees) const {
  const glm::vec2 offset = window_point - centre_;
  // Also keeps atan2 away from a zero offset, which has no direction.
  if (glm::length(offset) <= std::max(dead_radius, 0.0f)) return false;
  // Window y grows downwards, so the angle grows clockwise as seen on screen.
  degrees = glm::degrees(std::atan2(offset.y, offset.x));
  return true;
}

void SteeringWheelControl::Pressed() {
  const Button* button = button_.Get();
  if (button == nullptr || pressed_) return;  // a second finger on the wheel is ignored
  // The rect is laid out afresh before each press, so a move the game did not report counts too.
  ReadCentre();
  const PointerEvent& event = button->LastPointerEvent();
  pressed_ = true;
  pointer_id_ = event.pointer_id;
  // A press in the dead zone still holds the wheel, but turns nothing until a drag leaves the
  // zone.
  has_grip_ = PointerAngle(event.position, grip_angle_);
}

void SteeringWheelControl::Dragged(const PointerEvent& event) {
  if (!pressed_ || event.pointer_id != pointer_id_) return;
  float degrees = 0.0f;
  if (!PointerAngle(event.position, degrees)) {
    // Dropping the grip means the first point outside the zone just sets a new one. Otherwise a
    // finger crossing the centre would add about half a turn at once.
    has_grip_ = false;
    return;
  }
  if (has_grip_) {
    // Takes the short way over the seam of atan2: from 179 to -179 the difference is -358, which
    // becomes +2. Summing such steps lets the angle grow beyond one turn.
    const float turned = std::remainder(degrees - grip_angle_, 360.0f);
    const float limit = Limit();
    angle_ = std::clamp(angle_ + turned, -limit, limit);
    ShowAngle();
  }
  // Follows the finger even while the angle is held at the limit, so turning back takes effect at
  // once.
  grip_angle_ = degrees;
  has_grip_ = true;
}

void SteeringWheelControl::Released() {
  const Button* button = button_.Get();
  // Lifting a different finger must not let go of the wheel.
  if (button == nullptr || !pressed_ || button->LastPointerEvent().pointer_id != pointer_id_) return;
  pressed_ = false;
  has_grip_ = false;
}

void SteeringWheelControl::ShowAngle() {
  GameObject* image = wheel_image.Get();
  if (image == nullptr) image = &Owner();
  // Negated because a positive turn about +z is anticlockwise on screen, while `angle_` grows
  // clockwise.
  image->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(-angle_), kScreenAxis));
}

}  // namespace fm
