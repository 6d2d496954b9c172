#include "content/autoplay/RoutePilot.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

constexpr float kDegrees = 57.29577951308232f;
/// How far behind and ahead of its progress the pilot looks for where it is on the path; a path
/// that passes itself again further on is not jumped to.
constexpr float kTrackBehind = 5.0f;
constexpr float kTrackAhead = 40.0f;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The distances along the path only grow, so where a walk from the start would first stop is
// found by halving: the path has thousands of points and the pilot asks several times a frame.
std::size_t FirstAtOrPast(const std::vector<float>& along, float distance) {
  if (along.empty()) return 1;
  return static_cast<std::size_t>(std::lower_bound(along.begin() + 1, along.end(), distance) - along.begin());
}

std::size_t FirstPast(const std::vector<float>& along, float distance) {
  if (along.empty()) return 1;
  return static_cast<std::size_t>(std::upper_bound(along.begin() + 1, along.end(), distance) - along.begin());
}

/// Signed angle in degrees from `from` to `to`, positive towards `right`.
float SideAngle(glm::vec2 from, glm::vec2 right, glm::vec2 to) {
  const float ahead = glm::dot(to, from);
  const float side = glm::dot(to, right);
  return std::atan2(side, ahead) * kDegrees;
}

}  // namespace

RoutePilot::RoutePilot(std::vector<glm::vec2> path, const Settings& settings) : settings_(settings) {
  // Repeated points carry no direction; they are dropped.
  for (const glm::vec2& p : path) {
    if (points_.empty() || glm::distance(points_.back(), p) > 0.01f) points_.push_back(p);
  }
  along_.resize(points_.size(), 0.0f);
  for (std::size_t i = 1; i < points_.size(); ++i) along_[i] = along_[i - 1] + glm::distance(points_[i - 1], points_[i]);
  arrived_ = points_.size() < 2;
  aim_ = points_.empty() ? glm::vec2(0.0f) : points_.back();
}

float RoutePilot::Remaining() const { return along_.empty() ? 0.0f : std::max(0.0f, along_.back() - progress_); }

glm::vec2 RoutePilot::PointAt(float distance) const {
  if (points_.empty()) return glm::vec2(0.0f);
  if (distance <= 0.0f) return points_.front();
  if (const std::size_t i = FirstAtOrPast(along_, distance); i < points_.size()) {
    const float t = (distance - along_[i - 1]) / std::max(1e-4f, along_[i] - along_[i - 1]);
    return glm::mix(points_[i - 1], points_[i], t);
  }
  // Past the end the line goes on straight, so the aim never folds back onto the last point.
  const glm::vec2 dir = DirectionAt(along_.back());
  return points_.back() + dir * (distance - along_.back());
}

glm::vec2 RoutePilot::DirectionAt(float distance) const {
  if (points_.size() < 2) return {0.0f, 1.0f};
  const std::size_t i = std::min(FirstAtOrPast(along_, distance), points_.size() - 1);
  return glm::normalize(points_[i] - points_[i - 1]);
}

float RoutePilot::TurnWithin(float distance) const {
  const glm::vec2 start = DirectionAt(progress_);
  float largest = 0.0f;
  for (std::size_t i = FirstPast(along_, progress_); i < points_.size(); ++i) {
    if (along_[i - 1] > progress_ + distance) break;
    const glm::vec2 dir = glm::normalize(points_[i] - points_[i - 1]);
    largest = std::max(largest, std::abs(std::atan2(Cross(start, dir), glm::dot(start, dir)) * kDegrees));
  }
  return largest;
}

void RoutePilot::Track(glm::vec2 position) {
  float best_distance = 1e30f;
  float best_along = progress_;
  for (std::size_t i = FirstAtOrPast(along_, progress_ - kTrackBehind); i < points_.size(); ++i) {
    if (along_[i - 1] > progress_ + kTrackAhead) break;
    const glm::vec2 a = points_[i - 1];
    const glm::vec2 ab = points_[i] - a;
    const float length_sq = std::max(1e-6f, glm::dot(ab, ab));
    const float t = std::clamp(glm::dot(position - a, ab) / length_sq, 0.0f, 1.0f);
    const float d = glm::distance(position, a + ab * t);
    if (d < best_distance) {
      best_distance = d;
      best_along = along_[i - 1] + t * std::sqrt(length_sq);
    }
  }
  // Past the last point along the final direction counts as reaching the end.
  const glm::vec2 end_dir = DirectionAt(along_.back());
  const float beyond = glm::dot(position - points_.back(), end_dir);
  if (beyond > 0.0f && best_along >= along_.back() - kTrackAhead) best_along = along_.back() + beyond;
  progress_ = std::max(progress_, best_along);
}

PilotDecision RoutePilot::Decide(const PilotPose& pose) {
  PilotDecision decision;
  if (arrived_) {
    target_kmh_ = 0.0f;
    decision.brake = !settings_.reckless;
    left_ = right_ = gas_ = false;
    return decision;
  }
  Track(pose.position);
  const float travel_kmh = settings_.reverse ? -pose.speed_kmh : pose.speed_kmh;
  if (Remaining() <= settings_.arrive_metres) {
    arrived_ = true;
    return Decide(pose);
  }

  // Steering: reversing, the rear goes where the arrows point, so the same side rule holds with
  // the heading turned round.
  const float lookahead = settings_.lookahead_metres + settings_.lookahead_per_kmh * std::max(0.0f, travel_kmh);
  aim_ = PointAt(progress_ + lookahead);
  const glm::vec2 heading = settings_.reverse ? -pose.forward : pose.forward;
  const float error = SideAngle(heading, settings_.reverse ? -pose.right : pose.right, aim_ - pose.position);
  const float steer_error = settings_.reverse ? -error : error;
  if (right_) right_ = steer_error > settings_.steer_off_degrees;
  if (left_) left_ = steer_error < -settings_.steer_off_degrees;
  if (!right_ && !left_) {
    right_ = steer_error > settings_.steer_on_degrees;
    left_ = steer_error < -settings_.steer_on_degrees;
  }
  decision.left = left_;
  decision.right = right_;

  if (settings_.reckless) {
    target_kmh_ = 1000.0f;
    decision.gas = true;
    return decision;
  }
  // Speed: the bend ahead, how far off the aim is now, and the end coming up.
  const float turn = std::max(TurnWithin(lookahead + 10.0f), std::abs(error));
  const float bend_share = std::clamp((turn - 10.0f) / 80.0f, 0.0f, 1.0f);
  float target = glm::mix(settings_.cruise_kmh, settings_.bend_kmh, bend_share);
  const float end_share = std::clamp(Remaining() / std::max(1.0f, settings_.slow_down_metres), 0.0f, 1.0f);
  target = std::min(target, glm::mix(settings_.arrive_kmh, settings_.cruise_kmh, end_share));
  target_kmh_ = target;
  if (gas_) {
    gas_ = travel_kmh < target;
  } else {
    gas_ = travel_kmh < target - 1.0f;
  }
  decision.gas = gas_;
  decision.brake = travel_kmh > target + settings_.brake_margin_kmh;
  return decision;
}

}  // namespace fm
