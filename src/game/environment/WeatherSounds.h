#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioSource;
class SkySystem;

/// The sounds of the sky: a rain loop as loud as the rain, a wind loop in strong wind, crickets
/// on a dry night, and thunder a moment after each lightning flash. Loops fade in and out
/// rather than cut; each stops once silent.
class WeatherSounds final : public Component {
 public:
  Ref<AudioSource> RainLoop;
  Ref<AudioSource> WindLoop;
  Ref<AudioSource> NightLoop;
  Ref<AudioSource> Thunder;
  /// Loudest volume of each loop.
  float rain_volume = 0.8f;
  float wind_volume = 0.6f;
  float night_volume = 0.35f;

  /// The volumes the loops head for under a sky: rain, wind and night, each 0..1.
  struct Mix {
    float rain = 0.0f;
    float wind = 0.0f;
    float night = 0.0f;
  };
  static Mix MixFor(const SkySystem& sky);

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFrame() override;

 private:
  void Fade(AudioSource* source, float target, float seconds);

  int flashes_heard_ = 0;
  float thunder_in_ = -1.0f;
};

}  // namespace fm
