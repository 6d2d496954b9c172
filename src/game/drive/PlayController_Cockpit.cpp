/*
 * Handles the cockpit's controls: OnBtnClick finds a button's handler by name, and the pedals call
 * their own methods. Handlers write to the active tractor, the truck or the camera, and bring the
 * panel's icons and labels into line. Lights, mirrors and camera each step through a cycle whose
 * position is kept in the controller, while the indicator state and its timer live on the tractor.
 * The blinking reverse lamp and the growing brake drag are named routines, which are stopped by
 * name before they are started again or undone.
 */
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

#include "game/drive/PlayController.h"
#include "game/drive/SeatBeltReminder.h"
#include "game/drive/TractorController.h"
#include "game/drive/TruckPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/physics/RigidBody.h"
#include "platform/system/ExternalLinks.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

// Cuts off whatever the source is playing, so a brake's release sound replaces its press sound at
// once instead of waiting for it to end.
void PlayOn(const Ref<AudioSource>& source, const std::shared_ptr<const AudioClip>& clip) {
  AudioSource* s = source.Get();
  if (s == nullptr) return;
  if (s->IsPlaying()) s->Stop();
  s->clip = clip;
  s->Play();
}

// Whole km/h as the menu's figures are; a fraction only when there is one.
std::string SpeedLabel(float kmh) {
  const float whole = std::round(kmh);
  // Float steps can leave a tiny remainder: 90.004 differs from 90 by less than 0.01 and prints as
  // "90", while 92.5 differs from its rounded value by 0.5 and prints as "92.5".
  if (std::abs(kmh - whole) < 0.01f) return std::to_string(static_cast<int>(whole));
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(kmh));
  return text;
}

VehicleCamera* PlayerCamera(Engine& engine) {
  // Prefers the active vehicle's camera and falls back to the first one in the scene; the result
  // can still be null.
  if (VehicleCamera* camera = VehicleSceneManager::ActivePlayerCamera()) return camera;
  return engine.FindFirstOfType<VehicleCamera>();
}

}  // namespace

