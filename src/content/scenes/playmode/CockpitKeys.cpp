/*
 * Turns key and pad presses into the same named commands the cockpit's buttons send. Each frame it
 * reads the input module, handles pause first, and passes other presses on only while the driving
 * panel is up. Single-press actions go through a table; reverse, gas and the hand brake are
 * handled apart.
 */
#include "content/scenes/playmode/CockpitKeys.h"

#include <array>

#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputModule.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

constexpr std::array<CockpitOperation, 15> kOperations{{
    {"GAS", InputAction::Gas},
    {"BRAKE", InputAction::Brake},
    {"STEER LEFT", InputAction::SteerLeft},
    {"STEER RIGHT", InputAction::SteerRight},
    {"HAND BRAKE", InputAction::HandBrake},
    {"ENGINE", InputAction::Engine},
    {"DRIVE / REVERSE", InputAction::Reverse},
    {"SEAT BELT", InputAction::SeatBelt},
    {"LIGHTS", InputAction::Lights},
    {"LEFT SIGNAL", InputAction::IndicatorLeft},
    {"RIGHT SIGNAL", InputAction::IndicatorRight},
    {"HORN", InputAction::Horn},
    {"MIRRORS", InputAction::Mirror},
    {"CAMERA", InputAction::Camera},
    {"PAUSE / RESUME", InputAction::Pause},
}};

/// The buttons a single press stands for.
struct KeyButton {
  InputAction action;
  const char* btnname;
};
// Only actions with one fixed button name belong here; reverse chooses between two names, and
// pause depends on which panel is up.
constexpr std::array<KeyButton, 8> kButtons{{
    {InputAction::Engine, "EngineStartOrStop"},
    {InputAction::SeatBelt, "SeatBelt"},
    {InputAction::Lights, "Light"},
    {InputAction::IndicatorLeft, "LeftIndicator"},
    {InputAction::IndicatorRight, "RightIndicator"},
    {InputAction::Horn, "Horn"},
    {InputAction::Mirror, "SideMirrors"},
    {InputAction::Camera, "Camera"},
}};

// An unset panel counts as down, and so does one whose parent is hidden.
bool Up(const Ref<GameObject>& panel) { return panel && panel->ActiveInHierarchy(); }

}  // namespace

std::span<const CockpitOperation> CockpitOperations() { return kOperations; }

void CockpitKeys::OnFrame() {
  const InputModule* input = InputModule::CurrentOrNull();
  PlayController* drive = play.Get();
  if (input == nullptr || drive == nullptr) return;
  // Pause ends the frame's handling, so a horn press in the same frame is dropped. The pause panel
  // is tested first, so resume wins if both panels are up.
  if (input->WasPressed(InputAction::Pause)) {
    if (Up(drive->PausePanel)) {
      drive->OnBtnClick("OnResume");
    } else if (Up(drive->PlayPanel)) {
      drive->OnBtnClick("OnPause");
    }
    return;
  }
  if (!Up(drive->PlayPanel)) return;
  for (const KeyButton& key : kButtons) {
    if (input->WasPressed(key.action)) drive->OnBtnClick(key.btnname);
  }
  if (input->WasPressed(InputAction::Reverse)) {
    // One key serves both gears: a negative direction sends Drive, anything else, no vehicle
    // included, sends Reverse.
    const VehicleController* vehicle = VehicleSceneManager::ActivePlayerVehicle();
    drive->OnBtnClick(vehicle != nullptr && vehicle->direction < 0 ? "Drive" : "Reverse");
  }
  if (input->WasPressed(InputAction::Gas)) drive->OnGasPressedCheckIsEngineStart();
  // Unlike the table's actions, the hand brake needs both the press and the release.
  if (input->WasPressed(InputAction::HandBrake)) drive->OnHandBrakeDown();
  if (input->WasReleased(InputAction::HandBrake)) drive->OnHandBrakeUp();
}

}  // namespace fm
