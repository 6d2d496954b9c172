#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace fm {

/// What the player can do, whatever the device. Steer is an axis (-1 left .. 1 right); the rest
/// read 0..1. The Look actions turn a view that is looked round rather than driven.
enum class InputAction {
  Gas,
  Brake,
  SteerLeft,
  SteerRight,
  Steer,
  HandBrake,
  Horn,
  Lights,
  Camera,
  Pause,
  IndicatorLeft,
  IndicatorRight,
  Engine,
  Reverse,
  SeatBelt,
  Mirror,
  Back,
  LookLeft,
  LookRight,
  LookUp,
  LookDown,
};

inline constexpr std::size_t kInputActionCount = static_cast<std::size_t>(InputAction::LookDown) + 1;

/// The action's name as written in input.json ("Gas", "SteerLeft", ...).
std::string_view ActionName(InputAction action);
std::optional<InputAction> ActionFromName(std::string_view name);

}  // namespace fm
