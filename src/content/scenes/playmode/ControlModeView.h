#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class GameObject;

/// Shows only the steering controls of the mode the vehicle kit reads (arrows, wheel or tilt),
/// so a hidden mode's controls neither show nor take presses.
class ControlModeView final : public Component {
 public:
  Ref<GameObject> arrows;
  Ref<GameObject> steering;
  Ref<GameObject> tilt;

  /// Matches the holders to the kit's mode now.
  void Apply();

 protected:
  void OnFirstFrame() override { Apply(); }
  void OnFrame() override { Apply(); }
};

}  // namespace fm
