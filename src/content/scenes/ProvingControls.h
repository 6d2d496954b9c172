#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Text;
class VehicleCamera;
class VehicleController;

/// The test field's own keys beside the driving ones: engine, lamps, indicators and camera
/// views, and a read-out of what the tractor is doing.
class ProvingControls final : public Component {
 public:
  /// Empty: the kit's active player vehicle, once there is one.
  Ref<VehicleController> vehicle;
  Ref<VehicleCamera> camera;
  Ref<Text> readout;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  /// Takes the vehicle when it has none and starts its engine the first time it has one.
  void TakeVehicle();
  void UpdateReadout();
  float shown_speed_ = -1.0f;
  int shown_gear_ = -2;
  bool shown_coupled_ = false;
  bool shown_running_ = false;
  bool started_ = false;
};

}  // namespace fm
