/*
 * Builds the vehicle and rain sounds from layered tones and filtered noise bursts. Each recipe
 * creates a ClipSynth with its own length and seed, adds layers at fixed times, sets the final
 * level with Normalize and moves the result out as a clip. The two engine starts share the
 * cranking and firing helpers, while EngineLoop computes its samples directly. Each length must
 * agree with the entry of the same name in ProceduralClips, so change both together.
 */
#include <cmath>
#include <numbers>

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/ClipSynth.h"

namespace fm::clip_recipes {
namespace {

using Wave = ClipSynth::Wave;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

/// A diesel's firing: a thump per cylinder stroke at `fires_per_second`, with a rough noisy edge.
void AddFiring(ClipSynth& s, float start, float length, float fires_per_second, float fires_end, float amplitude,
               std::uint64_t seed) {
  // Seeded by the caller, so the same start sound comes out on every run.
  Random random(seed);
  float t = start;
  // Both rates must be above zero, since the gap is what moves t forward and ends the loop.
  while (t < start + length) {
    const float along = (t - start) / length;
    const float rate = fires_per_second + (fires_end - fires_per_second) * along;
    // The rate slides linearly from first to last: going from 14 to 32 firings a second, the gaps
    // shrink from about 71 ms towards 31 ms.
    const float gap = 1.0f / rate;
    const float jitter = random.Range(0.9f, 1.1f);
    // The jitter shifts only the starting pitch, between 63 and 77 Hz, and leaves the timing even.
    // At 95% of the gap, a thump ends before the next begins.
    s.Add(ClipSynth::Tone{.start = t, .length = gap * 0.95f, .frequency = 70.0f * jitter, .frequency_end = 45.0f,
                          .amplitude = amplitude, .attack = 0.002f, .release = gap * 0.3f, .decay = 25.0f});
    s.Add(ClipSynth::Noise{.start = t, .length = gap * 0.6f, .amplitude = amplitude * 0.5f, .low_pass = 900.0f,
                           .attack = 0.001f, .release = gap * 0.3f, .decay = 40.0f});
    t += gap;
  }
}

/// The starter motor turning the engine over: a whine and a compression lurch per turn.
void AddCranking(ClipSynth& s, float length, float turns_per_second) {
  // The vibrato runs at the turning rate, so the whine wavers in step with the lurches below.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = length, .frequency = 150.0f, .frequency_end = 190.0f,
                        .amplitude = 0.12f, .wave = Wave::Saw, .attack = 0.05f, .release = 0.05f,
                        .vibrato_hz = turns_per_second, .vibrato_depth = 0.12f});
  // At 6 turns a second a lurch comes every 167 ms and lasts 120 ms, which leaves a short gap that
  // keeps the turns distinct.
  for (float t = 0.0f; t < length; t += 1.0f / turns_per_second) {
    s.Add(ClipSynth::Noise{.start = t, .length = 0.12f, .amplitude = 0.35f, .low_pass = 400.0f, .attack = 0.03f,
                           .release = 0.07f});
    s.Add(ClipSynth::Tone{.start = t, .length = 0.12f, .frequency = 55.0f, .amplitude = 0.3f, .attack = 0.03f,
                          .release = 0.07f});
  }
}

}  // namespace

AudioClip TrailerAttach() {
  // A heavy metal clunk: a low thud with short inharmonic rings and a hit of noise.
  ClipSynth s(0.5f, 201);
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.3f, .frequency = 90.0f, .frequency_end = 60.0f,
                        .amplitude = 0.6f, .attack = 0.001f, .release = 0.05f, .decay = 14.0f});
  const float rings[] = {523.0f, 1187.0f, 2113.0f, 3371.0f};
  for (float hz : rings) {
    // The decay setting grows with pitch, from about 14.6 at 523 Hz to 28.9 at 3371 Hz, so the
    // rings do not all fade alike.
    s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.45f, .frequency = hz, .amplitude = 0.12f, .attack = 0.001f,
                          .release = 0.05f, .decay = 12.0f + hz / 200.0f});
  }
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.05f, .amplitude = 0.5f, .low_pass = 3000.0f,
                         .attack = 0.0005f, .release = 0.04f});
  s.Normalize(0.85f);
  return std::move(s).Finish("TrailerAttach");
}

AudioClip Horn1() {
  // Two reeds a fourth apart, bright and a little rough.
  ClipSynth s(0.9f, 202);
  // Each pitch sounds twice, as a wavering sawtooth over a steady tone; the small drift between
  // the two makes the roughness.
  for (float hz : {349.0f, 466.0f}) {
    s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.9f, .frequency = hz, .amplitude = 0.3f, .wave = Wave::Saw,
                          .attack = 0.03f, .release = 0.06f, .vibrato_hz = 7.0f, .vibrato_depth = 0.004f});
    s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.9f, .frequency = hz, .amplitude = 0.25f, .attack = 0.03f,
                          .release = 0.06f});
  }
  s.Normalize(0.75f);
  return std::move(s).Finish("Horn1");
}

