#include "platform/core/FixedStepper.h"

#include <algorithm>
#include <cmath>

namespace fm {

int FixedStepper::Advance(double game_seconds) {
  if (game_seconds > 0.0) pending_ += game_seconds;
  // The slack keeps 1/60-second frames from losing a step to rounding (0.02 * 3 = 3/60).
  constexpr double kSlack = 1e-9;
  int steps = static_cast<int>(std::floor((pending_ + kSlack) / step_));
  if (steps > max_steps_) {
    steps = max_steps_;
    pending_ = 0.0;
    return steps;
  }
  pending_ = std::max(0.0, pending_ - steps * step_);
  return steps;
}

}  // namespace fm
