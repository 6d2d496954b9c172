/*
 * Switches the steering method, the screen side of the controls and the vehicle's top speed during
 * a drive. A choice is written to its preference first, and the layout code then reads the
 * preferences back instead of taking arguments, so a new caller must store before it asks for a
 * layout. SetControlBtnsPositions picks one of four fixed tables by side and by whether tilt
 * steering is really active, and applies it to the pedals, arrows and wheel.
 */
#include <optional>
#include <string>

#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/settings/DriveSettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ChoiceMarks.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {

namespace {

/// Where one control goes; an empty pivot or position leaves that part as it is.
struct Place {
  // In the tables x is 0 for the left side and 1 for the right, with offsets pointing inwards:
  // positive from the left, negative from the right.
  glm::vec2 anchor;
  std::optional<glm::vec2> pivot;
  std::optional<glm::vec2> at;
};

// The tables fill these fields by position, so reordering them would silently send controls to
// each other's places.
struct Layout {
  Place gas, handbrake, left_arrow, right_arrow, steering;
};

// The steering controls sit on the "ControlSide" side, the pedals on the other.
const Layout kRightArrowsOrWheel{
    {{0, 0}, {{0, 0}}, {{50, 25}}},     {{0, 0}, {{0, 0}}, {{255, 25}}},         {{1, 0}, {{1, 0}}, {{-275, 25}}},
    {{1, 0}, {{1, 0}}, {{-50, 25}}},    {{1, 0}, {{0.5f, 0.5f}}, {{-335, 250}}},
};
// With tilt the steering side is free, so the handbrake moves there, away from the gas. The arrows
// and wheel get an anchor but keep their old pivot and offset.
const Layout kRightTilt{
    {{0, 0}, {{0, 0}}, {{25, 25}}}, {{1, 0}, {{1, 0}}, {{-25, 25}}}, {{1, 0}, {}, {}}, {{1, 0}, {}, {}}, {{1, 0}, {}, {}},
};
// Mirrors the right-hand table, except that the arrows trade offsets (50 and 275 against -275 and
// -50), which keeps the left arrow to the left of the right one.
const Layout kLeftArrowsOrWheel{
    {{1, 0}, {{1, 0}}, {{-50, 25}}},    {{1, 0}, {{1, 0}}, {{-255, 25}}},        {{0, 0}, {{0, 0}}, {{50, 25}}},
    {{0, 0}, {{0, 0}}, {{275, 25}}},    {{0, 0}, {{0.5f, 0.5f}}, {{335, 250}}},
};
const Layout kLeftTilt{
    {{1, 0}, {{1, 0}}, {{-50, 25}}}, {{0, 0}, {{0, 0}}, {{50, 25}}}, {{0, 0}, {}, {}}, {{0, 0}, {}, {}}, {{0, 0}, {}, {}},
};

void Apply(const Ref<RectTransform>& control, const Place& place) {
  RectTransform* rect = control.Get();
  if (rect == nullptr) return;
  rect->SetAnchor(place.anchor);
  if (place.pivot) rect->pivot = *place.pivot;
  if (place.at) rect->anchored_position = *place.at;
}

// A missing background, option or image leaves the colours as they are. Alpha is forced to 1.
void ColourOption(GameObject* background, const char* name, const glm::vec3& colour) {
  if (background == nullptr) return;
  GameObject* option = background->FindChild(name);
  if (option == nullptr) return;
  if (auto* image = option->GetComponent<Image>()) image->color = glm::vec4(colour, 1.0f);
}

}  // namespace

