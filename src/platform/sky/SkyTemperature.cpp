/*
 * Computes the air temperature for a season, an hour and a weather, as a whole number or as text.
 * Text goes through Celsius, so both apply the same snow cap and rounding.
 */
#include "platform/sky/SkyTemperature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fm {

namespace {

struct Climate {
  float mean;
  float swing;
};

Climate ClimateOf(Season season) {
  switch (season) {
    case Season::Spring: return {13.0f, 5.0f};
    case Season::Summer: return {24.0f, 6.0f};
    case Season::Autumn: return {12.0f, 4.0f};
    case Season::Winter: return {1.0f, 3.0f};
  }
  return {13.0f, 5.0f};
}

}  // namespace

int SkyTemperature::Celsius(Season season, float hour, const WeatherParams& weather) {
  const Climate climate = ClimateOf(season);
  // The cosine peaks at hour 15 and repeats every 24 hours, so an hour past midnight needs no
  // wrapping. Winter at 03:00 in Heavy Snow gives 1 - 3 - 11 = -13.
  const float phase = 2.0f * std::numbers::pi_v<float> * (hour - 15.0f) / 24.0f;
  float celsius = climate.mean + climate.swing * std::cos(phase) + weather.temperature_offset;
  // Falling snow at summer warmth would read wrong on the report.
  if (weather.snow_rate > 0.0f) celsius = std::min(celsius, 1.0f);
  return static_cast<int>(std::lround(celsius));
}

std::string SkyTemperature::Text(Season season, float hour, const WeatherParams& weather) {
  return std::to_string(Celsius(season, hour, weather)) + "\u00B0C";
}

}  // namespace fm
