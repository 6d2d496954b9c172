/*
 * Builds one child sound player for each weather sound under the sky and hands their pointers to a
 * WeatherSounds component, which the caller gets back.
 */
#include "content/world/WeatherSoundSources.h"

#include "game/environment/WeatherSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"

namespace fm {

namespace {

AudioSource& Source(GameObject& sky, const char* name, const char* clip, bool loop) {
  auto& source = sky.CreateChild(name).AddComponent<AudioSource>();
  source.clip = ProceduralClips::Shared().Get(clip);
  source.loop = loop;
  source.output = AudioGroup::Sfx;
  // Loops start silent, so none is heard until its volume is raised; the one-shot thunder is ready
  // at 0.9.
  source.volume = loop ? 0.0f : 0.9f;
  return source;
}

}  // namespace

WeatherSounds& AddWeatherSounds(GameObject& sky) {
  auto& sounds = sky.AddComponent<WeatherSounds>();
  sounds.RainLoop = &Source(sky, "RainSound", "Rain", true);
  sounds.WindLoop = &Source(sky, "WindSound", "Wind", true);
  sounds.NightLoop = &Source(sky, "NightSound", "NightAmbience", true);
  sounds.Thunder = &Source(sky, "ThunderSound", "Thunder", false);
  return sounds;
}

}  // namespace fm
