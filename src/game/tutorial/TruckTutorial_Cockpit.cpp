/*
 * Carries out the tutorial's cockpit controls: horn, lights, mirrors, indicators, gears, views,
 * speed limit, hand brake and seat belt. Most presses enter through OnBtnClick, which maps a
 * button name to a private method; the speed arrows and the hand brake have entries of their own.
 * The light, mirror, camera and speed-step states live in the tutorial object, while gear,
 * indicator and speed limit are written to the vehicle. The hand brake works over many frames
 * through a named routine that its release must stop.
 */
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "game/drive/SeatBeltReminder.h"
#include "game/drive/TractorController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/vehicle/VehicleCamera.h"

namespace fm {

namespace {

// Stops a sound still playing before changing the clip, so the new one is heard from its start.
void PlayOn(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip) {
  AudioSource* s = source.Get();
  if (s == nullptr) return;
  if (s->IsPlaying()) s->Stop();
  s->clip = clip;
  s->Play();
}

void Colour(const Ref<Text>& text, const glm::vec3& colour, float alpha) {
  if (Text* t = text.Get()) t->color = glm::vec4(colour, alpha);
}

// Finds the reversing beeper on the label's own object; null when the label is unset or carries no
// audio source.
AudioSource* BeeperOf(const Ref<Text>& label) {
  Text* text = label.Get();
  return text != nullptr ? text->Owner().GetComponent<AudioSource>() : nullptr;
}

}  // namespace

// Looks the name up in a table built on the first call and shared by all later ones, which is why
// each action is handed the tutorial instead of capturing it. The first exact match runs, and an
// unknown name falls through without effect.
void TruckTutorial::OnBtnClick(std::string_view btnname) {
  using Action = std::function<void(TruckTutorial&)>;
  // Names exactly as the scene's buttons send them; the drive's job, fuel, pause and map
  // buttons are not here.
  static const std::pair<std::string_view, Action> kButtons[] = {
      {"Horn", [](TruckTutorial& t) { t.PlayHorn(); }},
      {"Weather", [](TruckTutorial& t) { t.PlayWeather(); }},
      {"Light", [](TruckTutorial& t) {
         PlayClick();
         t.LightCycle();
       }},
      {"HazardLight", [](TruckTutorial& t) {
         PlayClick();
         t.SetIndicators(static_cast<int>(IndicatorState::All));
       }},
      {"LeftIndicator", [](TruckTutorial& t) {
         PlayClick();
         t.SetIndicators(static_cast<int>(IndicatorState::Left));
       }},
      {"RightIndicator", [](TruckTutorial& t) {
         PlayClick();
         t.SetIndicators(static_cast<int>(IndicatorState::Right));
       }},
      {"SideMirrors", [](TruckTutorial& t) {
         PlayClick();
         t.MirrorCycle();
       }},
      {"EngineStartOrStop",
       [](TruckTutorial& t) {
         PlayClick();
         if (TractorController* vehicle = t.Vehicle()) vehicle->KillOrStartEngine();
       }},
      {"SeatBelt", [](TruckTutorial& t) { t.FastenSeatBelt(); }},
      {"Drive", [](TruckTutorial& t) {
         PlayClick();
         t.DriveGear();
       }},
      {"Reverse", [](TruckTutorial& t) {
         PlayClick();
         t.ReverseGear();
       }},
      {"Camera", [](TruckTutorial& t) {
         PlayClick();
         t.CameraCycle();
       }},
      {"SpeedChangeHolder", [](TruckTutorial& t) {
         PlayClick();
         t.ToggleSpeedChangeHolder();
       }},
      {"LoadingHome", [](TruckTutorial& t) { t.EndWalkthrough(); }},
      {"LetsGo", [](TruckTutorial& t) { t.Leave(); }},
  };
  for (const auto& [name, action] : kButtons) {
    if (name == btnname) {
      action(*this);
      return;
    }
  }
}

void TruckTutorial::PlayHorn() {
  AudioSource* source = HornAudioSource.Get();
  // An empty clip list has to leave here, since the random pick below would have no valid index.
  if (source == nullptr || HornClips.empty()) return;
  source->clip = HornClips[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(HornClips.size())))];
  if (!source->IsPlaying()) source->Play();
}

void TruckTutorial::PlayWeather() {
  if (AudioSource* source = WeatherAudioSource.Get()) {
    source->clip = WeatherMale;
    if (!source->IsPlaying()) source->Play();
  }
  // The pop-up follows two seconds after the press, even when there is no audio source to play the
  // report.
  Invoke("WeatherPopUpF", 2.0f, [this] { WeatherPopUpF(); });
}

void TruckTutorial::WeatherPopUpF() { SetShown(WeatherPopUp, true); }

