/*
 * Builds three animal calls by adding tones and filtered noise into a ClipSynth buffer, scaling
 * the sum to a peak of 0.8 and moving it out as a named clip. The amplitudes in a recipe therefore
 * set only the balance between its parts, not the final loudness. Normalize has to follow the last
 * Add, since it measures the finished sum.
 */
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"

namespace fm::clip_recipes {

namespace {
using Wave = ClipSynth::Wave;
}

AudioClip Cow() {
  // A long low moo: a buzzy voice rising then sinking, with a breathy edge and a nasal overtone.
  ClipSynth s(1.6f, 401);
  // The voice comes in two pieces. This one glides up to 135 Hz and ends at 0.6 s; the next starts
  // at 0.55 s on the same 135 Hz and fades in over those 0.05 s, so the moo has no gap or pitch
  // step.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.6f, .frequency = 105.0f, .frequency_end = 135.0f,
                        .amplitude = 0.35f, .wave = Wave::Saw, .attack = 0.12f, .release = 0.02f});
  s.Add(ClipSynth::Tone{.start = 0.55f, .length = 1.0f, .frequency = 135.0f, .frequency_end = 95.0f,
                        .amplitude = 0.35f, .wave = Wave::Saw, .attack = 0.05f, .release = 0.35f,
                        .vibrato_hz = 5.0f, .vibrato_depth = 0.01f});
  s.Add(ClipSynth::Tone{.start = 0.1f, .length = 1.4f, .frequency = 420.0f, .frequency_end = 330.0f,
                        .amplitude = 0.08f, .attack = 0.2f, .release = 0.4f});
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 1.5f, .amplitude = 0.06f, .low_pass = 900.0f, .attack = 0.2f,
                         .release = 0.4f});
  s.Normalize(0.8f);
  return std::move(s).Finish("Cow");
}

AudioClip Sheep() {
  // A bleat: a bright voice with a fast, deep wobble that gives it its shake.
  ClipSynth s(0.9f, 402);
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.85f, .frequency = 330.0f, .frequency_end = 290.0f,
                        .amplitude = 0.35f, .wave = Wave::Saw, .attack = 0.04f, .release = 0.25f,
                        .vibrato_hz = 11.0f, .vibrato_depth = 0.05f});
  // Three times the voice's pitch at both ends (330 to 990 Hz, 290 to 870 Hz), with the same
  // vibrato, so it stays locked to the voice as a harmonic. Changing one tone's pitch or wobble
  // means changing the other's.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.85f, .frequency = 990.0f, .frequency_end = 870.0f,
                        .amplitude = 0.1f, .attack = 0.04f, .release = 0.25f, .vibrato_hz = 11.0f,
                        .vibrato_depth = 0.05f});
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.8f, .amplitude = 0.05f, .low_pass = 2500.0f, .high_pass = 600.0f,
                         .attack = 0.04f, .release = 0.2f});
  s.Normalize(0.8f);
  return std::move(s).Finish("Sheep");
}

AudioClip Chicken() {
  // Three quick clucks and a longer, rising "bawk" at the end.
  ClipSynth s(1.0f, 403);
  const float starts[] = {0.0f, 0.16f, 0.3f};
  for (float t : starts) {
    // With a decay of 12 the level is down to about 38% after 0.08 s, exp(-0.96), which makes each
    // cluck a knock rather than a held note.
    s.Add(ClipSynth::Tone{.start = t, .length = 0.08f, .frequency = 620.0f, .frequency_end = 480.0f,
                          .amplitude = 0.35f, .wave = Wave::Square, .attack = 0.003f, .release = 0.03f,
                          .decay = 12.0f});
    s.Add(ClipSynth::Noise{.start = t, .length = 0.06f, .amplitude = 0.15f, .low_pass = 3500.0f, .high_pass = 800.0f,
                           .attack = 0.002f, .release = 0.03f});
  }
  // Runs from 0.5 to 0.9 s, which leaves the last 0.1 s of the clip silent.
  s.Add(ClipSynth::Tone{.start = 0.5f, .length = 0.4f, .frequency = 700.0f, .frequency_end = 1050.0f,
                        .amplitude = 0.3f, .wave = Wave::Square, .attack = 0.01f, .release = 0.15f,
                        .vibrato_hz = 30.0f, .vibrato_depth = 0.03f});
  s.Normalize(0.8f);
  return std::move(s).Finish("Chicken");
}

}  // namespace fm::clip_recipes
