#pragma once

#include <span>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputAction.h"

namespace fm {

class PlayController;

/// A cockpit operation a key or pad button also does, as the control page names it.
struct CockpitOperation {
  std::string_view label;
  InputAction action;
};

/// Every cockpit operation with a device binding, in the control page's order.
std::span<const CockpitOperation> CockpitOperations();

/// Lets the keyboard and gamepad press the cockpit's buttons: each bound action sends the
/// button's name to the drive controller while the driving panel is up (pause also resumes).
/// The pedals and steering keys the vehicle reads itself; here they add the pedal routines.
class CockpitKeys final : public Component {
 public:
  Ref<PlayController> play;

 protected:
  void OnFrame() override;
};

}  // namespace fm
