/*
 * Answers whether the network is reachable, reusing a detected result for kKeepSeconds so that
 * frequent callers do not repeat the check.
 */
#include "game/ads/ReachabilityCheck.h"

#include "platform/net/Reachability.h"

namespace fm {

bool ReachabilityCheck::IsReachable(double now) {
  if (Reachability::GetMode() != Reachability::Mode::Detect) {
    // Forgets the kept answer, so a return to Detect mode starts with a new check.
    known_ = false;
    return Reachability::IsReachable();
  }
  // A clock that has gone backwards also forces a new check.
  if (!known_ || now < checked_at_ || now - checked_at_ >= kKeepSeconds) {
    reachable_ = Reachability::IsReachable();
    checked_at_ = now;
    known_ = true;
  }
  return reachable_;
}

}  // namespace fm
