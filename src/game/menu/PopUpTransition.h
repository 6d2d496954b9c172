#pragma once

#include "platform/core/Component.h"

namespace fm {

/// A notice that slides in from above, stays a while and slides out again, each time it is shown.
class PopUpTransition : public Component {
 public:
  /// Seconds of real time the notice stays in.
  float PopUpTime = 2.0f;
  /// Horizontal anchored position of the notice.
  float Xpos = 0.0f;

  void OffPopUp();

 protected:
  void OnEnabled() override;

 private:
  Routine SlideCo();
};

}  // namespace fm