void TruckTutorial::LightCycle() {
  // Only the button's icons: the tutorial teaches the button, the lamps stay as they are.
  if (LightState == "Off") {
    LightState = "LowBeam";
  } else if (LightState == "LowBeam") {
    LightState = "HighBeam";
  } else {
    LightState = "Off";
  }
  // All three icons are set from the one state, so exactly one is asked to show whatever was
  // visible before.
  SetShown(LightOff, LightState == "Off");
  SetShown(LightLowBeam, LightState == "LowBeam");
  SetShown(LightHighBeam, LightState == "HighBeam");
}

// Steps Off, Left, Right, Both and back to Off. The left mirror shows in Left and Both, the right
// one in Right and Both.
void TruckTutorial::MirrorCycle() {
  if (SideMirrorState == "Off") {
    SideMirrorState = "Left";
  } else if (SideMirrorState == "Left") {
    SideMirrorState = "Right";
  } else if (SideMirrorState == "Right") {
    SideMirrorState = "Both";
  } else {
    SideMirrorState = "Off";
  }
  SetShown(SideMirrorLeft, SideMirrorState == "Left" || SideMirrorState == "Both");
  SetShown(SideMirrorRight, SideMirrorState == "Right" || SideMirrorState == "Both");
}

void TruckTutorial::SetIndicators(int state) {
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  const auto wanted = static_cast<IndicatorState>(state);
  // Pressing the active indicator again turns it off, and pressing another replaces it: Left then
  // Left gives Off, Left then All gives All.
  vehicle->indicator_state = vehicle->indicator_state == wanted ? IndicatorState::Off : wanted;
}

void TruckTutorial::DriveGear() {
  const float alpha = InterfaceAlpha();
  Colour(DriveText, kRed, alpha);
  Colour(ReverseText, kWhite, alpha);
  if (TractorController* vehicle = Vehicle()) {
    // The reverse permission and the direction change together, here and in ReverseGear, so the
    // vehicle is not left with one gear's flag and the other's direction.
    vehicle->can_go_reverse_now = false;
    vehicle->direction = 1;
  }
  if (AudioSource* beeper = BeeperOf(ReverseText)) beeper->Stop();
}

void TruckTutorial::ReverseGear() {
  const float alpha = InterfaceAlpha();
  Colour(DriveText, kWhite, alpha);
  Colour(ReverseText, kRed, alpha);
  if (AudioSource* beeper = BeeperOf(ReverseText)) beeper->Play();
  if (TractorController* vehicle = Vehicle()) {
    vehicle->can_go_reverse_now = true;
    vehicle->direction = -1;
  }
}

// CameraNumber still names the view being left while the switch runs, so case 1 sets up view 2 and
// the default case, reached from view 7, returns to the chase view.
void TruckTutorial::CameraCycle() {
  VehicleCamera* camera = PlayerCamera();
  auto mode = [this, camera](VehicleCameraMode m) {
    if (camera != nullptr) camera->mode = m;
    SetNearClip();
  };
  switch (CameraNumber) {
    case 1:
      // Hides the hint at once when the chase view is left, without waiting for its fade to end.
      if (Image* icon = Camera360.Get()) icon->Owner().Hide();
      mode(VehicleCameraMode::Cockpit);
      break;
    case 2:
      // Views 3 to 7 share the wheel mode. It is set once here, and the cases below only move the
      // point that the camera follows.
      mode(VehicleCameraMode::Wheel);
      FixedCamera(3);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      FixedCamera(CameraNumber + 1);
      break;
    default:
      mode(VehicleCameraMode::Chase);
      ShowCamera360Fading();
      break;
  }
  // Advanced after the switch has used the old value: 1 becomes 2 and shows "2/7", 7 becomes 1 and
  // shows "1/7".
  CameraNumber = CameraNumber >= kCameraViews ? 1 : CameraNumber + 1;
  if (Text* text = CameraNumberText.Get()) text->SetText(std::to_string(CameraNumber) + "/7");
}

void TruckTutorial::FixedCamera(int number) {
  const Ref<GameObject>* placements[] = {&OldWheelcamPos, &FrontCameraPosition, &RightSideCameraPoition,
                                         &LeftSideCameraPosition, &TopCameraPosition};
  // Keeps the index inside the five placements: view 3 reads entry 0 and view 7 reads entry 4.
  if (number < 3 || number > 7) return;
  GameObject* from = placements[number - 3]->Get();
  GameObject* point = WheelCameraPosition.Get();
  if (from == nullptr || point == nullptr) return;
  // Position and rotation are copied as local values, so the point is placed relative to its own
  // parent.
  point->GetTransform().SetLocalPosition(from->GetTransform().LocalPosition());
  point->GetTransform().SetLocalRotation(from->GetTransform().LocalRotation());
}

