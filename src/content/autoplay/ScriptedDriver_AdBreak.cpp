#include "content/autoplay/ScriptedDriver.h"

// The drive's automatic ad break, sat out as a player would: hands off the controls while its
// cover is up, and back on them once it has gone.

namespace fm {

namespace {
constexpr const char* kAdBreakCover = "AdBreakPanel";
}  // namespace

bool ScriptedDriver::SitOutAdBreak() {
  if (!touches_->IsShown(kAdBreakCover)) return false;
  // A press while the cover is up lands on the cover, and a finger left down there would never
  // reach the pedal again; the next frame after the break presses afresh.
  touches_->ReleaseAll();
  return true;
}

}  // namespace fm
