/*
 * Builds the outdoor sounds from layered noise and tones. EagleCry and Thunder play once and die
 * away, while Wind and NightAmbience are made to loop: a steady bed of noise runs the full length,
 * and MakeLoopable folds the tail into the start. The loops are normalized after that, because the
 * cross-fade changes the samples whose peak is being set.
 */
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Random.h"

namespace fm::clip_recipes {

namespace {
using Wave = ClipSynth::Wave;
}

AudioClip EagleCry() {
  // A high, thin scream that falls away, then two short chirps.
  ClipSynth s(1.4f, 501);
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.7f, .frequency = 2900.0f, .frequency_end = 2100.0f,
                        .amplitude = 0.3f, .attack = 0.02f, .release = 0.25f, .vibrato_hz = 28.0f,
                        .vibrato_depth = 0.02f});
  // An octave above the scream at both ends, but without its vibrato, so the two waver against
  // each other.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.7f, .frequency = 5800.0f, .frequency_end = 4200.0f,
                        .amplitude = 0.08f, .attack = 0.02f, .release = 0.25f});
  for (float t : {0.85f, 1.08f}) {
    s.Add(ClipSynth::Tone{.start = t, .length = 0.14f, .frequency = 3100.0f, .frequency_end = 2600.0f,
                          .amplitude = 0.22f, .attack = 0.005f, .release = 0.06f});
  }
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.6f, .amplitude = 0.04f, .high_pass = 3000.0f, .attack = 0.02f,
                         .release = 0.2f});
  s.Normalize(0.7f);
  return std::move(s).Finish("EagleCry");
}

AudioClip Wind() {
  // Low, gusting air: dull noise whose filter swells and falls.
  ClipSynth s(6.0f, 502);
  // No attack or release, so the bed is at full level at both ends and the loop has no dip at its
  // seam.
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 6.0f, .amplitude = 0.35f, .low_pass = 500.0f, .attack = 0.0f,
                         .release = 0.0f});
  // The gusts span 0.3 to 2.1, 2.2 to 4.0 and 4.0 to 5.8 s. The last is still fading when the tail
  // begins at 5.2 s, so its end is heard over the start of the loop.
  for (float t : {0.3f, 2.2f, 4.0f}) {
    s.Add(ClipSynth::Noise{.start = t, .length = 1.8f, .amplitude = 0.35f, .low_pass = 500.0f, .low_pass_end = 1300.0f,
                           .high_pass = 120.0f, .attack = 0.7f, .release = 0.9f});
  }
  // Shortens the clip from 6 s to 5.2 s.
  s.MakeLoopable(0.8f);
  s.Normalize(0.55f);
  return std::move(s).Finish("Wind");
}

AudioClip NightAmbience() {
  // Crickets: short bright trills in a soft hush, at uneven gaps.
  ClipSynth s(5.0f, 503);
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 5.0f, .amplitude = 0.05f, .low_pass = 700.0f, .attack = 0.0f,
                         .release = 0.0f});
  // The chirps have their own generator, so changing the noise bed does not move them.
  Random chirps(5031);
  for (int i = 0; i < 26; ++i) {
    // A trill that starts at the latest, 4.7 s, has its third pulse at 4.77 s and ends at about
    // 4.79 s, inside the 5 s buffer. Trills may overlap, and then they add up.
    const float t = chirps.Range(0.0f, 4.7f);
    for (int pulse = 0; pulse < 3; ++pulse) {
      s.Add(ClipSynth::Tone{.start = t + 0.035f * static_cast<float>(pulse), .length = 0.022f, .frequency = 4300.0f,
                            .amplitude = chirps.Range(0.08f, 0.18f), .attack = 0.003f, .release = 0.01f});
    }
  }
  s.MakeLoopable(0.5f);
  s.Normalize(0.45f);
  return std::move(s).Finish("NightAmbience");
}

AudioClip Thunder() {
  // A crack, then a long low rumble rolling away.
  ClipSynth s(3.5f, 504);
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.25f, .amplitude = 0.7f, .low_pass = 2500.0f, .attack = 0.002f,
                         .release = 0.15f});
  // The rumble swells from 0.1 to 0.3 s while the crack is dying away between 0.1 and 0.25 s, so
  // one passes into the other. Its low-pass sinks from 220 to 90 Hz, which dulls it as it fades.
  s.Add(ClipSynth::Noise{.start = 0.1f, .length = 3.3f, .amplitude = 0.8f, .low_pass = 220.0f, .low_pass_end = 90.0f,
                         .attack = 0.2f, .release = 1.8f});
  s.Add(ClipSynth::Tone{.start = 0.1f, .length = 2.5f, .frequency = 45.0f, .frequency_end = 32.0f, .amplitude = 0.25f,
                        .wave = Wave::Sine, .attack = 0.3f, .release = 1.5f});
  s.Normalize(0.85f);
  return std::move(s).Finish("Thunder");
}

}  // namespace fm::clip_recipes
