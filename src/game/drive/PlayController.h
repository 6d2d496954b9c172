#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// The drive of one job. So far only the steps that the trailer, the vehicle's triggers and the
/// ground call, and they only note the call: the drive's own behaviour (set-up, cockpit, fuel,
/// cargo choice, completion, game over) comes with the drive controller.
class PlayController final : public Component {
 public:
  /// The fuel station's pop-up and its close button, shown by the vehicle at a fuel station.
  Ref<GameObject> FuelPopUp;
  Ref<GameObject> FuelPopUpCloseBtn;

  /// The trailer is coupled and its half-second freeze is over.
  void OnTrailerAttached();
  /// The vehicle reached the finish point.
  Routine OnJobCompleteCo();
  /// Cargo touched the ground.
  Routine OnGameOver();
  /// The cockpit's button dispatcher; the vehicle's cargo trigger sends "JobCargoSelectionPanel".
  void OnBtnClick(std::string_view btnname);

  bool TrailerAttached() const { return trailer_attached_; }
  int JobCompleteCalls() const { return job_complete_calls_; }
  int GameOverCalls() const { return game_over_calls_; }
  const std::vector<std::string>& ButtonClicks() const { return button_clicks_; }

 private:
  bool trailer_attached_ = false;
  int job_complete_calls_ = 0;
  int game_over_calls_ = 0;
  std::vector<std::string> button_clicks_;
};

}  // namespace fm
