/*
 * Turns key and pad presses, polled once a frame, into calls on PlayController. OnFrame first
 * settles who has the controls, in a fixed order: the pause panel, then other panels or stopped
 * time, then a fresh pause press, and only then the cockpit actions. hand_brake_held_ is shared by
 * these paths, so that a hold ended by any of them sends its release once.
 */
#include "game/drive/DriveKeyBindings.h"

#include <string_view>
#include <utility>

#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace fm {

namespace {

bool Shown(const Ref<GameObject>& object) {
  const GameObject* o = object.Get();
  return o != nullptr && o->ActiveInHierarchy();
}

// Actions that are one cockpit button each.
constexpr DriveKeyBindings::ButtonKey kButtons[] = {
    {InputAction::Engine, "EngineStartOrStop"}, {InputAction::Horn, "Horn"},
    {InputAction::Lights, "Light"},             {InputAction::Camera, "Camera"},
    {InputAction::IndicatorLeft, "LeftIndicator"}, {InputAction::IndicatorRight, "RightIndicator"},
    {InputAction::Mirror, "SideMirrors"},       {InputAction::SeatBelt, "SeatBelt"},
};

}  // namespace

std::span<const DriveKeyBindings::ButtonKey> DriveKeyBindings::CockpitButtonKeys() { return kButtons; }

bool DriveKeyBindings::ControlsTaken(const PlayController& drive, float time_scale) {
  if (time_scale <= 0.0f) return true;
  // A scene without the driving panel still has its other panels to respect.
  if (drive.PlayPanel.Get() != nullptr && !Shown(drive.PlayPanel)) return true;
  return Shown(drive.PausePanel) || Shown(drive.LoadingPanel) || Shown(drive.JobCargoSelectionPanel) ||
         Shown(drive.ModeSelectionPanel) || Shown(drive.CompletePanel) || Shown(drive.GameOverPanel);
}

PlayController* DriveKeyBindings::Drive() {
  if (play.Get() == nullptr) play = GetEngine().FindFirstOfType<PlayController>();
  return play.Get();
}

void DriveKeyBindings::ReleaseHandBrake(PlayController& drive) {
  // The flag makes repeated calls harmless, so callers needn't test first whether the brake is on.
  if (!hand_brake_held_) return;
  hand_brake_held_ = false;
  drive.OnHandBrakeUp();
}

void DriveKeyBindings::OnDisabled() {
  // Uses the stored reference without searching the scene: a brake can be held only on a drive
  // that OnFrame has already found.
  if (PlayController* drive = play.Get()) ReleaseHandBrake(*drive);
}

void DriveKeyBindings::OnFrame() {
  PlayController* drive = Drive();
  if (drive == nullptr) return;
  // Must come before ControlsTaken, which is also true while the pause panel shows and would
  // swallow the press that resumes.
  if (Shown(drive->PausePanel)) {
    ReleaseHandBrake(*drive);
    if (Input::WasPressed(InputAction::Pause)) drive->OnBtnClick("OnResume");
    return;
  }
  if (ControlsTaken(*drive, GetEngine().GetTime().Scale())) {
    // A brake held into a panel must not stay on behind it.
    ReleaseHandBrake(*drive);
    return;
  }
  if (Input::WasPressed(InputAction::Pause)) {
    ReleaseHandBrake(*drive);
    drive->OnBtnClick("OnPause");
    return;
  }
  for (const auto& [action, button] : kButtons) {
    if (Input::WasPressed(action)) drive->OnBtnClick(button);
  }
  if (Input::WasPressed(InputAction::Reverse)) {
    // One action toggles the direction: at -1 it sends "Drive"; at 0, at 1 or without a vehicle it
    // sends "Reverse".
    const TractorController* vehicle = drive->Vehicle();
    drive->OnBtnClick(vehicle != nullptr && vehicle->direction < 0 ? "Drive" : "Reverse");
  }
  // A tap shorter than a frame still sends both calls: down in this frame, up in a later one, when
  // IsHeld is false.
  if (Input::WasPressed(InputAction::HandBrake) && !hand_brake_held_) {
    hand_brake_held_ = true;
    drive->OnHandBrakeDown();
  } else if (hand_brake_held_ && !Input::IsHeld(InputAction::HandBrake)) {
    ReleaseHandBrake(*drive);
  }
  // As the on-screen pedal: with the engine off it points at the engine button.
  if (Input::WasPressed(InputAction::Gas)) drive->OnGasPressedCheckIsEngineStart();
}

}  // namespace fm
