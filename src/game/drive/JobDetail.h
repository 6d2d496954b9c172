#pragma once

#include "game/drive/CargoItems.h"
#include "platform/core/Component.h"

namespace fm {

/// One entry of the job list: its cargo kind and base reward. Its object has two highlight
/// children (0 and 1) and a child "JobDetails" with the labels "JobText", "LocationFromText",
/// "LocationToText" and "RewardText".
class JobDetail final : public Component {
 public:
  CargoItems cargoItems = CargoItems::Apple;
  int JobReward = 900;

 protected:
  /// Fills the route and reward labels from the chosen start and destination.
  void OnCreated() override;
};

}  // namespace fm
