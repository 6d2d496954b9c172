#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace fm {

/// An endless vertical pulse: the height scale goes to 10, then between 3 and 10, a second each way.
class ScaleUpDown : public Component {
 public:
  Ease Easytype = Ease::Linear;
  float ScaleToValue = 1.0f;

  /// Starts the next half of the pulse.
  void Scale();

 protected:
  void OnFirstFrame() override { Scale(); }
};

}  // namespace fm
