#pragma once

#include <cstddef>
#include <functional>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/tween/ShakeSettings.h"
#include "platform/tween/Tween.h"

namespace fm {

class Transform;
class TweenRegistry;

/// The game's way to start tweens, on the current TweenModule. Without one, a log line and an
/// inert handle: nothing moves.
class Tweens {
 public:
  static Tween To(Ref<GameObject> target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
  static Tween To(Ref<GameObject> target, std::function<glm::vec2()> get,
                  std::function<void(const glm::vec2&)> set, const glm::vec2& end, float duration);
  static Tween To(Ref<GameObject> target, std::function<glm::vec3()> get,
                  std::function<void(const glm::vec3&)> set, const glm::vec3& end, float duration);
  static Tween To(Ref<GameObject> target, std::function<glm::vec4()> get,
                  std::function<void(const glm::vec4&)> set, const glm::vec4& end, float duration);

  /// The transform's local scale to `end` on every axis.
  static Tween ScaleTo(Transform& transform, const glm::vec3& end, float duration);
  static Tween ScaleTo(Transform& transform, float end, float duration);
  /// One axis (0 x, 1 y, 2 z) of the local scale; the others are left to other tweens.
  static Tween ScaleAxisTo(Transform& transform, int axis, float end, float duration);
  static Tween MoveTo(Transform& transform, const glm::vec3& end, float duration);
  /// Shakes the local scale and puts it back exactly at the end.
  static Tween ShakeScale(Transform& transform, const ShakeSettings& settings);

  /// Kills every tween of `target`; returns how many.
  static int Kill(const GameObject& target, bool complete = false);
  static std::size_t Count();

 private:
  static TweenRegistry* Registry();
};

}  // namespace fm
