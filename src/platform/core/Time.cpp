/*
 * Turns the length of one real frame into steps of both the real and the game clock.
 */
#include "platform/core/Time.h"

#include <algorithm>

namespace fm {

void Time::BeginFrame(double real_seconds) {
  real_seconds = std::max(0.0, real_seconds);
  ++frame_count_;
  unscaled_delta_ = static_cast<float>(real_seconds);
  real_since_start_ += real_seconds;
  // The cap comes before the scale: a 2 s stall at scale 0.5 gives 1/6 s of game time.
  double scaled = std::min(real_seconds, static_cast<double>(kMaxFrameTime)) * scale_;
  delta_ = static_cast<float>(scaled);
  since_start_ += scaled;
}

}  // namespace fm
