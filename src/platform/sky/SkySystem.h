#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/FogSettings.h"
#include "platform/sky/CloudLayer.h"
#include "platform/sky/Precipitation.h"
#include "platform/sky/Season.h"
#include "platform/sky/SkyDome.h"
#include "platform/sky/SkyClock.h"
#include "platform/sky/SkyLook.h"
#include "platform/sky/WeatherPreset.h"

namespace fm {

class Camera;
class SunLight;

/// The scene's sky: a clock with time progression, seasons, named weather presets that blend
/// into one another, and the temperature. Once started it drives the renderer every frame: the
/// sun (or moon) light, the sky and fog colours, a cloud layer and rain or snow around the
/// camera. One per scene; found with Engine::FindFirstOfType<SkySystem>().
class SkySystem : public Component {
 public:
  enum class TimeProgression {
    /// The clock stands still.
    None,
    /// One second of game time is one second on the clock.
    Realtime,
    /// A whole day passes in `day_length_seconds` of game time.
    Custom,
  };

  TimeProgression time_progression = TimeProgression::None;
  /// Game seconds of a whole day in Custom progression.
  float day_length_seconds = 1440.0f;
  /// The season follows the clock's day of the year every frame (overriding ChangeSeason); off,
  /// it stays as set.
  bool automatic_season = true;
  /// Picks a new preset every `automatic_weather_interval` game seconds, in an order fixed by
  /// `automatic_weather_seed` (read at the first pick; never snow outside winter, never rain in it).
  bool automatic_weather = false;
  float automatic_weather_interval = 300.0f;
  std::uint32_t automatic_weather_seed = 1;
  /// Real seconds a weather change takes to blend in once the sky runs.
  float weather_blend_seconds = 3.0f;
  SunPath sun_path;
  /// Metres of the cloud layer above the camera overhead (lowered to fit inside the far clip).
  float cloud_height = 150.0f;
  /// Which way the clouds drift; the game scales its cloud offsets by it.
  glm::vec2 cloud_wind_direction{0.8f, 0.6f};
  /// Written by the game each frame: a scaled x, y, z and an unscaled x, y offset of the clouds.
  /// The unscaled pair scrolls the cloud texture (in 1/100 texture per unit), the scaled x and z
  /// add a small sway and the scaled y lifts the layer by up to 20 m.
  glm::vec3 cloud_offset_scaled{0.0f};
  glm::vec2 cloud_offset_unscaled{0.0f};

  /// Hour 24 is midnight: hour 0 of the next day.
  void SetClock(int year, int day, int hour, int minute, int second);
  /// By preset name ("Clear Sky", "Cloudy 1".."Cloudy 4", "Foggy 1", "Light Rain", "Heavy Rain",
  /// "Storm", "Light Snow", "Heavy Snow"). Unknown names are logged and change nothing (false).
  bool ChangeWeather(std::string_view preset_name);
  /// Keeps until changed again, unless `automatic_season` is on.
  void ChangeSeason(Season season);

  /// 0 <= hour < 24.
  float HourOfDay() const { return clock_.Hour(); }
  /// The hour the clouds run on; the same clock as HourOfDay.
  float InternalHour() const { return clock_.Hour(); }
  /// Midnights passed since the clock was last set.
  int ElapsedGameDays() const { return clock_.ElapsedDays(); }
  const SkyClock& Clock() const { return clock_; }
  /// The preset last chosen, even while it is still blending in.
  std::string_view CurrentWeatherName() const { return weather_->name; }
  Season CurrentSeason() const { return season_; }
  /// e.g. "18°C": from the season, the hour and the chosen weather.
  std::string TemperatureText() const;
  glm::vec2 CloudWindDirection() const { return cloud_wind_direction; }

  /// The object the sky stays with when there is no camera.
  void SetPlayer(GameObject* player) { player_ = player; }
  /// The camera whose clear colour is the sky and around which clouds and rain are placed.
  void SetCamera(Camera* camera) { camera_ = camera; }
  GameObject* Player() const { return player_.Get(); }
  Camera* GetCamera() const { return camera_.Get(); }

  /// Begins driving the scene: takes the scene's sun (or makes one), builds the clouds and the
  /// rain and snow, and applies the look every frame from now on.
  void StartSky();
  bool IsStarted() const { return started_; }
  /// The look last applied (computed anew each frame once started).
  const SkyLook& Look() const { return look_; }
  /// The weather numbers on screen now, part way between two presets during a blend.
  const WeatherParams& ShownWeather() const { return shown_; }
  SunLight* Sun() const { return sun_.Get(); }
  const CloudLayer& Clouds() const { return clouds_; }
  const SkyDome& Dome() const { return dome_; }
  /// 0 .. 1: how bright a lightning flash is now (0 between flashes).
  float Flash() const { return flash_; }
  /// Lightning flashes since the sky started.
  int FlashCount() const { return flash_count_; }
  /// The wind's drift of the clouds so far, in whole cloud textures.
  glm::vec2 WindDrift() const { return wind_drift_; }
  const Precipitation& Falling() const { return precipitation_; }

 protected:
  void OnEnabled() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisabled() override;

 private:
  void AdvanceClock(float game_seconds);
  void AdvanceAutomaticWeather(float game_seconds);
  void AdvanceBlend(float real_seconds);
  void AdvanceWeatherMotion(float real_seconds);
  /// What the season and the weather on screen do to the look and to surfaces.
  void ApplySeason(SkyLook& look, SurfaceWeather& surface) const;
  void ApplyLook();
  const WeatherPreset& NextAutomaticPreset();

  SkyClock clock_;
  Season season_ = Season::Summer;
  const WeatherPreset* weather_ = &WeatherPresets::Default();
  WeatherParams blend_from_ = WeatherPresets::Default().params;
  WeatherParams shown_ = WeatherPresets::Default().params;
  float blend_progress_ = 1.0f;
  float automatic_weather_timer_ = 0.0f;
  std::uint32_t automatic_weather_state_ = 0;
  bool warned_day_length_ = false;

  Ref<GameObject> player_;
  Ref<Camera> camera_;
  Ref<SunLight> sun_;
  CloudLayer clouds_;
  SkyDome dome_;
  Precipitation precipitation_;
  SkyLook look_;
  FogSettings fog_before_;
  SurfaceWeather surface_before_;
  float flash_ = 0.0f;
  float flash_age_ = 1.0f;
  float next_flash_ = 4.0f;
  int flash_count_ = 0;
  std::uint32_t flash_state_ = 0x2545f491u;
  glm::vec2 wind_drift_{0.0f};
  bool started_ = false;
  bool driving_ = false;
};

}  // namespace fm
