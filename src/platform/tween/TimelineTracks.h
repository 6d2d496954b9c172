#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

namespace fm {

/// One pose of a transform track. The ease shapes the way from the previous key to this one.
struct TransformKey {
  /// Seconds from the start of the timeline.
  float time = 0.0f;
  glm::vec3 position{0.0f};
  /// Local Euler angles in degrees, as Transform::SetLocalEulerAngles takes them. They are
  /// interpolated axis by axis, so a yaw from 0 to 270 sweeps three quarters round.
  glm::vec3 euler_degrees{0.0f};
  glm::vec3 scale{1.0f};
  Ease ease = Ease::Linear;
};

/// Keyframed local pose of one object. Before the first key the object holds the first pose,
/// after the last the last; two keys at one time make a cut.
struct TransformTrack {
  Ref<GameObject> target;
  /// Which parts of the pose the track drives; the others are left to whoever else moves it.
  bool drives_position = true;
  bool drives_rotation = true;
  bool drives_scale = false;
  std::vector<TransformKey> keys;
};

/// One colour of a colour track; the ease shapes the way from the previous key to this one.
struct ColorKey {
  float time = 0.0f;
  glm::vec4 color{1.0f};
  Ease ease = Ease::Linear;
};

/// A colour over time written through a setter: a fade of an interface graphic, a light, a
/// material. When `owner` is set the track goes quiet once that object is destroyed.
struct ColorTrack {
  Ref<GameObject> owner;
  std::function<void(const glm::vec4&)> set;
  std::vector<ColorKey> keys;
};

/// A transform track's pose at one time.
struct TransformSample {
  glm::vec3 position{0.0f};
  glm::vec3 euler_degrees{0.0f};
  glm::vec3 scale{1.0f};
};

/// The pose of `keys` (sorted by time, not empty) at `time`.
TransformSample Sample(const std::vector<TransformKey>& keys, double time);
/// The colour of `keys` (sorted by time, not empty) at `time`.
glm::vec4 Sample(const std::vector<ColorKey>& keys, double time);

/// Puts keys in time order (equal times keep their order) and drops those with a time that is
/// not a number, clamping negative times to 0; `what` names the track in the log lines.
void PrepareKeys(std::vector<TransformKey>& keys, const char* what);
void PrepareKeys(std::vector<ColorKey>& keys, const char* what);

}  // namespace fm
