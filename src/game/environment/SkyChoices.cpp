#include "game/environment/SkyChoices.h"

#include <array>
#include <utility>

namespace fm {

namespace {

struct WeatherRow {
  std::string_view choice;
  std::string_view preset;
  bool heavy;
};

constexpr std::array<std::pair<std::string_view, SkyClockChoice>, 4> kTimesOfDay{{
    {"Noon", {12, 0}}, {"Sunset", {17, 45}}, {"Night", {24, 0}}, {"Sunrise", {8, 0}},
}};

constexpr std::array<WeatherRow, 8> kWeathers{{
    {"Clear", "Clear Sky", false},
    {"LightClouds", "Cloudy 2", false},
    {"MediumClouds", "Cloudy 3", false},
    {"HeavyClouds", "Cloudy 4", true},
    {"Foggy", "Foggy 1", false},
    {"LightRain", "Light Rain", false},
    {"HeavyRain", "Heavy Rain", true},
    {"RainStorm", "Storm", true},
}};

const WeatherRow* FindWeather(std::string_view weather) {
  for (const WeatherRow& row : kWeathers) {
    if (row.choice == weather) return &row;
  }
  return nullptr;
}

}  // namespace

std::optional<SkyClockChoice> TimeOfDayClock(std::string_view timeofday) {
  for (const auto& [choice, clock] : kTimesOfDay) {
    if (choice == timeofday) return clock;
  }
  return std::nullopt;
}

std::optional<std::string_view> WeatherPresetOf(std::string_view weather) {
  const WeatherRow* row = FindWeather(weather);
  if (row == nullptr) return std::nullopt;
  return row->preset;
}

bool IsHeavyWeather(std::string_view weather) {
  const WeatherRow* row = FindWeather(weather);
  return row != nullptr && row->heavy;
}

}  // namespace fm
