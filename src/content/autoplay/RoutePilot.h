#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// Where the vehicle is, as the pilot needs it: all on the ground plane (world x, z).
struct PilotPose {
  /// The point that should run along the path: the front axle going forward, the hitch reversing.
  glm::vec2 position{0.0f};
  /// The vehicle's own forward and right directions (unit length).
  glm::vec2 forward{0.0f, 1.0f};
  glm::vec2 right{1.0f, 0.0f};
  /// km/h along `forward`; negative while rolling backwards.
  float speed_kmh = 0.0f;
};

/// What to hold this frame. `gas` and `brake` mean "faster" and "slower" in the direction of
/// travel; in reverse the caller maps them onto whatever pedals its gearbox wants.
struct PilotDecision {
  bool gas = false;
  bool brake = false;
  bool left = false;
  bool right = false;
};

/// Follows a path on the ground by pure pursuit with on/off controls, as a player on the arrows
/// and pedals would: it aims at a point ahead on the path (further ahead the faster it goes),
/// holds an arrow while that point lies off to one side (letting go only once it is nearly
/// dead ahead, so the arrows do not chatter), and keeps to a target speed that drops for sharp
/// bends and towards the end. Reversing, it steers the rear point onto the path instead.
class RoutePilot {
 public:
  struct Settings {
    float cruise_kmh = 20.0f;
    /// Speed for the sharpest bends (90 degrees or more within the look-ahead).
    float bend_kmh = 7.0f;
    /// Speed while closing the last `slow_down_metres`.
    float arrive_kmh = 5.0f;
    float slow_down_metres = 30.0f;
    /// Done once the remaining path is this short.
    float arrive_metres = 2.0f;
    /// Look-ahead distance: at least this, growing with speed.
    float lookahead_metres = 5.0f;
    float lookahead_per_kmh = 0.3f;
    /// Press an arrow once the aim point is this far off the heading; let go once back within
    /// `steer_off_degrees`.
    float steer_on_degrees = 4.0f;
    float steer_off_degrees = 1.5f;
    /// Braking starts this much above the target speed.
    float brake_margin_kmh = 2.5f;
    /// Drives backwards along the path (position is then the rear point).
    bool reverse = false;
    /// Full gas, never brakes, no slowing for bends or the end.
    bool reckless = false;
  };

  RoutePilot() = default;
  /// A path of fewer than two points is already arrived.
  RoutePilot(std::vector<glm::vec2> path, const Settings& settings);

  PilotDecision Decide(const PilotPose& pose);

  bool Arrived() const { return arrived_; }
  /// Metres of path left from the point reached so far.
  float Remaining() const;
  /// The speed aimed at in the last decision, km/h.
  float TargetSpeed() const { return target_kmh_; }
  /// The aim point of the last decision.
  glm::vec2 AimPoint() const { return aim_; }
  const std::vector<glm::vec2>& Path() const { return points_; }
  const Settings& GetSettings() const { return settings_; }

 private:
  /// Moves the progress along the path to the nearest point within a window ahead of it.
  void Track(glm::vec2 position);
  glm::vec2 PointAt(float distance) const;
  glm::vec2 DirectionAt(float distance) const;
  /// Largest change of direction, degrees, between the progress point and `distance` ahead.
  float TurnWithin(float distance) const;

  std::vector<glm::vec2> points_;
  std::vector<float> along_;
  Settings settings_;
  float progress_ = 0.0f;
  float target_kmh_ = 0.0f;
  glm::vec2 aim_{0.0f};
  bool arrived_ = true;
  bool left_ = false;
  bool right_ = false;
  bool gas_ = false;
};

}  // namespace fm