AudioClip Horn2() {
  // A lower, single-note farm horn with a buzzing edge.
  ClipSynth s(1.1f, 203);
  // The three layers lie an octave apart, at 131, 262 and 524 Hz, so they fuse into one note.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 1.1f, .frequency = 262.0f, .amplitude = 0.3f,
                        .wave = Wave::Square, .attack = 0.04f, .release = 0.08f});
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 1.1f, .frequency = 524.0f, .amplitude = 0.15f, .wave = Wave::Saw,
                        .attack = 0.04f, .release = 0.08f});
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 1.1f, .frequency = 131.0f, .amplitude = 0.3f, .attack = 0.04f,
                        .release = 0.08f});
  s.Normalize(0.75f);
  return std::move(s).Finish("Horn2");
}

AudioClip EngineStart1() {
  ClipSynth s(2.0f, 204);
  // Cranking covers the first second and firing starts at 0.9 s, so the engine catches while the
  // starter still turns. Firing then climbs to 32 a second, close to the 30 of EngineLoop.
  AddCranking(s, 1.0f, 6.0f);
  AddFiring(s, 0.9f, 1.1f, 14.0f, 32.0f, 0.45f, 2041);
  // The firing runs right up to the end of the clip, and the short fade keeps the cut from
  // clicking.
  s.FadeEdges(0.01f);
  s.Normalize(0.85f);
  return std::move(s).Finish("EngineStart1");
}

AudioClip EngineStart2() {
  ClipSynth s(2.5f, 205);
  // A slower, longer start than EngineStart1: 4.5 turns a second for 1.4 s, with firing from 1.3 s
  // to the end at 2.5 s.
  AddCranking(s, 1.4f, 4.5f);
  AddFiring(s, 1.3f, 1.2f, 10.0f, 28.0f, 0.5f, 2051);
  s.FadeEdges(0.01f);
  s.Normalize(0.85f);
  return std::move(s).Finish("EngineStart2");
}

AudioClip EngineLoop() {
  // Idle at 30 firings a second over exactly one second, so every part repeats seamlessly; the
  // source's pitch raises it with the rpm.
  constexpr float kFiring = 30.0f;
  ClipSynth s(1.0f, 206);
  std::vector<float>& out = s.Samples();
  Random random(2061);
  float phases[8];
  // Scattered phases keep the eight harmonics from peaking together; a constant offset does not
  // disturb the loop.
  for (float& p : phases) p = random.Value();
  std::vector<float> noise(out.size());
  float low = 0.0f;
  for (int pass = 0; pass < 2; ++pass) {  // the second pass starts from the settled filter state
    for (float& n : noise) {
      // A one-pole low-pass: each value moves 8% of the way towards a new random one, which leaves
      // a dull rumble.
      low += 0.08f * (random.Range(-1.0f, 1.0f) - low);
      n = low;
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float v = 0.0f;
    for (int k = 1; k <= 8; ++k) {
      // Harmonics of 30 to 240 Hz, each weaker in proportion to its number. All complete whole
      // cycles in one second, so the end meets the start.
      v += std::sin(2.0f * std::numbers::pi_v<float> * (kFiring * k * t + phases[k - 1])) / static_cast<float>(k);
    }
    const float stroke = kFiring * t - std::floor(kFiring * t);
    // The pulse is 0 at the start of a stroke and 1 in the middle; cubing narrows it, so a quarter
    // of the way in it is only 0.125. Being 0 at the loop point, it also hides the seam in the
    // noise, which does not wrap by itself.
    const float pulse = std::pow(0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * stroke), 3.0f);
    out[i] = 0.5f * v + 1.5f * pulse * noise[i];
  }
  // No edge fade here, as it would be heard as a dip on every repeat.
  s.Normalize(0.8f);
  return std::move(s).Finish("EngineLoop");
}

AudioClip SeatBeltWarning() {
  // A soft two-strike chime.
  ClipSynth s(1.2f, 207);
  // Each strike lasts 0.6 s, so the second ends exactly with the clip. The overtone an octave up
  // has the larger decay setting.
  for (float start : {0.0f, 0.6f}) {
    s.Add(ClipSynth::Tone{.start = start, .length = 0.6f, .frequency = 740.0f, .amplitude = 0.4f,
                          .attack = 0.002f, .release = 0.1f, .decay = 6.0f});
    s.Add(ClipSynth::Tone{.start = start, .length = 0.6f, .frequency = 1480.0f, .amplitude = 0.15f,
                          .attack = 0.002f, .release = 0.1f, .decay = 9.0f});
  }
  s.Normalize(0.7f);
  return std::move(s).Finish("SeatBeltWarning");
}

