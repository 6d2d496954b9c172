#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace fm {

/// The clock a time-of-day choice sets (year 2021, day 1, second 0).
struct SkyClockChoice {
  int hour = 12;
  int minute = 0;
};

/// "Noon", "Sunset", "Night" (hour 24, not 0) and "Sunrise"; nothing for any other text.
std::optional<SkyClockChoice> TimeOfDayClock(std::string_view timeofday);
/// The sky's preset name of a weather choice ("Clear" is "Clear Sky", ...); nothing for any other text.
std::optional<std::string_view> WeatherPresetOf(std::string_view weather);
/// Whether a time of day shows the vehicle lights ("Night" only); false for other texts.
bool LightsAtTimeOfDay(std::string_view timeofday);
/// Whether a weather switches the vehicle lights on ("HeavyClouds", "HeavyRain", "RainStorm");
/// the other weathers leave them as they are.
bool WeatherNeedsLights(std::string_view weather);
/// Every choice string, in the order of the pop-up's buttons.
std::span<const std::string_view> TimeOfDayChoices();
std::span<const std::string_view> WeatherChoices();

}  // namespace fm
