/*
 * Turns key presses into changes on the player's vehicle and its camera, and keeps one line of
 * text up to date. The vehicle may be set from outside or picked up once the scene has one, and
 * until then a frame does nothing more than look for it. Keys are handled before the read-out, so
 * the text shows their effect in the same frame.
 */
#include "content/scenes/ProvingControls.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {
// Pressing the side that is already on turns it off; pressing the other side switches over. With
// Left on, Left gives Off and Right gives Right.
IndicatorState Toggled(IndicatorState now, IndicatorState pressed) {
  return now == pressed ? IndicatorState::Off : pressed;
}
}  // namespace

void ProvingControls::OnFirstFrame() { TakeVehicle(); }

// A vehicle set from outside is kept. The engine is started once in this component's life, so an
// engine the player has stopped isn't started again, and neither is that of a later vehicle.
void ProvingControls::TakeVehicle() {
  if (!vehicle) vehicle = VehicleSceneManager::ActivePlayerVehicle();
  if (VehicleController* v = vehicle.Get(); v != nullptr && !started_) {
    started_ = true;
    v->StartEngine();
  }
}

void ProvingControls::OnFrame() {
  // Tried again every frame without a vehicle, since one may appear after the first frame or the
  // old one may go away.
  if (!vehicle) TakeVehicle();
  VehicleController* v = vehicle.Get();
  if (v == nullptr) return;
  if (Input::WasPressed(InputAction::Engine)) v->KillOrStart();
  if (Input::WasPressed(InputAction::Lights)) v->head_lamps_on = !v->head_lamps_on;
  if (Input::WasPressed(InputAction::IndicatorLeft)) v->indicator_state = Toggled(v->indicator_state, IndicatorState::Left);
  if (Input::WasPressed(InputAction::IndicatorRight)) {
    v->indicator_state = Toggled(v->indicator_state, IndicatorState::Right);
  }
  // The camera is optional: without one, the key does nothing and the rest still works. The views
  // go round from Chase to Cockpit to Wheel and back to Chase.
  if (VehicleCamera* c = camera.Get(); c && Input::WasPressed(InputAction::Camera)) {
    c->mode = c->mode == VehicleCameraMode::Chase     ? VehicleCameraMode::Cockpit
              : c->mode == VehicleCameraMode::Cockpit ? VehicleCameraMode::Wheel
                                                      : VehicleCameraMode::Chase;
  }
  UpdateReadout();
}

void ProvingControls::UpdateReadout() {
  VehicleController* v = vehicle.Get();
  Text* text = readout.Get();
  if (v == nullptr || text == nullptr) return;
  // Rounded before it is compared, so going from 12.3 to 12.4 km/h changes nothing shown and
  // leaves the text alone.
  const float speed = std::round(v->Speed());
  // Reverse is kept as -1 and shown as R. Forward gears count from zero, so gear 0 is shown as 1.
  // The remembered gear starts at -2, which matches neither, so the first call writes the text.
  const int gear = v->direction < 0 ? -1 : v->current_gear;
  const bool coupled = v->AttachedTrailer() != nullptr;
  const bool running = v->EngineRunning();
  // Rebuilt only when something shown changes.
  if (speed == shown_speed_ && gear == shown_gear_ && coupled == shown_coupled_ && running == shown_running_) return;
  shown_speed_ = speed;
  shown_gear_ = gear;
  shown_coupled_ = coupled;
  shown_running_ = running;
  std::string line = std::to_string(static_cast<int>(speed)) + " km/h   gear " +
                     (gear < 0 ? std::string("R") : std::to_string(gear + 1)) + (running ? "" : "   engine off (I)");
  line += coupled ? "   trailer coupled" : "   reverse onto the trailer's hitch";
  text->SetText(std::move(line));
}

}  // namespace fm