// The table is built at the first press and shared by later ones. Its handlers capture nothing and
// receive the controller as an argument, so the table stays valid when a restart brings a new
// controller. A new button needs an entry here with the exact name the scene sends.
void PlayController::OnBtnClick(std::string_view btnname) {
  using Action = std::function<void(PlayController&)>;
  // Names exactly as the scene's buttons send them.
  static const std::pair<std::string_view, Action> kButtons[] = {
      {"OnPause", [](PlayController& p) { p.StartRoutine(p.PauseCo(), "PauseCo"); }},
      {"OnResume", [](PlayController& p) { p.Resume(); }},
      {"Horn", [](PlayController& p) { p.PlayHorn(); }},
      {"Weather", [](PlayController& p) { p.PlayWeather(); }},
      {"Light", [](PlayController& p) {
         PlayClick();
         p.LightCycle();
       }},
      {"HazardLight", [](PlayController& p) {
         PlayClick();
         p.SetIndicators(static_cast<int>(IndicatorState::All));
       }},
      {"LeftIndicator", [](PlayController& p) {
         PlayClick();
         p.SetIndicators(static_cast<int>(IndicatorState::Left));
       }},
      {"RightIndicator", [](PlayController& p) {
         PlayClick();
         p.SetIndicators(static_cast<int>(IndicatorState::Right));
       }},
      {"SideMirrors", [](PlayController& p) {
         PlayClick();
         p.MirrorCycle();
       }},
      {"EngineStartOrStop",
       [](PlayController& p) {
         PlayClick();
         if (TractorController* vehicle = p.Vehicle()) vehicle->KillOrStartEngine();
       }},
      {"SeatBelt", [](PlayController& p) { p.FastenSeatBelt(); }},
      {"Drive",
       [](PlayController& p) {
         if (p.Vehicle() == nullptr) return;
         PlayClick();
         p.DriveGear();
       }},
      {"Reverse",
       [](PlayController& p) {
         TractorController* vehicle = p.Vehicle();
         // Refused during a gear change, and before the click sounds, so a press without effect
         // stays silent.
         if (vehicle == nullptr || vehicle->changing_gear) return;
         PlayClick();
         p.ReverseGear();
       }},
      {"Control", [](PlayController& p) {
         PlayClick();
         p.ShowControlPage(true);
       }},
      {"JobDetails", [](PlayController& p) {
         PlayClick();
         p.ShowControlPage(false);
       }},
      {"RefillFuelTank", [](PlayController& p) { p.RefillFuelTank(); }},
      {"WatchVideoAd", [](PlayController& p) { p.WatchVideoAd(); }},
      {"CloseFuelPopUp", [](PlayController& p) { p.CloseFuelPopUp(); }},
      {"Camera", [](PlayController& p) {
         PlayClick();
         p.CameraCycle();
       }},
      {"requestmorejobitems", [](PlayController& p) {
         PlayClick();
         p.OpenFeedbackMail();
       }},
      {"MiniMapBig", [](PlayController& p) {
         PlayClick();
         p.ToggleMiniMapBig();
       }},
      {"SpeedChangeHolder", [](PlayController& p) {
         PlayClick();
         p.ToggleSpeedChangeHolder();
       }},
      {"Easy", [](PlayController& p) { p.RestartWithDifficulty("Easy"); }},
      {"Tough", [](PlayController& p) { p.RestartWithDifficulty("Tough"); }},
      {"ModeSelectionPanel", [](PlayController& p) { p.ShowGameOverModeSelection(); }},
      {"JobCargoSelectionPanel", [](PlayController& p) { p.OpenJobCargoSelection(); }},
      {"LetsPlay", [](PlayController& p) { p.ConfirmJob(); }},
      {"EasyMode", [](PlayController& p) { p.ChooseDifficulty("Easy"); }},
      {"ToughMode", [](PlayController& p) { p.ChooseDifficulty("Tough"); }},
      {"Feedback", [](PlayController& p) {
         PlayClick();
         p.OpenStorePage();
       }},
  };
  for (const auto& [name, action] : kButtons) {
    if (name == btnname) {
      action(*this);
      return;
    }
  }
}

void PlayController::PlayHorn() {
  AudioSource* source = HornAudioSource.Get();
  // An empty list has to leave here, because the draw below needs at least one clip. The upper
  // bound of Range is exclusive: three clips give an index from 0 to 2.
  if (source == nullptr || HornClips.empty()) return;
  source->clip = HornClips[static_cast<std::size_t>(GetEngine().Rng().Range(0, static_cast<int>(HornClips.size())))];
  if (!source->IsPlaying()) source->Play();
}

void PlayController::PlayWeather() {
  if (AudioSource* source = WeatherAudioSource.Get()) {
    source->clip = WeatherMale;
    if (!source->IsPlaying()) source->Play();
  }
  // The pop-up follows two seconds after the press, whether or not there is a source to play the
  // clip.
  Invoke("WeatherPopUpF", 2.0f, [this] { WeatherPopUpF(); });
}

void PlayController::WeatherPopUpF() { SetShown(WeatherPopUp, true); }

void PlayController::LightCycle() {
  TractorController* vehicle = Vehicle();
  // Stands in for the lamp holders when no tractor is active, so the panel's icons and LightState
  // still go through the cycle.
  const Ref<GameObject> none;
  const Ref<GameObject>& low = vehicle ? vehicle->LowHeadLightHodler : none;
  const Ref<GameObject>& high = vehicle ? vehicle->HighHeadLightHodler : none;
  std::string next;
  if (LightState == "Off") {
    next = "LowBeam";
  } else if (LightState == "LowBeam") {
    next = "HighBeam";
  } else {
    next = "Off";
  }
  // Each icon and lamp is compared with the same new state, so turning one on turns the others
  // off: from "LowBeam" the high beam comes on and the low beam goes out.
  SetShown(LightOff, next == "Off");
  SetShown(LightLowBeam, next == "LowBeam");
  SetShown(LightHighBeam, next == "HighBeam");
  SetShown(low, next == "LowBeam");
  SetShown(high, next == "HighBeam");
  LightState = next;
}

