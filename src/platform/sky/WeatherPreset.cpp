/*
 * Holds the fixed table of named weathers and blends two sets of weather numbers. Lookups hand out
 * references, pointers or a span into the one constant table, so they stay valid for the whole run
 * and nobody has to free them.
 */
#include "platform/sky/WeatherPreset.h"

#include <array>

namespace fm {

namespace {

// cover, fog, grey, dimming, rain, snow, temperature, wind, lightning
constexpr std::array kPresets{
    WeatherPreset{"Clear Sky", {0.12f, 0.0012f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.1f, 0.0f}},
    WeatherPreset{"Cloudy 1", {0.3f, 0.0014f, 0.1f, 0.05f, 0.0f, 0.0f, 1.0f, 0.15f, 0.0f}},
    WeatherPreset{"Cloudy 2", {0.45f, 0.0016f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f, 0.2f, 0.0f}},
    WeatherPreset{"Cloudy 3", {0.6f, 0.0019f, 0.35f, 0.2f, 0.0f, 0.0f, -1.0f, 0.25f, 0.0f}},
    WeatherPreset{"Cloudy 4", {0.8f, 0.0023f, 0.55f, 0.35f, 0.0f, 0.0f, -2.0f, 0.35f, 0.0f}},
    WeatherPreset{"Foggy 1", {0.5f, 0.012f, 0.7f, 0.3f, 0.0f, 0.0f, -3.0f, 0.05f, 0.0f}},
    WeatherPreset{"Light Rain", {0.75f, 0.0035f, 0.6f, 0.35f, 500.0f, 0.0f, -4.0f, 0.4f, 0.0f}},
    WeatherPreset{"Heavy Rain", {0.9f, 0.0055f, 0.75f, 0.5f, 1400.0f, 0.0f, -5.0f, 0.6f, 0.0f}},
    WeatherPreset{"Storm", {1.0f, 0.007f, 0.85f, 0.7f, 2500.0f, 0.0f, -6.0f, 1.6f, 6.0f}},
    WeatherPreset{"Light Snow", {0.7f, 0.004f, 0.6f, 0.25f, 0.0f, 150.0f, -8.0f, 0.2f, 0.0f}},
    WeatherPreset{"Heavy Snow", {0.9f, 0.008f, 0.75f, 0.4f, 0.0f, 450.0f, -11.0f, 0.5f, 0.0f}},
};

// Does not clamp t: values outside 0..1 carry on past either end. Halfway from Clear Sky to Storm
// the rain rate is 0 + (2500 - 0) * 0.5 = 1250.
float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

WeatherParams WeatherParams::Lerp(const WeatherParams& from, const WeatherParams& to, float t) {
  // The values are matched to fields by position, so their order must follow the declaration of
  // WeatherParams. A new field needs its Mix here too, or blends leave it at its default.
  return {Mix(from.cloud_cover, to.cloud_cover, t),   Mix(from.fog_density, to.fog_density, t),
          Mix(from.greyness, to.greyness, t),         Mix(from.dimming, to.dimming, t),
          Mix(from.rain_rate, to.rain_rate, t),       Mix(from.snow_rate, to.snow_rate, t),
          Mix(from.temperature_offset, to.temperature_offset, t), Mix(from.wind, to.wind, t),
          Mix(from.lightning, to.lightning, t)};
}

std::span<const WeatherPreset> WeatherPresets::All() { return kPresets; }

const WeatherPreset* WeatherPresets::Find(std::string_view name) {
  for (const WeatherPreset& preset : kPresets) {
    // The comparison is case-sensitive and covers the whole name.
    if (preset.name == name) return &preset;
  }
  return nullptr;
}

// Takes the first row, so moving another preset to the top of the table changes the default.
const WeatherPreset& WeatherPresets::Default() { return kPresets.front(); }

}  // namespace fm
