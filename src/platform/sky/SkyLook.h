#pragma once

#include <glm/glm.hpp>

#include "platform/sky/WeatherPreset.h"

namespace fm {

/// Where the sun runs: it rises in the east (+x) at `sunrise_hour`, stands in the south (-z) at
/// its highest and sets in the west at `sunset_hour`; at night it runs below the north.
struct SunPath {
  float sunrise_hour = 7.25f;
  float sunset_hour = 18.25f;
  /// Elevation at the middle of the day, degrees.
  float highest_elevation = 60.0f;
  /// How far below the horizon it sinks at the middle of the night, degrees.
  float lowest_elevation = 40.0f;

  /// Unit vector from the ground towards the sun at `hour` (0..24).
  glm::vec3 SunDirection(float hour) const;
};

/// What the renderer shows for one hour and weather.
struct SkyLook {
  /// Towards the sun; below the horizon at night.
  glm::vec3 sun_direction{0.0f, 1.0f, 0.0f};
  /// The way the scene's light travels: from the sun by day, from the moon by night.
  glm::vec3 light_direction{0.0f, -1.0f, 0.0f};
  glm::vec3 light_color{1.0f};
  float light_intensity = 1.0f;
  glm::vec3 ambient{0.4f};
  /// The sky at the horizon away from the sun, and the camera's clear colour; the fog takes the
  /// same colour so far things melt into the sky.
  glm::vec3 sky_color{0.62f, 0.76f, 0.94f};
  /// Overhead: deeper than the horizon, near black at night.
  glm::vec3 zenith_color{0.2f, 0.4f, 0.82f};
  /// The horizon under the sun: a pale glare by day, orange at sunrise and sunset.
  glm::vec3 sun_glow_color{0.9f, 0.92f, 0.95f};
  float fog_density = 0.0f;
  /// Multiplies the cloud texture.
  glm::vec3 cloud_tint{1.0f};
  float cloud_cover = 0.0f;
  float rain_rate = 0.0f;
  float snow_rate = 0.0f;

  static SkyLook Compute(float hour, const WeatherParams& weather, const SunPath& path = {});
};

}  // namespace fm
