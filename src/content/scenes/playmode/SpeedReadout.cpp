#include "content/scenes/playmode/SpeedReadout.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

void SpeedReadout::Show(bool always) {
  const VehicleController* vehicle = VehicleSceneManager::ActivePlayerVehicle();
  const int speed = vehicle != nullptr ? static_cast<int>(std::lround(vehicle->Speed())) : 0;
  // The text is laid out again only when the figure changes.
  if (speed == shown_ && !always) return;
  shown_ = speed;
  if (Text* text = Owner().GetComponent<Text>()) text->SetText(std::to_string(speed));
}

}  // namespace fm
