#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm {

/// A key code by the name the key has on the keyboard ("W", "Up", "Space", "Escape").
std::optional<std::int32_t> KeyFromName(std::string_view name);
/// A gamepad button by its standard name ("a", "start", "dpleft", "leftshoulder").
std::optional<int> GamepadButtonFromName(std::string_view name);
/// A gamepad axis by its standard name ("leftx", "righttrigger").
std::optional<int> GamepadAxisFromName(std::string_view name);

/// The other way round, for showing a binding to the player: the key's name on the keyboard
/// ("W", "Space"), the button's or axis's standard name ("a", "righttrigger"); "" when unknown.
std::string KeyName(std::int32_t key);
std::string GamepadButtonName(int button);
std::string GamepadAxisName(int axis);

}  // namespace fm
