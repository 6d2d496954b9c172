/*
 * Turns actions into names and back through one table.
 */
#include "platform/input/InputAction.h"

#include <array>

namespace fm {
namespace {

// Indexed by the enum's value, so the order must follow InputAction. A name left out at the end
// would still compile and read as empty.
constexpr std::array<std::string_view, kInputActionCount> kNames = {
    "Gas",   "Brake",         "SteerLeft",      "SteerRight", "Steer",   "HandBrake", "Horn",   "Lights", "Camera",
    "Pause", "IndicatorLeft", "IndicatorRight", "Engine",     "Reverse", "SeatBelt",  "Mirror", "Back",
    "LookLeft", "LookRight", "LookUp", "LookDown",
};

}  // namespace

// No range check: the action's value must be below kInputActionCount.
std::string_view ActionName(InputAction action) { return kNames[static_cast<std::size_t>(action)]; }

std::optional<InputAction> ActionFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    // The match is exact, so "gas" does not find "Gas".
    if (kNames[i] == name) return static_cast<InputAction>(i);
  }
  return std::nullopt;
}

}  // namespace fm
