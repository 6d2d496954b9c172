#pragma once

#include <glm/glm.hpp>

#include "platform/tween/Tween.h"

namespace fm {

class Graphic;
class RectTransform;

/// Tween shortcuts for interface elements, on the generic tweens.
class UiTweens {
 public:
  static Tween MoveAnchoredTo(RectTransform& element, const glm::vec2& end, float duration);
  static Tween FadeColorTo(Graphic& graphic, const glm::vec4& end, float duration);
  /// Only the alpha moves; red, green and blue stay.
  static Tween FadeAlphaTo(Graphic& graphic, float end, float duration);
};

}  // namespace fm