void TruckTutorial::ShowCamera360Fading() {
  Image* icon = Camera360.Get();
  if (icon == nullptr) return;
  icon->Owner().Show();
  // An earlier fade leaves the icon at alpha 0, so it is made opaque again before the new
  // three-second fade.
  icon->color = glm::vec4(1.0f);
  // The callback runs seconds later and holds a Ref instead of a bare pointer, so a tutorial
  // destroyed in between is noticed and skipped.
  UiTweens::FadeAlphaTo(*icon, 0.0f, 3.0f).OnComplete([self = Ref<TruckTutorial>(this)] {
    if (TruckTutorial* tutorial = self.Get()) tutorial->OffCamera360icon();
  });
  // Captions have colours of their own that the icon's fade does not touch, so each gets the same
  // reset and fade.
  for (Text* caption : icon->Owner().GetComponentsInChildren<Text>()) {
    caption->color.a = 1.0f;
    UiTweens::FadeAlphaTo(*caption, 0.0f, 3.0f);
  }
}

void TruckTutorial::OffCamera360icon() {
  if (Image* icon = Camera360.Get()) icon->Owner().Hide();
}

void TruckTutorial::ShowMaxSpeed() {
  TractorController* vehicle = Vehicle();
  Text* text = TruckMaxSpeedText.Get();
  if (vehicle == nullptr || text == nullptr) return;
  // Rounds to the nearest whole number instead of cutting off, so 39.6 shows as 40.
  text->SetText(std::to_string(static_cast<int>(std::lround(vehicle->max_speed))) + "\nKm/h");
}

void TruckTutorial::ToggleSpeedChangeHolder() {
  ShowMaxSpeed();
  GameObject* holder = SpeedChangeHolder.Get();
  if (holder == nullptr) return;
  // Reads the open state from the holder itself, so there is no separate flag to keep in step. The
  // icon and label are grey while it is open and white when closed.
  const bool open = !holder->ActiveSelf();
  holder->SetActive(open);
  const glm::vec4 colour = open ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
  if (Image* icon = SpeedIcon.Get()) icon->color = colour;
  if (Text* label = SpeedText.Get()) label->color = colour;
}

void TruckTutorial::ChangeTruckSpeed(int value) {
  PlayClick();
  const int step = MaxSpeedStep + value;
  // Allows steps 0 to 5, so the arrows raise the limit by at most 50 km/h and never take it below
  // where it began. At step 2 a press of +1 gives step 3 and adds 10; at step 5 it would give 6
  // and changes nothing.
  if (step >= 0 && step <= kMaxSpeedSteps) {
    MaxSpeedStep = step;
    if (TractorController* vehicle = Vehicle()) vehicle->max_speed += kKmhPerSpeedStep * static_cast<float>(value);
  }
  ShowMaxSpeed();
}

void TruckTutorial::OnHandBrakeDown() {
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  if (vehicle->Speed() >= 2.0f) PlayOn(TruckBrakeAudioSource, HandBrakeClip);
  // A ramp still running is stopped first; two at once would write different damping values in
  // turn.
  StopRoutine("ApplyBreakCo");
  StartRoutine(ApplyBreakCo(), "ApplyBreakCo");
}

Routine TruckTutorial::ApplyBreakCo() {
  // A gentle ramp, one small step a frame, so a learner feels the brake take hold.
  float a = kFreeDamping;
  // With the default step of 0.011 the damping climbs from 0.05 to just over 1 in about 87 steps.
  // It then stays there until OnHandBrakeUp resets it. The step must be above zero for the loop to
  // end.
  while (a < 1.0f) {
    a += dragvalue;
    // The vehicle and its body are looked up at every step, because either may be gone after a
    // wait.
    if (TractorController* vehicle = Vehicle(); vehicle && vehicle->RigidOrNull()) vehicle->Rigid().SetLinearDamping(a);
    co_await WaitGameSeconds{0.0001};
  }
}

void TruckTutorial::OnHandBrakeUp() {
  // The ramp has to stop before the damping is reset, or its next step would put the brake back
  // on.
  StopRoutine("ApplyBreakCo");
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  if (vehicle->RigidOrNull() != nullptr) vehicle->Rigid().SetLinearDamping(kFreeDamping);
  PlayOn(TruckBrakeAudioSource, HandBrakePressureClip);
}

// Gathers the belt's icon, sounds and flags into a SeatBeltReminder built anew for each call; the
// four methods below leave the belt's rules to it.
SeatBeltReminder TruckTutorial::SeatBelt() {
  return {*this, SeatbeltImage, SeatBeltAudioSource, SeatBeltWarning, SeatBeltFastened, IsSeatBeltFastened,
          IsCheckingSeatBelt};
}

void TruckTutorial::CheckSeatBelt(float speed) { SeatBelt().Check(speed); }
void TruckTutorial::StartSeatBeltWarning() { SeatBelt().StartWarning(); }
void TruckTutorial::StopSeatBeltWarning() { SeatBelt().StopWarning(); }
void TruckTutorial::FastenSeatBelt() { SeatBelt().Fasten(); }

}  // namespace fm
