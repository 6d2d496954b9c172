#pragma once

namespace fm {

class GameObject;
class WeatherSounds;

/// The sky's sounds on children of `sky`: the rain, wind and night loops and the thunder, each
/// a sound player of the effects group with its made clip, driven by a WeatherSounds.
WeatherSounds& AddWeatherSounds(GameObject& sky);

}  // namespace fm
