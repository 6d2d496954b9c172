#pragma once

#include <cstdint>

namespace fm {

/// The game's clock values for the current frame. The time scale is the pause switch: game time
/// (and with it physics and game-time waits) runs at Scale() times real time.
class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  /// Longest game-time frame; a longer stall is not made up, so physics never spirals.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;

  float Scale() const { return scale_; }
  /// Negative scales are taken as 0.
  void SetScale(float scale) { scale_ = scale < 0.0f ? 0.0f : scale; }

  /// Game seconds of this frame (scaled, at most kMaxFrameTime).
  float DeltaTime() const { return delta_; }
  /// Real seconds of this frame.
  float UnscaledDeltaTime() const { return unscaled_delta_; }
  float FixedDeltaTime() const { return kFixedStep; }
  /// Game seconds since start.
  double SinceStart() const { return since_start_; }
  /// Real seconds since start (virtual in headless runs).
  double RealSinceStart() const { return real_since_start_; }
  /// Frames begun so far; the first frame is 1.
  std::uint64_t FrameCount() const { return frame_count_; }

  /// Starts a frame that lasted `real_seconds`.
  void BeginFrame(double real_seconds);

 private:
  float scale_ = 1.0f;
  float delta_ = 0.0f;
  float unscaled_delta_ = 0.0f;
  double since_start_ = 0.0;
  double real_since_start_ = 0.0;
  std::uint64_t frame_count_ = 0;
};

}  // namespace fm
