#pragma once

#include <string>

#include "platform/sky/Season.h"
#include "platform/sky/WeatherPreset.h"

namespace fm {

/// The air temperature the sky reports: a mean by season, a daily swing that is warmest at
/// 15:00 and coldest at 03:00, and the weather's offset.
class SkyTemperature {
 public:
  /// Whole degrees Celsius.
  static int Celsius(Season season, float hour, const WeatherParams& weather);
  /// e.g. "18°C" or "-4°C".
  static std::string Text(Season season, float hour, const WeatherParams& weather);
};

}  // namespace fm
