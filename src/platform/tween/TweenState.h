#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace fm {

/// One tween's settings and progress, kept in a registry slot that is reused after it ends.
/// Values of every width travel as vec4; the setter uses only the leading components.
struct TweenState {
  std::uint32_t generation = 0;
  bool active = false;
  /// The start value has been read (the delay is over).
  bool started = false;
  bool has_target = false;
  bool real_time = false;
  Ref<GameObject> target;
  std::function<glm::vec4()> get;
  std::function<void(const glm::vec4&)> set;
  glm::vec4 start{0.0f};
  glm::vec4 end{0.0f};
  float duration = 0.0f;
  float delay_left = 0.0f;
  double elapsed = 0.0;
  Ease ease = Ease::OutQuad;
  /// How many times it plays; negative: endless.
  int loops = 1;
  LoopType loop_type = LoopType::Restart;
  /// Frame in which it was made; it first moves in the frame after.
  std::uint64_t created_frame = 0;
  std::function<void()> on_complete;
  /// Set for a shake: offsets from the start value, first and last zero, passed at even pace.
  std::vector<glm::vec3> shake_points;
};

}  // namespace fm
