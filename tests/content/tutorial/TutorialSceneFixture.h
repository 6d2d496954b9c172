#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/scenes/tutorial/TutorialCards.h"
#include "game/ads/AdsFixture.h"

namespace fm {

class TractorController;
class TruckTutorial;
class TruckTutorialWalkThrough;
class VehicleCamera;

/// The tutorial scene headless with physics, loaded from the shipped content (or with cards of
/// the test's own), ads online with the simulated network: not started, an interstitial is
/// over at once; `StartAds()` before loading makes one show until its close control is pressed.
class TutorialSceneFixture : public AdsFixture {
 protected:
  TutorialSceneFixture();
  ~TutorialSceneFixture() override;

  void StartAds() { Started(); }
  /// Loads the scene; with `cards` the content's are replaced.
  void Load(const std::vector<TutorialCardText>* cards = nullptr);
  /// Runs until the start-up has shown the interface (at most `seconds`); true when it has.
  bool RunUntilStarted(double seconds = 5.0);
  bool Shown(std::string_view name);
  std::string TextOf(std::string_view name);

  TruckTutorial* tutorial = nullptr;
  TruckTutorialWalkThrough* walk = nullptr;
  TractorController* tractor = nullptr;
  VehicleCamera* camera = nullptr;
};

}  // namespace fm
