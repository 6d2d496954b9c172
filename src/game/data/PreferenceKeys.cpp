/*
 * Builds the preference keys whose names contain a vehicle, trailer, location or cargo, choosing
 * default and owner per item. Stored values are found by these exact names, so changing a piece of
 * one would orphan them.
 */
#include "game/data/PreferenceKeys.h"

#include <string>

namespace fm::pref {

FloatKey TractorCurrentFuel(int vehicle, float capacity) {
  // Vehicle 2 gives "Tractor2CurrentFuel", which reads as a full tank until written.
  return FloatKey("Tractor" + std::to_string(vehicle) + "CurrentFuel", capacity, KeyOwner::Menu);
}

StringKey TrailerIsUnlocked(int trailer) {
  return StringKey("Trailer" + std::to_string(trailer) + "IsUnlocked", trailer == 1 ? "Yes" : "No",
                   trailer == 1 ? KeyOwner::Menu : KeyOwner::LocationSelection);
}

StringKey LocationIsUnlocked(std::string_view location) {
  const bool first = location == "GreenMeadow";
  return StringKey(std::string(location) + "IsUnlocked", first ? "Yes" : "No",
                   first ? KeyOwner::Menu : KeyOwner::LocationSelection);
}

StringKey CargoItemIsUnlocked(std::string_view cargo) {
  // Compared exactly, case included; any other cargo starts locked.
  const bool open = cargo == "Pig" || cargo == "WoodBarrel";
  return StringKey("CargoItem" + std::string(cargo) + "IsUnlocked", open ? "Yes" : "No",
                   open ? KeyOwner::DriveController : KeyOwner::CargoSelection);
}

}  // namespace fm::pref
