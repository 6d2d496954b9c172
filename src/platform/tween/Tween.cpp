/*
 * A handle that reaches its tween through a registry, by index and generation. State looks the
 * tween up afresh on each call, so once the lookup finds nothing the setters and Kill do nothing
 * and chaining still works.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenRegistry.h"

namespace fm {

TweenState* Tween::State() const { return registry_ ? registry_->Find(index_, generation_) : nullptr; }

Tween& Tween::SetEase(Ease ease) {
  if (TweenState* s = State()) s->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // A negative or NaN delay becomes 0.
  if (TweenState* s = State()) s->delay_left = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenState* s = State()) {
    // Zero becomes a single pass, while negative counts are stored as given.
    s->loops = count == 0 ? 1 : count;
    s->loop_type = type;
  }
  return *this;
}

Tween& Tween::SetRealTime(bool real_time) {
  if (TweenState* s = State()) s->real_time = real_time;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> call) {
  if (TweenState* s = State()) s->on_complete = std::move(call);
  return *this;
}

void Tween::Kill(bool complete) {
  // The registry's Kill receives no generation, so this check must come first to keep an outdated
  // handle from acting on its index.
  if (State() != nullptr) registry_->Kill(index_, complete);
}

bool Tween::IsActive() const { return State() != nullptr; }

}  // namespace fm
