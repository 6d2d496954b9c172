#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace fm {

/// An endless scale shake of its element while it is shown.
class Shake : public Component {
 public:
  float ShakeDuration = 1.0f;
  float ShakeStrength = 1.0f;
  /// Degrees.
  float ShakeRandomnes = 90.0f;
  int ShakeVibration = 10;
  bool ShakeFade = false;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  Tween shake_;
};

}  // namespace fm
