#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace fm {

/// A key code by the name the key has on the keyboard ("W", "Up", "Space", "Escape").
std::optional<std::int32_t> KeyFromName(std::string_view name);
/// A gamepad button by its standard name ("a", "start", "dpleft", "leftshoulder").
std::optional<int> GamepadButtonFromName(std::string_view name);
/// A gamepad axis by its standard name ("leftx", "righttrigger").
std::optional<int> GamepadAxisFromName(std::string_view name);

}  // namespace fm
