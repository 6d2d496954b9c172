#pragma once

#include "platform/core/Component.h"

namespace fm {

/// Turns the orbit camera of its parent object round its target at a steady pace while this
/// object is shown: a showroom's slow turntable view. A drag still turns the view on top.
class OrbitAutoTurn final : public Component {
 public:
  float degrees_per_second = 6.0f;

 protected:
  void OnFrame() override;
};

}  // namespace fm
