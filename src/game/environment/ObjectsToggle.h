#pragma once

#include "platform/core/Component.h"

namespace fm {

/// A zone whose first child (nearby scenery, animals) is shown only while the player is inside.
/// Leaving hides it at the end of the frame, so leaving and coming back in one frame does not
/// make it flicker.
class ObjectsToggle final : public Component {
 protected:
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

 private:
  Routine HideAtEndOfFrameCo();
};

}  // namespace fm
