/*
 * Fills GameController's shared state from the content before a drive: the vehicle count, the
 * current tractor's tank and top speed, then a start and a destination. The vehicle part comes
 * first and needs no country, while the location part ends early without one. Locations that are
 * already set are kept.
 */
#include "content/scenes/DriveHandOver.h"

#include <vector>

#include "content/GameContent.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "platform/core/Log.h"

namespace fm {

void HandOverToTheDrive(const GameContent& content) {
  const std::vector<TractorFigures>& tractors = content.vehicles.tractors;
  // Before a menu has written the vehicle list, only the content knows how many there are.
  GameController& data = GameController::Instance();
  data.SetVehicleCount(static_cast<int>(tractors.size()));
  const int index = data.GetTruckData("CurrentTruck");
  // The index is read from the game data, not from the content, so it is checked against the list
  // before it is used.
  if (index >= 0 && index < static_cast<int>(tractors.size())) {
    const TractorFigures& tractor = tractors[static_cast<std::size_t>(index)];
    GameController::ThisTruckTotalFuel = tractor.fuel_capacity;
    GameController::TruckMaxSpeed = tractor.top_speed;
    pref::TractorCurrentFuel(index, tractor.fuel_capacity).WriteDefaultIfMissing();
  } else {
    Log::Warning("no figures for vehicle index ", index, " in the content; the drive keeps the template's");
  }
  if (!content.country) return;
  const auto& locations = content.country->Layout().locations;
  if (GameController::StartingLocation.empty() && !locations.empty()) {
    GameController::StartingLocation = locations.front().name;
  }
  if (GameController::DestinationLocation.empty()) {
    // Takes the first location that isn't the start: with A, B, C and start A it picks B. With a
    // single location the destination stays empty.
    for (const auto& location : locations) {
      if (location.name == GameController::StartingLocation) continue;
      GameController::DestinationLocation = location.name;
      break;
    }
  }
}

}  // namespace fm
