#pragma once

#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace fm {

class TweenRegistry;
struct TweenState;

/// A handle to a running tween, for setting it up in a chain right after creation and for
/// killing it later. A handle whose tween has ended (or a default one) does nothing. Valid only
/// while the registry that made it exists.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  /// Waits this long (in the tween's clock) before reading the start value and moving.
  Tween& SetDelay(float seconds);
  /// `count` passes (negative: endless) of the given kind. Yoyo counts each direction as a pass.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs on unscaled time, so it keeps moving while the game is paused.
  Tween& SetRealTime(bool real_time = true);
  /// Called once when the tween finishes or is killed with completion; not when killed without.
  Tween& OnComplete(std::function<void()> call);

  /// Stops the tween; with `complete`, jumps to its final value and calls OnComplete first.
  void Kill(bool complete = false);
  bool IsActive() const;

 private:
  friend class TweenRegistry;
  Tween(TweenRegistry* registry, std::uint32_t index, std::uint32_t generation)
      : registry_(registry), index_(index), generation_(generation) {}
  TweenState* State() const;

  TweenRegistry* registry_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace fm
