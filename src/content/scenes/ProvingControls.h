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
  Ref<VehicleController> vehicle;
  Ref<VehicleCamera> camera;
  Ref<Text> readout;

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void UpdateReadout();
  float shown_speed_ = -1.0f;
  int shown_gear_ = -2;
  bool shown_coupled_ = false;
  bool shown_running_ = false;
};

}  // namespace fm
