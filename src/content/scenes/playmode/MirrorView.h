#pragma once

#include "platform/core/Component.h"

namespace fm {

/// Shows what the player's tractor's mirror camera of one side sees, turned round as a mirror
/// turns it. The tractor comes with the drive's set-up, so its camera is looked up while shown.
class MirrorView final : public Component {
 public:
  bool left = true;

 protected:
  void OnLateFrame() override;
};

}  // namespace fm
