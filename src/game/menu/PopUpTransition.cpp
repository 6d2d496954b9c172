/*
 * Runs one showing as a coroutine: OnEnabled() clears the owner's tweens and starts SlideCo(),
 * which slides in, waits, slides out and then hides the owner. Hiding at the end lets the next
 * showing enable the component and start over.
 */
#include "game/menu/PopUpTransition.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace fm {

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr float kInY = -150.0f;
constexpr float kOutY = 150.0f;
}  // namespace

void PopUpTransition::OnEnabled() {
  // Showing it again restarts the sequence from the top.
  Tweens::Kill(Owner());
  StartRoutine(SlideCo(), "SlideCo");
}

Routine PopUpTransition::SlideCo() {
  RectTransform* element = Owner().GetComponent<RectTransform>();
  if (element == nullptr) co_return;
  Tween in = UiTweens::MoveAnchoredTo(*element, {Xpos, kInY}, kSlideSeconds).SetEase(Ease::Linear);
  // The stay time starts counting once the slide in has ended, not when it begins.
  co_await WaitUntil{[in] { return !in.IsActive(); }};
  co_await WaitRealSeconds{PopUpTime};
  UiTweens::MoveAnchoredTo(*element, {Xpos, kOutY}, kSlideSeconds).SetEase(Ease::Linear).OnComplete([this] {
    OffPopUp();
  });
}

void PopUpTransition::OffPopUp() { Owner().Hide(); }

}  // namespace fm
