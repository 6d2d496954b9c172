#pragma once

namespace fm {

/// What the touch controls ask of the vehicle this moment.
struct MobileInputState {
  float gas = 0, brake = 0, steer = 0, hand_brake = 0;
};

/// The touch controls combined for the kit's controller type: the pedals always; steering from
/// the arrows, the on-screen wheel or the tilt. Allocates nothing (read every physics step).
class MobileInputs {
 public:
  static MobileInputState Read();
};

}  // namespace fm
