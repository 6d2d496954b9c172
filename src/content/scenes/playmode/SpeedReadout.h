#pragma once

#include "platform/core/Component.h"

namespace fm {

class Text;

/// Shows the active player vehicle's speed in whole km/h on its object's text each frame; "0"
/// while there is no vehicle.
class SpeedReadout final : public Component {
 public:
  /// The speed last shown.
  int Shown() const { return shown_; }

 protected:
  void OnFirstFrame() override { Show(true); }
  void OnFrame() override { Show(false); }

 private:
  void Show(bool always);
  int shown_ = -1;
};

}  // namespace fm
