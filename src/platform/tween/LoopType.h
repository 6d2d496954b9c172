#pragma once

namespace fm {

/// What a looping tween does at the end of each pass.
enum class LoopType {
  /// Jump back to the start value.
  Restart,
  /// Play backwards to the start value, then forwards again.
  Yoyo,
};

}  // namespace fm
