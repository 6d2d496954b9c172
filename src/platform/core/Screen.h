#pragma once

namespace fm {

/// Display-wide switches the game sets and the window backend honours.
class Screen {
 public:
  /// Keep the display from dimming or locking while the game runs.
  static void SetKeepAwake(bool keep_awake) { KeepAwakeFlag() = keep_awake; }
  static bool KeepAwake() { return KeepAwakeFlag(); }

 private:
  static bool& KeepAwakeFlag() {
    static bool keep_awake = false;
    return keep_awake;
  }
};

}  // namespace fm
