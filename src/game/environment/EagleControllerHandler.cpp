/*
 * Cycles an animator through four boolean states from a routine that has no exit of its own. It
 * begins on the first frame and again whenever the object is enabled after that.
 */
#include "game/environment/EagleControllerHandler.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace fm {

void EagleControllerHandler::OnFirstFrame() {
  EagleAnimator = Owner().GetComponent<Animator>();
  if (EagleAnimator == nullptr) {
    Log::Warning("EagleControllerHandler: \"", Owner().Path(), "\" has no animation controller; it does not animate");
    return;
  }
  // Set only once an animator exists, so OnEnabled starts no cycle before the first frame or on an
  // eagle that cannot animate.
  started_ = true;
  StartRoutine(AnimationCo(), "AnimationCo");
}

void EagleControllerHandler::OnEnabled() {
  // Hiding an object ends its routines; an eagle shown again starts its cycle over.
  if (started_) StartRoutine(AnimationCo(), "AnimationCo");
}

void EagleControllerHandler::AnimTriggers(bool idle1, bool idle, bool idle2, bool run) {
  if (EagleAnimator == nullptr) return;
  EagleAnimator->SetBool("Idle1", idle1);
  EagleAnimator->SetBool("Idle", idle);
  EagleAnimator->SetBool("Idle2", idle2);
  EagleAnimator->SetBool("Run", run);
}

Routine EagleControllerHandler::AnimationCo() {
  for (;;) {
    // Each step passes exactly one true, which clears the previous state in the same call.
    AnimTriggers(true, false, false, false);
    co_await WaitRealSeconds{5.0};
    AnimTriggers(false, true, false, false);
    co_await WaitRealSeconds{5.0};
    AnimTriggers(false, false, true, false);
    co_await WaitRealSeconds{8.0};
    AnimTriggers(false, false, false, true);
    co_await WaitRealSeconds{5.0};
  }
}

}  // namespace fm
