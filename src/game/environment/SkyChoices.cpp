/*
 * Turns the pop-up's choice strings into sky settings by searching small constant tables, and
 * tells which choices concern the vehicle lights. The functions hold no state, and text that
 * matches no entry exactly gives nullopt or false.
 */
#include "game/environment/SkyChoices.h"

#include <array>
#include <utility>

namespace fm {

namespace {

constexpr std::array<std::pair<std::string_view, SkyClockChoice>, 4> kTimesOfDay{{
    {"Noon", {12, 0}}, {"Sunset", {17, 45}}, {"Night", {24, 0}}, {"Sunrise", {8, 0}},
}};

constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kWeathers{{
    {"Clear", "Clear Sky"},
    {"LightClouds", "Cloudy 2"},
    {"MediumClouds", "Cloudy 3"},
    {"HeavyClouds", "Cloudy 4"},
    {"Foggy", "Foggy 1"},
    {"LightRain", "Light Rain"},
    {"HeavyRain", "Heavy Rain"},
    {"RainStorm", "Storm"},
}};

// These repeat the keys of the two tables above, in the same order. A choice added here but not
// there would be offered and then resolve to nothing.
constexpr std::array<std::string_view, 4> kTimeOfDayNames{"Noon", "Sunset", "Night", "Sunrise"};
constexpr std::array<std::string_view, 8> kWeatherNames{"Clear",     "LightClouds", "MediumClouds", "HeavyClouds",
                                                        "Foggy",     "LightRain",   "HeavyRain",    "RainStorm"};

}  // namespace

// "Sunset" gives hour 17, minute 45; the comparison is case-sensitive, so "sunset" gives nullopt.
std::optional<SkyClockChoice> TimeOfDayClock(std::string_view timeofday) {
  for (const auto& [choice, clock] : kTimesOfDay) {
    if (choice == timeofday) return clock;
  }
  return std::nullopt;
}

std::optional<std::string_view> WeatherPresetOf(std::string_view weather) {
  for (const auto& [choice, preset] : kWeathers) {
    if (choice == weather) return preset;
  }
  return std::nullopt;
}

bool LightsAtTimeOfDay(std::string_view timeofday) { return timeofday == "Night"; }

bool WeatherNeedsLights(std::string_view weather) {
  return weather == "HeavyClouds" || weather == "HeavyRain" || weather == "RainStorm";
}

// The span views constant static storage, so it stays valid for the whole run.
std::span<const std::string_view> TimeOfDayChoices() { return kTimeOfDayNames; }

std::span<const std::string_view> WeatherChoices() { return kWeatherNames; }

}  // namespace fm
