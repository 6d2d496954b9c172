#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.h"
#include "content/autoplay/ScriptedDriver.h"
#include "game/drive/PlayController.h"
#include "support/GameHarness.h"

namespace fm {

class GameObject;
class VehicleController;

/// The real drive scene with its whole interface, headless on the virtual clock, handed the
/// chosen tractor as the menu hands it over.
class AutoplayDrive {
 public:
  /// `stored_fuel`, when given, is the tank level the tractor's fuel preference holds as the
  /// drive starts; otherwise the tank is full, as on the tractor's first drive.
  AutoplayDrive(const std::string& start, const std::string& destination, int trailer = 1, int vehicle = 0,
                std::optional<float> stored_fuel = std::nullopt);
  ~AutoplayDrive();

  ScriptedDriver& AddDriver();
  /// Runs until the driver has finished or `seconds` of game time are over; true when finished.
  bool RunDriver(double seconds);

  VehicleController* Tractor() const;
  /// Puts the tractor at rest on the ground at `at`, facing `forward`.
  void PlaceTractor(glm::vec2 at, glm::vec2 forward);

  GameHarness game;
  GameContent content;
  PlayController* play = nullptr;
  ScriptedDriver* driver = nullptr;
};

}  // namespace fm
