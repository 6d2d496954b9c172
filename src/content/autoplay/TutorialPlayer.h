#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class TractorController;
class TruckTutorial;
class TruckTutorialWalkThrough;

/// What the scripted tutorial run saw, printed as one JSON line.
struct TutorialRunReport {
  /// "completed", or "stopped:<step>" when the run ended first, or "failed:<why>".
  std::string outcome;
  int cards = 0;
  int cards_paged = 0;
  /// Controls pressed, held or turned on their own card.
  int controls_tried = 0;
  /// How far the tractor turned on its loop, degrees.
  float loop_degrees = 0.0f;
  bool menu_reached = false;
  /// "IsTruckTutorial" once the menu was reached.
  std::string is_truck_tutorial;

  std::string ToJson() const;
};

/// Plays the tutorial scene as a player would, through the screen: waits for the start-up,
/// tries each card's control once (a tap on a button, the pedals and the wheel held a moment),
/// pages on with the card's own control, drives a loop round the bales, presses the closing
/// button and checks that the menu came up with "IsTruckTutorial" stored as "No". It survives
/// the load of the menu to see that.
class TutorialPlayer final : public Component {
 public:
  bool Finished() const { return finished_; }
  /// The run so far; the outcome says where an unfinished run got to.
  TutorialRunReport Report() const;
  /// All of it passed: every card paged, the loop turned, the menu reached, the flag "No".
  bool AllGood() const { return finished_ && report_.outcome == "completed"; }

 protected:
  void OnCreated() override;

 private:
  Routine PlayCo();
  Routine TryControlCo(std::string control);
  Routine LoopCo();
  TractorController* Tractor() const;
  void Fail(std::string why);

  TutorialRunReport report_;
  std::string step_ = "loading";
  bool finished_ = false;
};

}  // namespace fm