// An unknown name changes neither the marks nor the stored choice; it still clicks and lays the
// controls out again from the preferences.
void PlayController::SetVehicleControl(std::string_view control) {
  PlayClick();
  if (control == "Arrows") {
    SetControlBtns(true, false, false);
    VehicleKitSettings::SetControllerType(MobileController::TouchScreen);
  } else if (control == "Steering") {
    SetControlBtns(false, true, false);
    VehicleKitSettings::SetControllerType(MobileController::SteeringWheel);
  } else if (control == "Tilt") {
    SetControlBtns(false, false, true);
    // KindFor may settle on something other than Gyro, which is why the layout checks the
    // controller type as well as the stored "Tilt".
    VehicleKitSettings::SetControllerType(drive_settings::KindFor("Tilt"));
    if (drive_settings::TakeNoSensorNotice()) SayNoMotionSensor();
  }
  // Has to come before the layout call below, which reads this preference.
  if (control == "Arrows" || control == "Steering" || control == "Tilt") pref::SteeringControl.Set(control);
  SetControlBtnsPositions();
}

void PlayController::SetControlBtns(bool arrows, bool steering, bool tilt) {
  MarkChosen(ArrowsBtn, arrows);
  MarkChosen(SteeringBtn, steering);
  MarkChosen(TiltBtn, tilt);
}

// Side 1 is left and 2 is right, wrapping at both ends: 2 plus 1 gives 3 and becomes 1, while 1
// minus 1 gives 0 and becomes 2.
void PlayController::ChangeControlSide(int LeftOrRight) {
  PlayClick();
  CurrentControlSide += LeftOrRight;
  if (CurrentControlSide <= 0) CurrentControlSide = 2;
  if (CurrentControlSide >= 3) CurrentControlSide = 1;
  const bool left = CurrentControlSide == 1;
  pref::ControlSide.Set(left ? "Left" : "Right");
  if (Text* text = ControlSideText.Get()) text->SetText(left ? "LEFT" : "RIGHT");
  ColourOption(ControlSideBg.Get(), "Option (1)", left ? kRed : kWhite);
  ColourOption(ControlSideBg.Get(), "Option (2)", left ? kWhite : kRed);
  SetControlSides();
  SetControlBtnsPositions();
}

void PlayController::SetControlSides() {
  const bool left = pref::ControlSide.Is("Left");
  ShowSide(ArrowsSidesHolder, left);
  ShowSide(SteeringSidesHolder, left);
  ShowSide(TiltSidesHolder, left);
}

void PlayController::SetControlBtnsPositions() {
  const std::string side = pref::ControlSide.Get();
  // An unset or unknown side keeps the present placement, whereas SetControlSides treats anything
  // but "Left" as right.
  if (side != "Left" && side != "Right") return;
  // A "Tilt" choice without a sensor steers by the arrows and is laid out for them.
  const bool tilt = pref::SteeringControl.Is("Tilt") && VehicleKitSettings::ControllerType() == MobileController::Gyro;
  const Layout& layout = side == "Right" ? (tilt ? kRightTilt : kRightArrowsOrWheel) : (tilt ? kLeftTilt : kLeftArrowsOrWheel);
  Apply(Gas, layout.gas);
  Apply(Handbrake, layout.handbrake);
  Apply(LeftArrow, layout.left_arrow);
  Apply(RightArrow, layout.right_arrow);
  Apply(Steering, layout.steering);
  // Comes after Steering has been moved, so the wheel control reads the new position and not the
  // old one.
  if (!tilt && pref::SteeringControl.Is("Steering")) {
    if (SteeringWheelControl* wheel = steeringWheelController.Get()) wheel->ReadPosition();
  }
}

void PlayController::SayNoMotionSensor() {
  ShowFuelMessage(drive_settings::kNoMotionSensorText);
  StopRoutine("FuelRefilledOrNotCo");
  StartRoutine(FuelRefilledOrNotCo(), "FuelRefilledOrNotCo");
}

// A step outside 0 to kMaxSpeedSteps, or a missing vehicle, changes nothing but still refreshes
// the label. The step and max_speed move together, so the limit stays in line with the step count.
void PlayController::ChangeTruckSpeed(int value) {
  PlayClick();
  TractorController* vehicle = Vehicle();
  const int step = MaxSpeedStep + value;
  if (vehicle != nullptr && step >= 0 && step <= kMaxSpeedSteps) {
    MaxSpeedStep = step;
    vehicle->max_speed += kKmhPerSpeedStep * static_cast<float>(value);
  }
  ShowMaxSpeed();
}

}  // namespace fm
