/*
 * Builds the short interface sounds, each from a few tones or noise bursts in a buffer of fixed
 * length. Every recipe adds its parts, normalizes the sum to its own peak between 0.6 and 0.75,
 * and moves the result into a clip. A part must end within the length given to the constructor, or
 * its release is cut off and the sound stops abruptly.
 */
#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"

namespace fm::clip_recipes {

using Wave = ClipSynth::Wave;

AudioClip BtnClick() {
  ClipSynth s(0.06f, 101);
  // A 12 ms burst of bright noise gives the click its edge; the tone below gives it a pitch.
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.012f, .amplitude = 0.6f, .high_pass = 2500.0f,
                         .attack = 0.0005f, .release = 0.008f});
  // A decay of 60 takes the level to about 5% by 0.05 s, exp(-3), so the tone is nearly gone
  // before its release ends.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.05f, .frequency = 2200.0f, .frequency_end = 1500.0f,
                        .amplitude = 0.5f, .attack = 0.001f, .release = 0.01f, .decay = 60.0f});
  s.Normalize(0.7f);
  return std::move(s).Finish("BtnClick");
}

AudioClip Transition() {
  // A whoosh: noise whose brightness rises and falls as it swells.
  ClipSynth s(0.8f, 102);
  // The two noise parts meet at 0.4 s with the same amplitude and a 5000 Hz cut-off. This one has
  // no release and the next no attack, so the swell does not dip where they join; change these
  // values in pairs.
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.4f, .amplitude = 0.8f, .low_pass = 300.0f,
                         .low_pass_end = 5000.0f, .attack = 0.35f, .release = 0.0f});
  s.Add(ClipSynth::Noise{.start = 0.4f, .length = 0.4f, .amplitude = 0.8f, .low_pass = 5000.0f,
                         .low_pass_end = 400.0f, .attack = 0.0f, .release = 0.38f});
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.8f, .frequency = 200.0f, .frequency_end = 900.0f,
                        .amplitude = 0.08f, .attack = 0.3f, .release = 0.4f});
  s.Normalize(0.6f);
  return std::move(s).Finish("Transition");
}

AudioClip Achievement() {
  // C E G C rising, each note ringing on under the next.
  ClipSynth s(1.2f, 103);
  const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
  for (int i = 0; i < 4; ++i) {
    // Notes start at 0, 0.11, 0.22 and 0.33 s. The first three last 0.6 s, and the last gets the
    // remaining 0.87 s, so it ends exactly with the clip.
    const float start = 0.11f * static_cast<float>(i);
    const float length = i == 3 ? 1.2f - start : 0.6f;
    s.Add(ClipSynth::Tone{.start = start, .length = length, .frequency = notes[i], .amplitude = 0.4f,
                          .wave = Wave::Triangle, .attack = 0.004f, .release = 0.1f, .decay = 3.0f});
    // An octave above the note and decaying faster, 5 against 3, so each note starts bright and
    // mellows as it rings.
    s.Add(ClipSynth::Tone{.start = start, .length = length, .frequency = notes[i] * 2.0f, .amplitude = 0.12f,
                          .attack = 0.004f, .release = 0.1f, .decay = 5.0f});
  }
  s.Normalize(0.75f);
  return std::move(s).Finish("Achievement");
}

AudioClip Error() {
  // Two low buzzes; the detuned pair beats, which reads as "wrong".
  ClipSynth s(0.45f, 104);
  for (float start : {0.0f, 0.22f}) {
    // 110 Hz against 116 Hz beats six times a second, so each 0.18 s buzz holds about one beat.
    s.Add(ClipSynth::Tone{.start = start, .length = 0.18f, .frequency = 110.0f, .amplitude = 0.3f,
                          .wave = Wave::Square, .attack = 0.005f, .release = 0.03f});
    s.Add(ClipSynth::Tone{.start = start, .length = 0.18f, .frequency = 116.0f, .amplitude = 0.25f,
                          .wave = Wave::Saw, .attack = 0.005f, .release = 0.03f});
  }
  s.Normalize(0.7f);
  return std::move(s).Finish("Error");
}

AudioClip Alert() {
  ClipSynth s(0.8f, 105);
  for (int i = 0; i < 4; ++i) {
    // Notes start every 0.2 s and last 0.19 s, leaving a 10 ms gap between them; even ones are at
    // 880 Hz and odd ones at 660 Hz. The last ends at 0.79 s, just inside the clip.
    s.Add(ClipSynth::Tone{.start = 0.2f * static_cast<float>(i), .length = 0.19f,
                          .frequency = i % 2 == 0 ? 880.0f : 660.0f, .amplitude = 0.4f, .wave = Wave::Triangle,
                          .attack = 0.005f, .release = 0.02f});
  }
  s.Normalize(0.7f);
  return std::move(s).Finish("Alert");
}

}  // namespace fm::clip_recipes