AudioClip SeatBeltClick() {
  // The tongue sliding in, then the latch.
  ClipSynth s(0.15f, 208);
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.03f, .amplitude = 0.3f, .low_pass = 6000.0f,
                         .high_pass = 1500.0f, .attack = 0.005f, .release = 0.01f});
  // The latch comes 30 ms after the slide ends, and its noise and ring start together so they are
  // heard as one click.
  s.Add(ClipSynth::Noise{.start = 0.06f, .length = 0.02f, .amplitude = 0.8f, .high_pass = 2500.0f,
                         .attack = 0.0005f, .release = 0.015f});
  s.Add(ClipSynth::Tone{.start = 0.06f, .length = 0.05f, .frequency = 3200.0f, .amplitude = 0.3f,
                        .attack = 0.0005f, .release = 0.02f, .decay = 80.0f});
  s.Normalize(0.7f);
  return std::move(s).Finish("SeatBeltClick");
}

AudioClip HandBrake() {
  // A ratchet: quick pawl clicks over the teeth as the lever comes up.
  ClipSynth s(0.55f, 209);
  float t = 0.0f;
  for (int i = 0; i < 10; ++i) {
    s.Add(ClipSynth::Noise{.start = t, .length = 0.015f, .amplitude = 0.7f, .low_pass = 7000.0f,
                           .high_pass = 1800.0f, .attack = 0.0003f, .release = 0.01f});
    s.Add(ClipSynth::Tone{.start = t, .length = 0.02f, .frequency = 2600.0f, .amplitude = 0.25f,
                          .attack = 0.0003f, .release = 0.01f, .decay = 120.0f});
    // The gaps widen by 3 ms per tooth, from 35 ms to 59 ms before the tenth click. That click
    // starts at 0.423 s, well inside the 0.55 s clip.
    t += 0.035f + 0.003f * static_cast<float>(i);
  }
  s.Normalize(0.75f);
  return std::move(s).Finish("HandBrake");
}

AudioClip BrakePressure() {
  // Air let out of the brake line: a sharp bright hiss that dies away.
  ClipSynth s(0.9f, 210);
  // The upper cutoff falls from 9000 to 4000 Hz over a fixed lower one of 2000 Hz, so the hiss
  // narrows as it fades.
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.9f, .amplitude = 0.9f, .low_pass = 9000.0f,
                         .low_pass_end = 4000.0f, .high_pass = 2000.0f, .attack = 0.01f, .release = 0.3f,
                         .decay = 2.5f});
  s.Normalize(0.7f);
  return std::move(s).Finish("BrakePressure");
}

AudioClip IndicatorTick() {
  ClipSynth s(0.05f, 211);
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 0.01f, .amplitude = 0.5f, .high_pass = 1500.0f,
                         .attack = 0.0003f, .release = 0.008f});
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.04f, .frequency = 1300.0f, .amplitude = 0.4f,
                        .wave = Wave::Triangle, .attack = 0.0005f, .release = 0.01f, .decay = 90.0f});
  s.Normalize(0.6f);
  return std::move(s).Finish("IndicatorTick");
}

AudioClip ReverseBeeper() {
  // One beep and its pause: looped, it is the reversing warning.
  ClipSynth s(0.8f, 212);
  // The beep fills the first 0.4 s and the untouched rest is the pause; changing either length
  // changes the warning's rhythm.
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.4f, .frequency = 1000.0f, .amplitude = 0.35f,
                        .wave = Wave::Square, .attack = 0.005f, .release = 0.01f});
  s.Add(ClipSynth::Tone{.start = 0.0f, .length = 0.4f, .frequency = 1000.0f, .amplitude = 0.3f, .attack = 0.005f,
                        .release = 0.01f});
  s.Normalize(0.6f);
  return std::move(s).Finish("ReverseBeeper");
}

AudioClip Rain() {
  ClipSynth s(4.5f, 213);
  // Without attack or release the bed keeps its level at both ends, where a fade would be audible
  // on each repeat.
  s.Add(ClipSynth::Noise{.start = 0.0f, .length = 4.5f, .amplitude = 0.6f, .low_pass = 3500.0f,
                         .high_pass = 300.0f, .attack = 0.0f, .release = 0.0f});
  Random drops(2131);
  for (int i = 0; i < 160; ++i) {
    // The latest drop starts at 4.4 s and lasts 20 ms, so none is cut off by the clip's end.
    const float t = drops.Range(0.0f, 4.4f);
    s.Add(ClipSynth::Noise{.start = t, .length = 0.02f, .amplitude = drops.Range(0.1f, 0.35f),
                           .high_pass = drops.Range(1500.0f, 4000.0f), .attack = 0.001f, .release = 0.015f});
  }
  // Joining the ends alters samples, so the level is set afterwards.
  s.MakeLoopable(0.5f);
  s.Normalize(0.6f);
  return std::move(s).Finish("Rain");
}

}  // namespace fm::clip_recipes
