#pragma once

namespace fm {

/// Turns each frame's game time into whole physics steps. The remainder carries over to the next
/// frame; beyond `max_steps` a frame's excess is dropped (the game slows down instead of falling
/// ever further behind).
class FixedStepper {
 public:
  explicit FixedStepper(double step = 0.02, int max_steps = 8) : step_(step), max_steps_(max_steps) {}

  /// Adds `game_seconds` and returns how many steps to run now.
  int Advance(double game_seconds);

  double Step() const { return step_; }
  /// Game time waiting for the next step, in [0, Step()).
  double Pending() const { return pending_; }

 private:
  double step_;
  int max_steps_;
  double pending_ = 0.0;
};

}  // namespace fm
