/*
 * Builds the tweens from a getter and a setter on the component's public field, passing a Ref to
 * its owning object along with them.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace fm {

Tween UiTweens::MoveAnchoredTo(RectTransform& element, const glm::vec2& end, float duration) {
  // The lambdas run after this call has returned, so they hold the component's address by value.
  RectTransform* target = &element;
  return Tweens::To(
      Ref<GameObject>(element.Owner()), [target] { return target->anchored_position; },
      [target](const glm::vec2& value) { target->anchored_position = value; }, end, duration);
}

Tween UiTweens::FadeColorTo(Graphic& graphic, const glm::vec4& end, float duration) {
  Graphic* target = &graphic;
  return Tweens::To(
      Ref<GameObject>(graphic.Owner()), [target] { return target->color; },
      [target](const glm::vec4& value) { target->color = value; }, end, duration);
}

// Writes the alpha alone, so a tint set elsewhere while the fade runs is kept; FadeColorTo
// overwrites all four channels.
Tween UiTweens::FadeAlphaTo(Graphic& graphic, float end, float duration) {
  Graphic* target = &graphic;
  return Tweens::To(
      Ref<GameObject>(graphic.Owner()), [target] { return target->color.a; },
      [target](float value) { target->color.a = value; }, end, duration);
}

}  // namespace fm
