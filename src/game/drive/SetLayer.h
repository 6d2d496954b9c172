#pragma once

#include "platform/core/Component.h"

namespace fm {

/// Moves its object (not its children) to layer 12 before its first frame: the layer the mini
/// map draws and only the route-marker reach touches.
class SetLayer final : public Component {
 public:
  static constexpr int kLayer = 12;

 protected:
  void OnFirstFrame() override;
};

}  // namespace fm
