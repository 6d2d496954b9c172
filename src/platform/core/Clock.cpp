/*
 * Measures the steady time between calls; the first, having no earlier reading, reports 1/60 s.
 */
#include "platform/core/Clock.h"

namespace fm {

double RealClock::NextFrame() {
  auto now = std::chrono::steady_clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1.0 / 60.0;
  }
  double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return seconds;
}

}  // namespace fm
