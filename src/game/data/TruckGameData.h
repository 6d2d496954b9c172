#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace fm {

/// The one record of the game data file, members in the order they are stored.
struct TruckGameData {
  bool IsAdsRemoved = false;
  std::int32_t TotalCash = 0;
  bool IsTrucksDataPopulated = false;
  std::int32_t TotalTrucks = 0;
  /// Zero-based index of the selected vehicle.
  std::int32_t CurrentTruck = 0;
  /// One flag per vehicle (true = unlocked); absent until the vehicle list is written.
  std::optional<std::vector<bool>> TruckUnlockedOrNot;

  bool operator==(const TruckGameData&) const = default;
};

}  // namespace fm
