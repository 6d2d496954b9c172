#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/tween/ShakeSettings.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenState.h"

namespace fm {

/// Every running tween. A tween reads its start value when it first moves (after its delay),
/// writes through its setter each update, and dies with its target object. A tween made during
/// a frame first moves in the next one. Completion calls may create and kill tweens freely.
class TweenRegistry {
 public:
  TweenRegistry() = default;
  TweenRegistry(const TweenRegistry&) = delete;
  TweenRegistry& operator=(const TweenRegistry&) = delete;

  /// Moves a value from what `get` returns to `end` over `duration` seconds. A null `target`
  /// means the tween belongs to no object.
  Tween To(Ref<GameObject> target, std::function<float()> get, std::function<void(float)> set, float end,
           float duration);
  Tween To(Ref<GameObject> target, std::function<glm::vec2()> get, std::function<void(const glm::vec2&)> set,
           const glm::vec2& end, float duration);
  Tween To(Ref<GameObject> target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
           const glm::vec3& end, float duration);
  Tween To(Ref<GameObject> target, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
           const glm::vec4& end, float duration);
  /// Shakes a value around where it is when the shake starts, and puts it back there at the end.
  Tween Shake(Ref<GameObject> target, std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
              const ShakeSettings& settings);

  /// Kills every tween of `target`; returns how many.
  int Kill(const GameObject& target, bool complete = false);
  void KillAll();
  /// Running tweens, delayed ones included.
  std::size_t Count() const { return count_; }

  /// Advances every tween by its clock's seconds; `frame` is the engine's frame number.
  void Update(float game_seconds, float real_seconds, std::uint64_t frame);

  /// The live state behind a handle, or null once that tween has ended.
  TweenState* Find(std::uint32_t index, std::uint32_t generation) const;
  void Kill(std::uint32_t index, bool complete);

 private:
  Tween Create(Ref<GameObject> target, std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
               const glm::vec4& end, float duration);
  /// True once the tween has reached its final value.
  static bool Advance(TweenState& state, float seconds);
  static void Start(TweenState& state);
  static void Apply(TweenState& state, float progress);
  static void ApplyFinal(TweenState& state);
  /// Frees the slot first, so the completion call sees the tween as ended.
  void Complete(std::uint32_t index);
  void Release(std::uint32_t index);

  std::vector<std::unique_ptr<TweenState>> slots_;
  std::vector<std::uint32_t> free_;
  std::size_t count_ = 0;
  Random random_{0x7ee4};
};

}  // namespace fm
