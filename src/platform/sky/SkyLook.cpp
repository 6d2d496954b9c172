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
// The sky at noon, with a low sun and at night: overhead, at the horizon, and under the sun.
struct SkyColours {
  glm::vec3 zenith, horizon, glow;
};
constexpr SkyColours kDaySky{{0.2f, 0.4f, 0.82f}, {0.62f, 0.76f, 0.94f}, {0.9f, 0.92f, 0.95f}};
constexpr SkyColours kLowSunSky{{0.26f, 0.32f, 0.56f}, {0.92f, 0.56f, 0.4f}, {1.0f, 0.52f, 0.2f}};
constexpr SkyColours kNightSky{{0.004f, 0.007f, 0.024f}, {0.015f, 0.025f, 0.07f}, {0.015f, 0.025f, 0.07f}};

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

  const auto at_hour = [&](const glm::vec3& day, const glm::vec3& low_sun, const glm::vec3& night) {
    return glm::mix(night, glm::mix(day, low_sun, warmth), sun_up);
  };
  const glm::vec3 horizon = at_hour(kDaySky.horizon, kLowSunSky.horizon, kNightSky.horizon);
  const auto weathered = [&](const glm::vec3& clear_sky) {
    // Overcast skies are a light grey, evener than a clear one, then the weather darkens them.
    const glm::vec3 even = glm::mix(clear_sky, horizon, 0.6f * grey);
    const glm::vec3 c = glm::mix(clear_sky, glm::vec3(Luma(even) * 1.1f), grey) * (0.4f + 0.6f * clear);
    return glm::clamp(c, 0.0f, 1.0f);
  };
  look.sky_color = weathered(horizon);
  look.zenith_color = weathered(at_hour(kDaySky.zenith, kLowSunSky.zenith, kNightSky.zenith));
  look.sun_glow_color = weathered(at_hour(kDaySky.glow, kLowSunSky.glow, kNightSky.glow));

  look.fog_density = std::max(weather.fog_density, 0.0f);
  look.cloud_tint = glm::vec3(0.35f + 0.65f * clear);
  look.cloud_cover = std::clamp(weather.cloud_cover, 0.0f, 1.0f);
  look.rain_rate = std::max(weather.rain_rate, 0.0f);
  look.snow_rate = std::max(weather.snow_rate, 0.0f);
  return look;
}

}  // namespace fm
