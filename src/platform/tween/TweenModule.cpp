/*
 * Chains the live modules through `current` and `previous_`, and after each late frame hands the
 * engine's scaled and unscaled frame times to the registry, so pausing is decided per tween.
 */
#include "platform/tween/TweenModule.h"

#include "platform/core/Engine.h"

namespace fm {
namespace {

TweenModule* current = nullptr;

}  // namespace

TweenModule::TweenModule(Engine& engine) : engine_(engine), previous_(current) {
  current = this;
  engine_.AddModule(*this);
}

TweenModule::~TweenModule() {
  engine_.RemoveModule(*this);
  if (current == this) current = previous_;
}

TweenModule* TweenModule::CurrentOrNull() { return current; }

void TweenModule::AfterLateFrame() {
  const Time& time = engine_.GetTime();
  registry_.Update(time.DeltaTime(), time.UnscaledDeltaTime(), time.FrameCount());
}

}  // namespace fm
