#pragma once

namespace fm {

/// Whether the internet can be reached, for callers that ask every second or every frame:
/// detecting asks the system for its network interfaces, which costs more than a frame should
/// spend, so a detected answer is kept for a few real seconds (a player's connection does not
/// come and go faster than that). A forced answer (--offline, --online, tests) passes straight
/// through.
class ReachabilityCheck {
 public:
  /// How long a detected answer is kept (real seconds).
  static constexpr double kKeepSeconds = 5.0;

  /// `now` is real seconds on any clock that only runs forward while this check lives.
  bool IsReachable(double now);

 private:
  bool known_ = false;
  bool reachable_ = false;
  double checked_at_ = 0.0;
};

}  // namespace fm