void PlayController::MirrorCycle() {
  TruckPlayer* truck = GetEngine().FindFirstOfType<TruckPlayer>();
  // Switches the mirror on the interface and the one on the truck together, so the two stay in
  // step. Without a truck the interface still follows.
  auto set = [&](bool left, bool shown) {
    SetShown(left ? SideMirrorLeft : SideMirrorRight, shown);
    if (truck != nullptr) SetShown(left ? truck->SideMirrorLeft : truck->SideMirrorRight, shown);
  };
  // The order is "Off", "Left", "Right", "Both" and back to "Off". Each branch relies on the
  // mirrors being as the previous state left them, so a new state has to set both sides correctly
  // for the one after it.
  if (SideMirrorState == "Off") {
    set(true, true);
    SideMirrorState = "Left";
  } else if (SideMirrorState == "Left") {
    set(true, false);
    set(false, true);
    SideMirrorState = "Right";
  } else if (SideMirrorState == "Right") {
    set(true, true);
    set(false, true);
    SideMirrorState = "Both";
  } else {
    set(true, false);
    set(false, false);
    SideMirrorState = "Off";
  }
}

void PlayController::CameraCycle() {
  VehicleCamera* camera = PlayerCamera(GetEngine());
  auto mode = [camera](VehicleCameraMode m) {
    if (camera != nullptr) camera->mode = m;
  };
  // CameraNumber is the view being left, not the one being entered. A press in view 1 switches to
  // the cockpit and the label becomes "2/7"; a press in view 2 selects the wheel camera at fixed
  // position 3.
  switch (CameraNumber) {
    case 1:
      if (Image* icon = Camera360.Get()) icon->Owner().Hide();
      mode(VehicleCameraMode::Cockpit);
      break;
    case 2:
      mode(VehicleCameraMode::Wheel);
      FixedCamera(3);
      break;
    case 3:
    case 4:
    case 5:
    case 6:
      // The camera mode is left alone because view 3 already set it to Wheel; from view 3 this
      // asks for fixed position 4, and from view 6 for position 7.
      FixedCamera(CameraNumber + 1);
      break;
    default:
      mode(VehicleCameraMode::Chase);
      ShowCamera360Fading();
      break;
  }
  // View 7 wraps to 1, matching the default branch above, which returns to the chase camera.
  CameraNumber = CameraNumber >= kCameraViews ? 1 : CameraNumber + 1;
  if (Text* text = CameraNumberText.Get()) text->SetText(std::to_string(CameraNumber) + "/7");
}

void PlayController::ShowCamera360Fading() {
  Image* icon = Camera360.Get();
  if (icon == nullptr) return;
  icon->Owner().Show();
  // An earlier fade may have left the icon transparent, so it starts solid again.
  icon->color = glm::vec4(1.0f);
  // Holds a Ref instead of a bare pointer, because the drive can be gone before the three seconds
  // are over; the callback then does nothing.
  UiTweens::FadeAlphaTo(*icon, 0.0f, 3.0f).OnComplete([self = Ref<PlayController>(this)] {
    if (PlayController* drive = self.Get()) drive->OffCamera360icon();
  });
  // Its caption would otherwise stay solid on an icon that has faded away.
  for (Text* caption : icon->Owner().GetComponentsInChildren<Text>()) {
    caption->color.a = 1.0f;
    UiTweens::FadeAlphaTo(*caption, 0.0f, 3.0f);
  }
}

void PlayController::OffCamera360icon() {
  if (Image* icon = Camera360.Get()) icon->Owner().Hide();
}

void PlayController::FixedCamera(int number) {
  if (TruckPlayer* truck = GetEngine().FindFirstOfType<TruckPlayer>()) truck->SetFixedCameraPos(number);
}

