/*
 * Runs without an end: a finished tween calls Scale() again, which flips the target (1 to 10, 10
 * to 3, 3 to 10).
 */
#include "game/menu/ScaleUpDown.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace fm {

void ScaleUpDown::Scale() {
  ScaleToValue = ScaleToValue == 10.0f ? 3.0f : 10.0f;
  Tweens::ScaleAxisTo(GetTransform(), 1, ScaleToValue, 1.0f).SetEase(Easytype).OnComplete([this] { Scale(); });
}

}  // namespace fm
