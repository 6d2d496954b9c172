#pragma once

#include <chrono>

namespace fm {

/// Where frame durations come from: the wall clock in a window, a fixed step when headless.
class Clock {
 public:
  virtual ~Clock() = default;
  /// Seconds since the previous call (the first call gives the first frame's length).
  virtual double NextFrame() = 0;
};

/// Every frame lasts the same; nothing sleeps, so minutes of play run in milliseconds and every
/// run is the same.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double frame_seconds = 1.0 / 60.0) : frame_(frame_seconds) {}
  double NextFrame() override { return frame_; }
  double FrameSeconds() const { return frame_; }
  void SetFrameSeconds(double seconds) { frame_ = seconds; }

 private:
  double frame_;
};

class RealClock final : public Clock {
 public:
  double NextFrame() override;

 private:
  std::chrono::steady_clock::time_point last_{};
  bool started_ = false;
};

}  // namespace fm
