#pragma once

#include <span>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/InputAction.h"

namespace fm {

class PlayController;

/// The desktop's keys and pad buttons for the cockpit: each press reaches the drive controller
/// as the on-screen button sends it, so a keyboard player and a touch player get the same drive.
/// Gas, brake and steering the vehicle reads from the devices itself. While the pause menu is up
/// only the pause key works (it resumes); while another panel has the controls, nothing does.
class DriveKeyBindings final : public Component {
 public:
  /// The drive to send the presses to; found in the scene when empty.
  Ref<PlayController> play;

  /// An action that is one cockpit button, and the button's name as the dispatcher takes it.
  struct ButtonKey {
    InputAction action;
    std::string_view button;
  };
  /// The cockpit's one-button actions; the tutorial's keys are the same.
  static std::span<const ButtonKey> CockpitButtonKeys();

  /// True while a panel (or the pause) has taken the driving controls away.
  static bool ControlsTaken(const PlayController& drive, float time_scale);

 protected:
  void OnFrame() override;
  void OnDisabled() override;

 private:
  PlayController* Drive();
  void ReleaseHandBrake(PlayController& drive);

  bool hand_brake_held_ = false;
};

}  // namespace fm
