/*
 * Turns a clock, a season and a weather preset into the scene's light, fog, clouds, dome and
 * falling rain or snow. OnFrame moves the state on: the clock, then an automatic weather pick, the
 * blend and the wind and lightning. OnLateFrame then has ApplyLook compute a fresh look from that
 * state and write it to the renderer. `weather_` is the preset being headed for, while `shown_`
 * holds the blended numbers the look is made from. Nothing is written to the scene until
 * `driving_` is set, which needs StartSky and an enabled component; the scene's own fog and
 * surface weather are saved at that moment and put back on disabling.
 */
#include "platform/sky/SkySystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkyTemperature.h"

namespace fm {

namespace {

// Texture repeats per unit of the unscaled offset, and per unit of the scaled sway.
constexpr float kScrollPerUnit = 0.01f;
constexpr float kSwayPerUnit = 0.05f;
// An upper bound in metres: ApplyLook lifts low cloud layers by less.
constexpr float kLiftPerUnit = 20.0f;
// Clouds give off this share of the sky's colour, so a low sun's clouds glow rather than go brown.
constexpr float kCloudGlow = 0.4f;

glm::quat FacingAlong(const glm::vec3& direction) {
  // The look rotation needs an up vector that is not parallel to the direction, so a light within
  // about 2.6 degrees of vertical uses z instead of y.
  const glm::vec3 up = std::abs(direction.y) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::quatLookAtLH(direction, up);
}

bool Allowed(const WeatherPreset& preset, Season season) {
  if (season == Season::Winter) return preset.params.rain_rate <= 0.0f;
  return preset.params.snow_rate <= 0.0f;
}

}  // namespace

void SkySystem::SetClock(int year, int day, int hour, int minute, int second) {
  clock_.Set(year, day, hour, minute, second);
  // Taken at once, so an automatic pick or a temperature asked for before the next frame already
  // uses the new day's season.
  if (automatic_season) season_ = SeasonOfDay(clock_.Day());
}

bool SkySystem::ChangeWeather(std::string_view preset_name) {
  const WeatherPreset* preset = WeatherPresets::Find(preset_name);
  if (preset == nullptr) {
    Log::Warning("sky: no weather preset is named \"", preset_name, "\"; the weather stays \"", weather_->name, "\"");
    return false;
  }
  // Choosing the current preset again counts as success and leaves a running blend alone.
  if (preset == weather_) return true;
  weather_ = preset;
  // Starts from what is on screen, not from the old preset, so a change in the middle of a blend
  // does not jump.
  blend_from_ = shown_;
  // Before the sky is on screen there is nothing to blend from.
  if (!driving_ || weather_blend_seconds <= 0.0f) {
    shown_ = preset->params;
    blend_progress_ = 1.0f;
  } else {
    blend_progress_ = 0.0f;
  }
  return true;
}

void SkySystem::ChangeSeason(Season season) { season_ = season; }

std::string SkySystem::TemperatureText() const {
  return SkyTemperature::Text(season_, clock_.Hour(), weather_->params);
}

void SkySystem::StartSky() {
  // The children are built once; calling again only takes up driving if needed and applies the
  // look.
  if (!started_) {
    GameObject& owner = Owner();
    sun_ = RenderScene::Get().Sun();
    if (!sun_) sun_ = &owner.CreateChild("Sun").AddComponent<SunLight>();
    dome_.Build(owner.CreateChild("SkyDome"));
    clouds_.Build(owner.CreateChild("Clouds"), static_cast<std::uint32_t>(Id()) * 2654435761u);
    precipitation_.Build(owner.CreateChild("Precipitation"));
    started_ = true;
  }
  // Saving has to come before ApplyLook overwrites these values, and only when not yet driving, or
  // the sky would save its own fog. If the component is disabled now, OnEnabled does this later.
  if (!driving_ && IsActiveAndEnabled()) {
    fog_before_ = RenderScene::Get().fog;
    surface_before_ = RenderScene::Get().surface_weather;
    driving_ = true;
  }
  ApplyLook();
}

void SkySystem::OnEnabled() {
  if (started_ && !driving_) {
    fog_before_ = RenderScene::Get().fog;
    surface_before_ = RenderScene::Get().surface_weather;
    driving_ = true;
    ApplyLook();
  }
}

void SkySystem::OnDisabled() {
  // Without this, a sky that never drove would overwrite the scene's fog with the unset saved
  // values.
  if (!driving_) return;
  driving_ = false;
  // Fog is process-wide: the next scene must not inherit this one's weather.
  RenderScene::Get().fog = fog_before_;
  RenderScene::Get().surface_weather = surface_before_;
  precipitation_.SetRates(0.0f, 0.0f);
  if (MeshRenderer* clouds = clouds_.Renderer()) clouds->SetEnabled(false);
  dome_.SetEnabled(false);
}

void SkySystem::OnFrame() {
  const Time& time = GetEngine().GetTime();
  AdvanceClock(time.DeltaTime());
  AdvanceAutomaticWeather(time.DeltaTime());
  // Blend, wind and lightning run on unscaled time, so slowing or stopping game time does not hold
  // them up.
  AdvanceBlend(time.UnscaledDeltaTime());
  AdvanceWeatherMotion(time.UnscaledDeltaTime());
}

void SkySystem::AdvanceWeatherMotion(float real_seconds) {
  if (!(real_seconds > 0.0f)) return;
  // Wind counts per minute: wind 3 for 20 seconds moves the drift by exactly one
  // `cloud_wind_direction`.
  wind_drift_ += cloud_wind_direction * (shown_.wind * real_seconds / 60.0f);
  // Keeps only the fraction, which looks the same on a repeating texture; floor also brings
  // negatives into range, so -0.2 becomes 0.8.
  wind_drift_ -= glm::floor(wind_drift_);

  // A flash: a bright strike, a short dark gap and a weaker second one, gone within half a second.
  if (flash_age_ < 1.0f) {
    flash_age_ += real_seconds;
    const float a = flash_age_;
    // The second strike fades in a straight line from 0.26 s: 0.3 is left at 0.41 s and nothing
    // from 0.56 s on.
    flash_ = a < 0.08f ? 1.0f : a < 0.16f ? 0.15f : a < 0.26f ? 0.6f : std::max(0.0f, 0.6f * (1.0f - (a - 0.26f) / 0.3f));
  } else {
    flash_ = 0.0f;
  }
  // Checked after the fade, so a flash under way still finishes when the weather loses its
  // lightning; the countdown waits where it was.
  if (shown_.lightning <= 0.0f) return;
  next_flash_ -= real_seconds;
  if (next_flash_ > 0.0f) return;
  std::uint32_t& s = flash_state_;
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  // The top 24 bits fit a float exactly, giving 0 up to but not including 1. With lightning 6 the
  // mean gap is 10 seconds, and the next one falls between 4 and 16.
  const float unit = static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  // Gaps around the preset's mean, never shorter than two seconds.
  next_flash_ = std::max(2.0f, (60.0f / shown_.lightning) * (0.4f + 1.2f * unit));
  flash_age_ = 0.0f;
  flash_ = 1.0f;
  ++flash_count_;
}

void SkySystem::ApplySeason(SkyLook& look, SurfaceWeather& surface) const {
  // Windows light up as the sun goes down, a little earlier under heavy cloud.
  const float elevation = glm::degrees(std::asin(std::clamp(look.sun_direction.y, -1.0f, 1.0f)));
  // 0 with the sun at 4 degrees or higher and 1 at -6 under a clear sky. At the horizon it is 0.4,
  // and dimming 0.5 raises that to 0.55.
  surface.darkness = std::clamp((4.0f - elevation) / 10.0f + shown_.dimming * 0.3f, 0.0f, 1.0f);
  surface.wetness = std::clamp(look.rain_rate / 1400.0f, 0.0f, 1.0f);
  surface.snow = std::clamp(look.snow_rate / 450.0f, 0.0f, 1.0f) * 0.7f;
  surface.green_tint = glm::vec3(1.0f);
  switch (season_) {
    case Season::Spring:
      // Fresh, yellow-green growth.
      surface.green_tint = {1.0f, 1.18f, 0.72f};
      break;
    case Season::Autumn:
      surface.green_tint = {1.45f, 0.92f, 0.5f};
      break;
    case Season::Winter:
      // Winter rain comes down as snow, and the ground lies white.
      look.snow_rate += look.rain_rate * 0.3f;
      // Cleared only after the snow rate has taken its share: rain 1000 adds 300 to the snow.
      look.rain_rate = 0.0f;
      surface.wetness = 0.0f;
      surface.snow = 0.85f;
      surface.green_tint = {0.8f, 0.85f, 0.8f};
      break;
    case Season::Summer:
      break;
  }
}

void SkySystem::OnLateFrame() {
  if (driving_) ApplyLook();
}

void SkySystem::AdvanceClock(float game_seconds) {
  switch (time_progression) {
    case TimeProgression::None:
      break;
    case TimeProgression::Realtime:
      clock_.Advance(game_seconds);
      break;
    case TimeProgression::Custom:
      if (day_length_seconds > 0.0f) {
        // With a day of 1440 seconds, each game second moves the clock one minute.
        clock_.Advance(static_cast<double>(game_seconds) * SkyClock::kSecondsPerDay / day_length_seconds);
      } else if (!warned_day_length_) {
        Log::Warning("sky: day length ", day_length_seconds, " s cannot run a clock; it stands still");
        warned_day_length_ = true;
      }
      break;
  }
  if (automatic_season) season_ = SeasonOfDay(clock_.Day());
}

void SkySystem::AdvanceAutomaticWeather(float game_seconds) {
  if (!automatic_weather || automatic_weather_interval <= 0.0f) return;
  automatic_weather_timer_ += game_seconds;
  if (automatic_weather_timer_ < automatic_weather_interval) return;
  // A long frame causes one change, not several, and keeps the remainder: 650 at an interval of
  // 300 leaves 50.
  automatic_weather_timer_ = std::fmod(automatic_weather_timer_, automatic_weather_interval);
  ChangeWeather(NextAutomaticPreset().name);
}

const WeatherPreset& SkySystem::NextAutomaticPreset() {
  // Zero means not seeded yet. Setting the lowest bit keeps the state from being zero, a value the
  // shifts below could never leave; from any other value they never reach it.
  if (automatic_weather_state_ == 0) automatic_weather_state_ = automatic_weather_seed * 2654435761u | 1u;
  std::vector<const WeatherPreset*> choices;
  for (const WeatherPreset& preset : WeatherPresets::All()) {
    if (&preset != weather_ && Allowed(preset, season_)) choices.push_back(&preset);
  }
  std::uint32_t& s = automatic_weather_state_;
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  // Needs at least one preset, other than the current one, that the season allows, since the
  // remainder by zero is undefined.
  return *choices[s % choices.size()];
}

void SkySystem::AdvanceBlend(float real_seconds) {
  if (blend_progress_ >= 1.0f) return;
  blend_progress_ = weather_blend_seconds > 0.0f ? std::min(blend_progress_ + real_seconds / weather_blend_seconds, 1.0f) : 1.0f;
  // Eases in and out: a quarter of the way through, t is about 0.16, and it is exactly 1 at the
  // end.
  const float t = blend_progress_ * blend_progress_ * (3.0f - 2.0f * blend_progress_);
  shown_ = WeatherParams::Lerp(blend_from_, weather_->params, t);
}

void SkySystem::ApplyLook() {
  // Computed from scratch each time, so the winter and flash changes below never pile up from
  // frame to frame.
  look_ = SkyLook::Compute(clock_.Hour(), shown_, sun_path);
  SurfaceWeather surface;
  ApplySeason(look_, surface);
  if (flash_ > 0.0f) {
    const glm::vec3 white{0.85f, 0.88f, 1.0f};
    look_.sky_color = glm::mix(look_.sky_color, white, 0.75f * flash_);
    look_.zenith_color = glm::mix(look_.zenith_color, white, 0.75f * flash_);
    look_.sun_glow_color = glm::mix(look_.sun_glow_color, white, 0.75f * flash_);
    look_.ambient += white * (0.9f * flash_);
  }
  // When not driving, `look_` is still up to date for Look(), but the scene stays untouched.
  if (!driving_) return;
  RenderScene::Get().surface_weather = surface;

  if (SunLight* sun = sun_.Get()) {
    sun->GetTransform().SetWorldRotation(FacingAlong(look_.light_direction));
    sun->color = look_.light_color;
    sun->intensity = look_.light_intensity;
    sun->ambient_color = look_.ambient;
  }

  RenderScene& scene = RenderScene::Get();
  scene.fog.enabled = true;
  scene.fog.mode = FogSettings::Mode::ExponentialSquared;
  scene.fog.color = look_.sky_color;
  scene.fog.density = look_.fog_density;

  glm::vec3 centre = GetTransform().WorldPosition();
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float far_clip = scene.quality.DrawDistance();
  if (Camera* camera = camera_.Get()) {
    camera->clear_color = glm::vec4(look_.sky_color, 1.0f);
    centre = camera->GetTransform().WorldPosition();
    forward = camera->GetTransform().Forward();
    far_clip = std::min(far_clip, camera->far_clip);
  } else if (GameObject* player = player_.Get()) {
    centre = player->GetTransform().WorldPosition();
    forward = player->GetTransform().Forward();
  }

  clouds_.SetCover(look_.cloud_cover);
  // A far clip of 200 lowers the default 150 to 100; the 10 m floor wins over a very short far
  // clip.
  const float height = std::max(std::min(cloud_height, far_clip * 0.5f), 10.0f);
  // At height 100 the lift is at most 15 m; the full 20 needs a height of about 133.
  const float lift = std::clamp(cloud_offset_scaled.y, -1.0f, 1.0f) * std::min(kLiftPerUnit, 0.15f * height);
  const glm::vec2 scroll = cloud_offset_unscaled * kScrollPerUnit +
                           glm::vec2(cloud_offset_scaled.x, cloud_offset_scaled.z) * kSwayPerUnit + wind_drift_;
  clouds_.Place(centre, height, far_clip * 0.92f, lift, scroll);
  clouds_.Tint(look_.cloud_tint, look_.sky_color * kCloudGlow);
  if (MeshRenderer* clouds = clouds_.Renderer()) clouds->SetEnabled(clouds_.Cover() > 0.0f);

  // Just inside the far clip, behind the clouds all round.
  SkyDome::Lighting lighting;
  // Read after the sun was set above, so the dome works against this frame's light. With no sun in
  // the scene, the defaults stand: no sunlight and full white ambient.
  if (const SunLight* light = scene.Sun()) {
    lighting = {light->Direction(), light->color * light->intensity, light->ambient_color};
  }
  dome_.Place(centre, far_clip * 0.97f, look_, lighting, scene.quality.Shading() == MeshShading::PerVertex);
  dome_.SetEnabled(true);

  // Taken from the look, not from `shown_`, because ApplySeason may have turned the rain into
  // snow.
  precipitation_.SetRates(look_.rain_rate, look_.snow_rate);
  precipitation_.Place(centre, forward);
}

}  // namespace fm
