#pragma once

#include "platform/core/Component.h"

namespace fm {

/// Flies its object over the country for looking around: gas and brake (W/S, triggers) move
/// along the view, steering (A/D, left stick) turns, the indicator keys (Q/E, shoulders) sink
/// and climb, the hand brake (Space, A button) goes five times as fast. Works in real time, so
/// it flies while the game is paused.
class FreeFlyCamera final : public Component {
 public:
  /// Metres per second.
  float speed = 40.0f;
  /// Degrees per second at full steer.
  float turn_rate = 70.0f;
  /// Kept above the ground by this much when a ground height is given.
  float min_height = 2.0f;

 protected:
  void OnFrame() override;
};

}  // namespace fm
