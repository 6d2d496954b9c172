#include "game/menu/Shake.h"

#include "platform/core/Engine.h"
#include "platform/tween/ShakeSettings.h"
#include "platform/tween/Tweens.h"

namespace fm {

void Shake::OnCreated() {
  // A shake shown on a paused screen must still move.
  GetEngine().GetTime().SetScale(1.0f);
}

void Shake::OnEnabled() {
  // A second showing replaces the first shake instead of piling a new one on it.
  shake_.Kill();
  ShakeSettings settings;
  settings.duration = ShakeDuration;
  settings.strength = glm::vec3(ShakeStrength);
  settings.vibrato = ShakeVibration;
  settings.randomness = ShakeRandomnes;
  settings.fade_out = ShakeFade;
  shake_ = Tweens::ShakeScale(GetTransform(), settings).SetLoops(-1);
}

}  // namespace fm
