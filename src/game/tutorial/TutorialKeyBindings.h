#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class TruckTutorial;

/// The desktop's keys and pad buttons in the tutorial, as in the drive: each press reaches the
/// tutorial's controller as its on-screen button sends it. Nothing works while the loading cover
/// is up or the driving panel is hidden. The tutorial has no pause.
class TutorialKeyBindings final : public Component {
 public:
  /// Found in the scene when empty.
  Ref<TruckTutorial> tutorial;

 protected:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  TruckTutorial* Tutorial();
  void ReleaseHandBrake(TruckTutorial& t);

  bool hand_brake_held_ = false;
};

}  // namespace fm
