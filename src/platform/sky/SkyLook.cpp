#include "platform/sky/SkyLook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fm {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Wrap24(float hour) {
  const float wrapped = std::fmod(hour, 24.0f);
  return wrapped < 0.0f ? wrapped + 24.0f : wrapped;
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

float Luma(const glm::vec3& c) { return glm::dot(c, glm::vec3(0.3f, 0.59f, 0.11f)); }

constexpr glm::vec3 kNoonSun{1.0f, 0.97f, 0.9f};
constexpr glm::vec3 kLowSun{1.0f, 0.5f, 0.25f};
constexpr glm::vec3 kMoon{0.55f, 0.65f, 0.9f};
constexpr glm::vec3 kDayAmbient{0.4f, 0.43f, 0.5f};
constexpr glm::vec3 kLowSunAmbient{0.4f, 0.3f, 0.3f};
constexpr glm::vec3 kNightAmbient{0.05f, 0.07f, 0.14f};
constexpr glm::vec3 kDaySky{0.42f, 0.62f, 0.9f};
constexpr glm::vec3 kLowSunSky{0.85f, 0.47f, 0.28f};
constexpr glm::vec3 kNightSky{0.015f, 0.025f, 0.07f};

}  // namespace

glm::vec3 SunPath::SunDirection(float hour) const {
  const float h = Wrap24(hour);
  const float rise = std::clamp(sunrise_hour, 0.0f, 23.0f);
  const float set = std::clamp(sunset_hour, rise + 0.5f, 24.0f);
  const float day_length = set - rise;
  float elevation;
  float azimuth;  // 0 east, pi/2 south, pi west, 3pi/2 north
  if (h >= rise && h <= set) {
    const float t = (h - rise) / day_length;
    elevation = highest_elevation * std::sin(kPi * t);
    azimuth = kPi * t;
  } else {
    const float t = Wrap24(h - set) / (24.0f - day_length);
    elevation = -lowest_elevation * std::sin(kPi * t);
    azimuth = kPi + kPi * t;
  }
  const float e = glm::radians(elevation);
  return glm::normalize(glm::vec3(std::cos(azimuth) * std::cos(e), std::sin(e), -std::sin(azimuth) * std::cos(e)));
}

SkyLook SkyLook::Compute(float hour, const WeatherParams& weather, const SunPath& path) {
  SkyLook look;
  look.sun_direction = path.SunDirection(hour);
  const float elevation = glm::degrees(std::asin(std::clamp(look.sun_direction.y, -1.0f, 1.0f)));

  // 0 while the sun is down, 1 once it is clearly up; low suns are warm.
  const float sun_up = Smooth(-3.0f, 8.0f, elevation);
  const float warmth = 1.0f - Smooth(4.0f, 30.0f, elevation);
  const float moon_up = 1.0f - Smooth(-10.0f, -2.0f, elevation);
  const float clear = 1.0f - std::clamp(weather.dimming, 0.0f, 1.0f);
  const float grey = std::clamp(weather.greyness, 0.0f, 1.0f);

  // The light switches to the moon only where both are faint, so the jump never shows.
  if (elevation > -2.5f) {
    look.light_direction = -look.sun_direction;
    look.light_color = glm::mix(kNoonSun, kLowSun, warmth);
    look.light_intensity = sun_up * glm::mix(1.0f, 0.7f, warmth) * (0.3f + 0.7f * clear);
  } else {
    // The moon stands opposite the sun, high at midnight.
    look.light_direction = look.sun_direction;
    look.light_color = kMoon;
    look.light_intensity = 0.25f * moon_up * (0.4f + 0.6f * clear);
  }

  glm::vec3 ambient = glm::mix(kNightAmbient, glm::mix(kDayAmbient, kLowSunAmbient, warmth), sun_up);
  ambient = glm::mix(ambient, glm::vec3(Luma(ambient)), grey * 0.6f) * (0.6f + 0.4f * clear);
  look.ambient = ambient;

  glm::vec3 sky = glm::mix(kNightSky, glm::mix(kDaySky, kLowSunSky, warmth), sun_up);
  // Overcast skies are a light grey of the same brightness, then the weather darkens them.
  sky = glm::mix(sky, glm::vec3(Luma(sky) * 1.1f), grey) * (0.4f + 0.6f * clear);
  look.sky_color = glm::clamp(sky, 0.0f, 1.0f);

  look.fog_density = std::max(weather.fog_density, 0.0f);
  look.cloud_tint = glm::vec3(0.35f + 0.65f * clear);
  look.cloud_cover = std::clamp(weather.cloud_cover, 0.0f, 1.0f);
  look.rain_rate = std::max(weather.rain_rate, 0.0f);
  look.snow_rate = std::max(weather.snow_rate, 0.0f);
  return look;
}

}  // namespace fm
