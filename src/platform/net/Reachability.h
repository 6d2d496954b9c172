#pragma once

namespace fm {

/// Whether the internet can be reached: true while a network interface other than loopback is
/// up. The command line (--offline, --online) and tests can force the answer.
class Reachability {
 public:
  enum class Mode { Detect, ForceOffline, ForceOnline };

  static void SetMode(Mode mode);
  static Mode GetMode();
  static bool IsReachable();
  /// What the machine's interfaces say, whatever the mode.
  static bool AnyInterfaceUp();
};

}  // namespace fm