void PlayController::SetIndicators(int state) {
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  const auto wanted = static_cast<IndicatorState>(state);
  // A second press of the same button switches the indicators off, while another button takes over
  // directly: Left pressed during the hazard lights leaves Left on.
  vehicle->indicator_state = vehicle->indicator_state == wanted ? IndicatorState::Off : wanted;
}

void PlayController::UpdateIndicatorSound(TractorController& vehicle) {
  AudioSource* sound = IndicatorAudioSource.Get();
  if (vehicle.indicator_state == IndicatorState::Off) {
    // Held at zero while off, so the next switch-on begins with a full blink and its tick.
    vehicle.indicator_timer = 0.0f;
    if (sound != nullptr && sound->IsPlaying()) sound->Stop();
    return;
  }
  // One tick at the start of each blink: the lamps are lit for the first half second.
  if (sound != nullptr) {
    if (vehicle.indicator_timer >= 0.5f) {
      // The tick can start during the first 0.05 s and is cut at 0.5 s. The narrow window keeps a
      // short clip, finished after 0.2 s for example, from starting again within the same blink.
      if (sound->IsPlaying()) sound->Stop();
    } else if (!sound->IsPlaying() && vehicle.indicator_timer <= 0.05f) {
      sound->Play();
    }
  }
  // Only wraps the timer after one second; this method does not advance it.
  if (vehicle.indicator_timer >= 1.0f) vehicle.indicator_timer = 0.0f;
}

void PlayController::DriveGear() {
  const float alpha = InterfaceAlpha();
  Colour(DriveText, kRed, alpha);
  Colour(ReverseText, kWhite, alpha);
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  vehicle->semi_automatic_gear = true;
  // Reverse makes the same three assignments, with the direction as the one difference.
  vehicle->current_gear = 0;
  vehicle->direction = 1;
  if (Text* label = ReverseText.Get()) {
    if (auto* beeper = label->Owner().GetComponent<AudioSource>()) beeper->Stop();
  }
  // The blink loop has to stop before the lamp is hidden, or its next round would light the lamp
  // again in Drive.
  StopRoutine("ReverseLightCo");
  SetShown(vehicle->ReverseLightHolder, false);
}

void PlayController::ReverseGear() {
  const float alpha = InterfaceAlpha();
  Colour(DriveText, kWhite, alpha);
  Colour(ReverseText, kRed, alpha);
  if (Text* label = ReverseText.Get()) {
    if (auto* beeper = label->Owner().GetComponent<AudioSource>()) beeper->Play();
  }
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  vehicle->semi_automatic_gear = true;
  vehicle->current_gear = 0;
  vehicle->direction = -1;
  // A second press of Reverse restarts the blink instead of adding another loop beside the first.
  StopRoutine("ReverseLightCo");
  StartRoutine(ReverseLightCo(), "ReverseLightCo");
}

Routine PlayController::ReverseLightCo() {
  // Has no end of its own and runs until DriveGear or ReverseGear stops it by name. The tractor is
  // looked up again after each wait, as it may have changed or gone in the meantime. The waits
  // count game time, so the blink holds still during a pause.
  while (true) {
    if (TractorController* vehicle = Vehicle()) SetShown(vehicle->ReverseLightHolder, true);
    co_await WaitGameSeconds{0.5};
    if (TractorController* vehicle = Vehicle()) SetShown(vehicle->ReverseLightHolder, false);
    co_await WaitGameSeconds{0.5};
  }
}

void PlayController::OnGasPressedCheckIsEngineStart() {
  TractorController* vehicle = Vehicle();
  if (isEngineRunning) {
    // On an empty tank the engine only shows on: dying in the next step, or cranking to die. The
    // empty-tank pop-up does not come back by itself, so the pedal must not close it then.
    const bool empty = vehicle != nullptr && vehicle->fuel <= 0.0f;
    if (GameObject* popup = FuelPopUp.Get(); popup != nullptr && popup->ActiveSelf() && !empty) popup->Hide();
    return;
  }
  GameObject* arrow = EngineArrowIndicator.Get();
  // The arrow points to the engine button only when there is fuel to start with; with an empty
  // tank it stays hidden.
  if (vehicle != nullptr && vehicle->fuel != 0.0f && arrow != nullptr && !arrow->ActiveSelf()) arrow->Show();
}

