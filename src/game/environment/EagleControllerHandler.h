#pragma once

#include "platform/core/Component.h"

namespace fm {

class Animator;

/// Plays an eagle's animation states in an endless cycle of 23 s of real time (it runs on while
/// the game is paused): "Idle1" 5 s, "Idle" 5 s, "Idle2" 8 s, "Run" 5 s.
class EagleControllerHandler final : public Component {
 public:
  /// Sets "Idle1", "Idle", "Idle2" and "Run", in that order.
  void AnimTriggers(bool idle1, bool idle, bool idle2, bool run);

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;

 private:
  Routine AnimationCo();

  Animator* EagleAnimator = nullptr;
  bool started_ = false;
};

}  // namespace fm
