#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace fm {

/// The cargo kinds a job can carry; a kind's name is its text everywhere (load objects, job
/// entries, unlock preferences). The animal kinds come last and only the animal trailer carries them.
enum class CargoItems {
  Apple, Barriercylinder, Bricks, CableReel, CargoBox, Gabion, GasCylinder, Lemon, MilkBottle, MoneyPack,
  OilBarrel, Plywood, Pumpkin, Rice, RoundBale, SeedBag, SimpleBarrel, SquareBale, StrawBales, Tjabo,
  WaterMelon, Wheat, WoodBarrel, WoodBeam, WoodenCrate, WoodLogsOne, WoodLogsTwo, WoodLumber, WoodLumber2,
  Pig, Cow, Horse, Goat, Buffalo,
};

inline constexpr int kCargoItemCount = 34;
inline constexpr CargoItems kFirstAnimalCargo = CargoItems::Pig;

inline constexpr std::array<std::string_view, kCargoItemCount> kCargoItemNames{
    "Apple",      "Barriercylinder", "Bricks",      "CableReel",   "CargoBox",     "Gabion",      "GasCylinder",
    "Lemon",      "MilkBottle",      "MoneyPack",   "OilBarrel",   "Plywood",      "Pumpkin",     "Rice",
    "RoundBale",  "SeedBag",         "SimpleBarrel", "SquareBale", "StrawBales",   "Tjabo",       "WaterMelon",
    "Wheat",      "WoodBarrel",      "WoodBeam",    "WoodenCrate", "WoodLogsOne",  "WoodLogsTwo", "WoodLumber",
    "WoodLumber2", "Pig",            "Cow",         "Horse",       "Goat",         "Buffalo",
};

inline constexpr std::string_view CargoItemName(CargoItems item) { return kCargoItemNames[static_cast<int>(item)]; }
inline constexpr bool IsAnimalCargo(CargoItems item) { return static_cast<int>(item) >= static_cast<int>(kFirstAnimalCargo); }

/// The kind of that name; nothing for a name that is no kind.
inline std::optional<CargoItems> CargoItemByName(std::string_view name) {
  for (int i = 0; i < kCargoItemCount; ++i) {
    if (kCargoItemNames[static_cast<std::size_t>(i)] == name) return static_cast<CargoItems>(i);
  }
  return std::nullopt;
}

}  // namespace fm
