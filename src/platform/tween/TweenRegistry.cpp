/*
 * Runs tweens in reusable slots, where a handle finds its tween only while both index and
 * generation match. The To overloads widen their values to vec4 and Create fills a slot; Update
 * then waits out the delay, reads the start value and writes eased values through the setter until
 * the last pass is over. Tweens end through Release, directly or by way of Complete, which retires
 * the handle and puts the slot on the free list. States sit behind pointers, so a reference to one
 * survives the slot vector growing when a callback makes a tween.
 */
#include "platform/tween/TweenRegistry.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/ShakePath.h"

namespace fm {
namespace {

std::uint64_t CurrentFrame() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetTime().FrameCount() : 0;
}

}  // namespace

Tween TweenRegistry::To(Ref<GameObject> target, std::function<float()> get, std::function<void(float)> set,
                        float end, float duration) {
  return Create(
      target, [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); },
      [set = std::move(set)](const glm::vec4& v) { set(v.x); }, glm::vec4(end, 0.0f, 0.0f, 0.0f), duration);
}

Tween TweenRegistry::To(Ref<GameObject> target, std::function<glm::vec2()> get,
                        std::function<void(const glm::vec2&)> set, const glm::vec2& end, float duration) {
  return Create(
      target, [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f); },
      [set = std::move(set)](const glm::vec4& v) { set(glm::vec2(v)); }, glm::vec4(end, 0.0f, 0.0f), duration);
}

Tween TweenRegistry::To(Ref<GameObject> target, std::function<glm::vec3()> get,
                        std::function<void(const glm::vec3&)> set, const glm::vec3& end, float duration) {
  return Create(
      target, [get = std::move(get)] { return glm::vec4(get(), 0.0f); },
      [set = std::move(set)](const glm::vec4& v) { set(glm::vec3(v)); }, glm::vec4(end, 0.0f), duration);
}

Tween TweenRegistry::To(Ref<GameObject> target, std::function<glm::vec4()> get,
                        std::function<void(const glm::vec4&)> set, const glm::vec4& end, float duration) {
  return Create(target, std::move(get), std::move(set), end, duration);
}

Tween TweenRegistry::Shake(Ref<GameObject> target, std::function<glm::vec3()> get,
                           std::function<void(const glm::vec3&)> set, const ShakeSettings& settings) {
  // The zero end is provisional: once the path has points, Start replaces it with the start value,
  // so the final write restores the original.
  Tween tween = To(target, std::move(get), std::move(set), glm::vec3(0.0f), settings.duration);
  TweenState* state = Find(tween.index_, tween.generation_);
  MakeShakePath(settings, random_, state->shake_points);
  state->ease = Ease::Linear;
  return tween;
}

Tween TweenRegistry::Create(Ref<GameObject> target, std::function<glm::vec4()> get,
                            std::function<void(const glm::vec4&)> set, const glm::vec4& end, float duration) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(std::make_unique<TweenState>());
  }
  TweenState& s = *slots_[index];
  const std::uint32_t generation = s.generation;
  // The points vector is carried across the reset to keep its storage for a later shake. It is
  // emptied because Start and Apply take a non-empty path to mean a shake.
  std::vector<glm::vec3> shake_storage = std::move(s.shake_points);
  s = TweenState{};
  s.generation = generation;
  s.shake_points = std::move(shake_storage);
  s.shake_points.clear();
  s.active = true;
  // Kept apart from the reference itself, since a target that has died tests false just as a null
  // one does, and only the former may end the tween.
  s.has_target = !(target == Ref<GameObject>());
  s.target = target;
  s.get = std::move(get);
  s.set = std::move(set);
  s.end = end;
  s.duration = duration > 0.0f ? duration : 0.0f;
  s.created_frame = CurrentFrame();
  ++count_;
  return Tween(this, index, generation);
}

TweenState* TweenRegistry::Find(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  TweenState* s = slots_[index].get();
  // A handle with index 3 and generation 0 stops matching once slot 3 is released and its
  // generation becomes 1, even if a new tween lives there.
  return s->active && s->generation == generation ? s : nullptr;
}

