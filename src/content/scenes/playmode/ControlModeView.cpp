/*
 * Keeps at most one steering holder active, the one for the kit's current mode, by comparing every
 * frame.
 */
#include "content/scenes/playmode/ControlModeView.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {

namespace {
void ShowIf(const Ref<GameObject>& holder, bool shown) {
  // An unset holder is skipped, and SetActive runs only on a real change.
  GameObject* h = holder.Get();
  if (h != nullptr && h->ActiveSelf() != shown) h->SetActive(shown);
}
}  // namespace

void ControlModeView::Apply() {
  const MobileController mode = VehicleKitSettings::ControllerType();
  ShowIf(arrows, mode == MobileController::TouchScreen);
  ShowIf(steering, mode == MobileController::SteeringWheel);
  ShowIf(tilt, mode == MobileController::Gyro);
}

}  // namespace fm
