/*
 * Holds the fixed table of cockpit operations and hands it out as a read-only view, so callers can
 * walk it without copying.
 */
#include "content/scenes/playmode/CockpitOperations.h"

#include <array>

namespace fm {

namespace {

// The size must match the rows, since a larger one would add entries with empty labels.
constexpr std::array<CockpitOperation, 15> kOperations{{
    {"GAS", InputAction::Gas},
    {"BRAKE", InputAction::Brake},
    {"STEER LEFT", InputAction::SteerLeft},
    {"STEER RIGHT", InputAction::SteerRight},
    {"HAND BRAKE", InputAction::HandBrake},
    {"ENGINE", InputAction::Engine},
    {"DRIVE / REVERSE", InputAction::Reverse},
    {"SEAT BELT", InputAction::SeatBelt},
    {"LIGHTS", InputAction::Lights},
    {"LEFT SIGNAL", InputAction::IndicatorLeft},
    {"RIGHT SIGNAL", InputAction::IndicatorRight},
    {"HORN", InputAction::Horn},
    {"MIRRORS", InputAction::Mirror},
    {"CAMERA", InputAction::Camera},
    {"PAUSE / RESUME", InputAction::Pause},
}};

}  // namespace

// The table is static, so the span stays valid for the whole run.
std::span<const CockpitOperation> CockpitOperations() { return kOperations; }

}  // namespace fm