int TweenRegistry::Kill(const GameObject& target, bool complete) {
  const Ref<GameObject> ref(const_cast<GameObject*>(&target));
  int killed = 0;
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    const TweenState& s = *slots_[i];
    if (s.active && s.has_target && s.target == ref) {
      Kill(i, complete);
      ++killed;
    }
  }
  return killed;
}

void TweenRegistry::KillAll() {
  for (std::uint32_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i]->active) Release(i);
  }
}

void TweenRegistry::Kill(std::uint32_t index, bool complete) {
  TweenState& s = *slots_[index];
  if (!s.active) return;
  if (!complete) {
    Release(index);
    return;
  }
  // With the target gone the setter is not run, though the completion call still is. A tween that
  // has not started reads its start value first, because a shake or an even Yoyo ends on it.
  if (!s.has_target || s.target) {
    if (!s.started) Start(s);
    ApplyFinal(s);
  }
  Complete(index);
}

void TweenRegistry::Update(float game_seconds, float real_seconds, std::uint64_t frame) {
  // Tweens made by completion calls land past `count` or in freed slots marked with this frame.
  const std::size_t count = slots_.size();
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenState& s = *slots_[i];
    if (!s.active || s.created_frame == frame) continue;
    if (s.has_target && !s.target) {
      // A lost target ends the tween without its completion call.
      Release(i);
      continue;
    }
    if (Advance(s, s.real_time ? real_seconds : game_seconds)) Complete(i);
  }
}

void TweenRegistry::Start(TweenState& s) {
  s.start = s.get();
  if (!s.shake_points.empty()) s.end = s.start;
  s.started = true;
}

bool TweenRegistry::Advance(TweenState& s, float seconds) {
  if (!s.started) {
    if (s.delay_left > 0.0f) {
      s.delay_left -= seconds;
      if (s.delay_left > 0.0f) return false;
      // Time left over from the delay goes into the motion: a delay of 0.05 and a step of 0.08
      // leave -0.03, so the tween moves by 0.03 in this same update.
      seconds = -s.delay_left;
      s.delay_left = 0.0f;
    }
    Start(s);
  }
  s.elapsed += seconds;
  // Testing the duration first also keeps zero out of the division below. Only a positive loop
  // count can run out of time.
  if (s.duration <= 0.0f || (s.loops > 0 && s.elapsed >= static_cast<double>(s.duration) * s.loops)) {
    ApplyFinal(s);
    return true;
  }
  // With a duration of 1, 2.5 seconds elapsed give pass 2 and t 0.5. At 1.25 seconds, pass 1 is
  // odd, so under Yoyo t turns from 0.25 into 0.75 and the value travels back.
  const double passes = s.elapsed / s.duration;
  const double pass = std::floor(passes);
  float t = static_cast<float>(passes - pass);
  if (s.loop_type == LoopType::Yoyo && static_cast<std::int64_t>(pass) % 2 == 1) t = 1.0f - t;
  Apply(s, t);
  return false;
}

void TweenRegistry::Apply(TweenState& s, float progress) {
  if (!s.shake_points.empty()) {
    s.set(s.start + glm::vec4(ShakeOffsetAt(s.shake_points, progress), 0.0f));
    return;
  }
  const float e = Evaluate(s.ease, progress);
  s.set(s.start + (s.end - s.start) * e);
}

void TweenRegistry::ApplyFinal(TweenState& s) {
  // Two Yoyo passes go out and back and so end at the start; three end at the far value. The
  // stored value is written as it is, free of interpolation rounding.
  const bool back_at_start = s.loop_type == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
  s.set(back_at_start ? s.start : s.end);
}

void TweenRegistry::Complete(std::uint32_t index) {
  // Taken out before Release clears it and run last, because the call may make a tween that reuses
  // this very slot.
  std::function<void()> call = std::move(slots_[index]->on_complete);
  Release(index);
  if (call) call();
}

void TweenRegistry::Release(std::uint32_t index) {
  TweenState& s = *slots_[index];
  s.active = false;
  ++s.generation;
  s.get = nullptr;
  s.set = nullptr;
  s.on_complete = nullptr;
  s.target = Ref<GameObject>();
  free_.push_back(index);
  --count_;
}

}  // namespace fm
