#include "game/environment/WeatherSounds.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneReferences.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"

namespace fm {

namespace {
// Seconds a loop takes to fade all the way in or out.
constexpr float kFadeSeconds = 2.0f;
}  // namespace

WeatherSounds::Mix WeatherSounds::MixFor(const SkySystem& sky) {
  const WeatherParams& weather = sky.ShownWeather();
  Mix mix;
  // Winter's rain falls as snow, which makes no sound.
  const bool snowing = sky.CurrentSeason() == Season::Winter;
  mix.rain = snowing ? 0.0f : std::clamp(weather.rain_rate / 2000.0f, 0.0f, 1.0f);
  // Only a storm's wind is strong enough to be heard over the engine.
  mix.wind = std::clamp((weather.wind - 0.7f) / 0.9f, 0.0f, 1.0f);
  const float hour = sky.HourOfDay();
  const bool night = hour < 5.5f || hour > 20.0f;
  mix.night = night ? std::clamp(1.0f - mix.rain * 2.0f - mix.wind, 0.0f, 1.0f) : 0.0f;
  return mix;
}

void WeatherSounds::OnFrame() {
  const SkySystem* sky = Owner().GetComponent<SkySystem>();
  if (sky == nullptr) sky = GetEngine().FindFirstOfType<SkySystem>();
  if (sky == nullptr) return;
  // Real time: the weather goes on over a paused game, as the sky's own blends do.
  const float dt = GetEngine().GetTime().UnscaledDeltaTime();
  const Mix mix = MixFor(*sky);
  Fade(RainLoop.Get(), mix.rain * rain_volume, dt);
  Fade(WindLoop.Get(), mix.wind * wind_volume, dt);
  Fade(NightLoop.Get(), mix.night * night_volume, dt);

  // Thunder follows its flash by the time the sound takes to come from a few hundred metres.
  if (sky->FlashCount() > flashes_heard_) {
    flashes_heard_ = sky->FlashCount();
    thunder_in_ = 0.6f + 0.4f * static_cast<float>(flashes_heard_ % 4);
  }
  if (thunder_in_ >= 0.0f) {
    thunder_in_ -= dt;
    if (thunder_in_ < 0.0f) {
      if (AudioSource* thunder = Thunder.Get()) thunder->Play();
    }
  }
}

void WeatherSounds::Fade(AudioSource* source, float target, float dt) {
  if (source == nullptr) return;
  const float step = dt / kFadeSeconds;
  if (source->volume < target) source->volume = std::min(source->volume + step, target);
  if (source->volume > target) source->volume = std::max(source->volume - step, target);
  if (source->volume > 0.001f && !source->IsPlaying()) source->Play();
  if (source->volume <= 0.001f && source->IsPlaying()) source->Stop();
}

void WeatherSounds::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("RainLoop", RainLoop);
  list.Require("WindLoop", WindLoop);
  list.Require("NightLoop", NightLoop);
  list.Require("Thunder", Thunder);
}

}  // namespace fm