void PlayController::OnHandBrakeDown() {
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  // Below this speed the brake works without its sound; drag and brake light do not depend on the
  // speed.
  if (vehicle->Speed() >= 2.0f) PlayOn(TruckBrakeAudioSource, HandBrakeClip);
  StopRoutine("ApplyBreakCo");
  StartRoutine(ApplyBreakCo(), "ApplyBreakCo");
  SetShown(vehicle->BrakeLightHolder, true);
}

Routine PlayController::ApplyBreakCo() {
  // The drag builds up over two steps rather than snapping the tractor to a stop.
  float a = 0.05f;
  // Starting from 0.05, the first step sets the damping to 0.55 and the second to 1.05, which ends
  // the loop. The last value stays on the body until OnHandBrakeUp resets it.
  while (a < 1.0f) {
    a += 0.5f;
    if (TractorController* vehicle = Vehicle(); vehicle && vehicle->RigidOrNull()) vehicle->Rigid().SetLinearDamping(a);
    co_await WaitGameSeconds{0.0001};
  }
}

void PlayController::OnHandBrakeUp() {
  // Stopped before the damping is reset, since a quick tap could otherwise let the second step
  // raise it to 1.05 after the pedal is released.
  StopRoutine("ApplyBreakCo");
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  if (vehicle->RigidOrNull() != nullptr) vehicle->Rigid().SetLinearDamping(0.05f);
  SetShown(vehicle->BrakeLightHolder, false);
  PlayOn(TruckBrakeAudioSource, HandBrakePressureClip);
}

SeatBeltReminder PlayController::SeatBelt() {
  // The order matters: the two clips share a type, as do the two flags, so swapping either pair
  // would still compile.
  return {*this, SeatbeltImage, SeatBeltAudioSource, SeatBeltWarning, SeatBeltFastened, IsSeatBeltFastened,
          IsCheckingSeatBelt};
}

void PlayController::StartSeatBeltWarning() { SeatBelt().StartWarning(); }
void PlayController::StopSeatBeltWarning() { SeatBelt().StopWarning(); }
void PlayController::FastenSeatBelt() { SeatBelt().Fasten(); }

void PlayController::ToggleMiniMapBig() {
  if (GameObject* map = MiniMapBig.Get()) map->SetActive(!map->ActiveSelf());
}

void PlayController::ShowMaxSpeed() {
  TractorController* vehicle = Vehicle();
  Text* text = TruckMaxSpeedText.Get();
  if (vehicle == nullptr || text == nullptr) return;
  text->SetText(SpeedLabel(vehicle->max_speed) + "\nKm/h");
}

void PlayController::ToggleSpeedChangeHolder() {
  // Refreshed on closing as well as opening, and even when there is no holder to toggle.
  ShowMaxSpeed();
  GameObject* holder = SpeedChangeHolder.Get();
  if (holder == nullptr) return;
  const bool open = !holder->ActiveSelf();
  holder->SetActive(open);
  // Grey marks the open holder and white the closed one, on the icon and its label alike.
  const glm::vec4 colour = open ? glm::vec4(0.5f, 0.5f, 0.5f, 1.0f) : glm::vec4(1.0f);
  if (Image* icon = SpeedIcon.Get()) icon->color = colour;
  if (Text* label = SpeedText.Get()) label->color = colour;
}

void PlayController::OpenFeedbackMail() {
  ExternalLinks::Open("mailto:" + SupportEmail + "?subject=Player Feedback | Furrowmark&body=");
}

void PlayController::OpenStorePage() {
  // StoreHost has to come without a scheme or a trailing slash, as both are added here.
  ExternalLinks::Open("https://" + StoreHost + "/store/apps/details?id=" + PackageIdentifier);
}

}  // namespace fm
