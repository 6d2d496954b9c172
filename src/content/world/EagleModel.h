#pragma once

#include <functional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Animator;
class GameObject;

/// How a built eagle moves: it flies a slow loop around the object it is a child of (a point
/// beside a tractor's cab, or over the showroom's pad), beating or gliding as the animation
/// controller's flags say: "Idle1" glides with wings spread, "Idle" beats slowly, "Idle2"
/// soars in a banked turn, "Run" beats hard. Its height never goes below `clearance` over the
/// ground that `ground_height` reports.
class EagleFlight final : public Component {
 public:
  /// Metres of the loop either side of its centre, and up and down.
  glm::vec3 loop{3.0f, 0.8f, 2.2f};
  /// The loop's centre in the anchor's space.
  glm::vec3 centre{0.0f};
  /// Height of the ground under a point (x, z); empty means flat ground far below.
  std::function<float(float, float)> ground_height;
  float clearance = 1.5f;

  Ref<GameObject> LeftWing, RightWing, LeftTip, RightTip;

  /// The wing's lift above level now, degrees (positive up).
  float WingAngle() const { return wing_angle_; }
  /// Beats per second now (0 while gliding).
  float BeatRate() const { return beat_rate_; }

 protected:
  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  Animator* animator_ = nullptr;
  float time_ = 0.0f;
  float phase_ = 0.0f;
  float beat_rate_ = 0.0f;
  float beat_depth_ = 0.0f;
  float bank_ = 0.0f;
  float wing_angle_ = 0.0f;
};

/// A low-poly eagle made of boxes and cones (brown body and wings, white head and tail, yellow
/// beak), about 2.4 m across the wings, with its animation controller, the endless state cycle,
/// its flight and its occasional cry, as a child "Eagle" of `anchor`.
GameObject& BuildEagle(GameObject& anchor);

}  // namespace fm
