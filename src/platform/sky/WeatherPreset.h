#pragma once

#include <span>
#include <string_view>

namespace fm {

/// The numbers of a weather that the sky blends from one preset to the next.
struct WeatherParams {
  /// Share of the cloud layer that is cloud, 0..1.
  float cloud_cover = 0.0f;
  /// Density of the exponential-squared fog, per metre.
  float fog_density = 0.0f;
  /// How far the sky and fog colours turn from blue towards overcast grey, 0..1.
  float greyness = 0.0f;
  /// How much sunlight the weather takes away, 0..1.
  float dimming = 0.0f;
  /// Particles per second near the camera.
  float rain_rate = 0.0f;
  float snow_rate = 0.0f;
  /// Added to the season's temperature, in degrees Celsius.
  float temperature_offset = 0.0f;
  /// How fast the wind drives the clouds along their wind direction, cloud textures per minute.
  float wind = 0.0f;
  /// Lightning flashes per minute.
  float lightning = 0.0f;

  /// `t` = 0 gives `from`, 1 gives `to`.
  static WeatherParams Lerp(const WeatherParams& from, const WeatherParams& to, float t);
};

struct WeatherPreset {
  std::string_view name;
  WeatherParams params;
};

/// The named weathers the sky knows.
class WeatherPresets {
 public:
  static std::span<const WeatherPreset> All();
  /// Null when no preset has exactly this name.
  static const WeatherPreset* Find(std::string_view name);
  /// "Clear Sky": what the sky shows before anyone picks a weather.
  static const WeatherPreset& Default();
};

}  // namespace fm
