/*
 * Renders tones and noise sample by sample and adds them into one buffer, each shaped by the same
 * envelope. Parts are added first; Normalize, MakeLoopable and FadeEdges then rework the whole
 * buffer, and Finish moves it into a clip. Noise parts draw from one shared generator, so adding
 * or reordering them changes the noise of those that follow.
 */
#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fm {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);

/// The one-pole filter coefficient for a cut-off frequency.
float PoleFor(float hz) { return 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / kRate); }

}  // namespace

ClipSynth::ClipSynth(float seconds, std::uint64_t seed) : samples_(SampleCount(seconds), 0.0f), random_(seed) {}

// A negative time counts as zero and a fraction of a sample is dropped; 0.5 s gives 24000.
std::size_t ClipSynth::SampleCount(float seconds) {
  return static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
}

// Predicts the size MakeLoopable leaves, so the two must change together: 5 s with a 0.5 s fade
// gives 240000 - 24000 = 216000. The fade is held to half the clip.
std::size_t ClipSynth::LoopedSampleCount(float seconds, float fade) {
  const std::size_t whole = SampleCount(seconds);
  return whole - std::min({SampleCount(fade), whole, whole / 2});
}

// Held to the buffer's size, so a part that starts past the end gets an empty range and adds
// nothing.
std::size_t ClipSynth::ToIndex(float seconds) const { return std::min(samples_.size(), SampleCount(seconds)); }

float ClipSynth::Oscillator(Wave wave, double phase) {
  // Phase counts whole cycles, so only its fraction matters. The triangle, for one, goes from -1
  // at 0 through 0 at 0.25 to 1 at 0.5, and back.
  const double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine: return static_cast<float>(std::sin(kTwoPi * p));
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.0f;
}

float ClipSynth::Envelope(float t, float length, float attack, float release, float decay) {
  float level = 1.0f;
  if (attack > 0.0f && t < attack) level = t / attack;
  const float left = length - t;
  // Multiplies what the attack left, so the two can overlap in a short part. With a length of 0.1
  // and a release of 0.02, the level is halved at 0.09 s.
  if (release > 0.0f && left < release) level *= std::max(0.0f, left / release);
  if (decay > 0.0f) level *= std::exp(-decay * t);
  return level;
}

void ClipSynth::Add(const Tone& tone) {
  const std::size_t begin = ToIndex(tone.start);
  const std::size_t end = ToIndex(tone.start + tone.length);
  const float glide_to = tone.frequency_end > 0.0f ? tone.frequency_end : tone.frequency;
  double phase = 0.0;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    // A zero length cannot divide here: begin and end are then equal and the loop does not run.
    const float along = t / tone.length;
    float hz = tone.frequency + (glide_to - tone.frequency) * along;
    if (tone.vibrato_depth > 0.0f) {
      hz *= 1.0f + tone.vibrato_depth * static_cast<float>(std::sin(kTwoPi * tone.vibrato_hz * t));
    }
    samples_[i] += tone.amplitude * Envelope(t, tone.length, tone.attack, tone.release, tone.decay) *
                   Oscillator(tone.wave, phase);
    // Phase is summed from the pitch of the moment rather than worked out as pitch times time, so
    // glides and vibrato bend the wave without jumps. At 480 Hz each sample adds 0.01 of a cycle.
    phase += hz / kRate;
  }
}

void ClipSynth::Add(const Noise& noise) {
  const std::size_t begin = ToIndex(noise.start);
  const std::size_t end = ToIndex(noise.start + noise.length);
  const float low_end = noise.low_pass_end > 0.0f ? noise.low_pass_end : noise.low_pass;
  const float high_pole = noise.high_pass > 0.0f ? PoleFor(noise.high_pass) : 0.0f;
  float low = 0.0f;
  float high_state = 0.0f;
  for (std::size_t i = begin; i < end; ++i) {
    const float t = static_cast<float>(i - begin) / kRate;
    float x = random_.Range(-1.0f, 1.0f);
    if (noise.low_pass > 0.0f) {
      const float cutoff = noise.low_pass + (low_end - noise.low_pass) * (t / noise.length);
      // Moves a fraction of the way towards the new value; at 500 Hz the fraction is about 0.063.
      // It is worked out for each sample because the cut-off may be sweeping.
      low += PoleFor(cutoff) * (x - low);
      x = low;
    }
    if (noise.high_pass > 0.0f) {
      // The high-pass is the signal less its own slow-moving average, taken after the low-pass.
      high_state += high_pole * (x - high_state);
      x -= high_state;
    }
    samples_[i] += noise.amplitude * Envelope(t, noise.length, noise.attack, noise.release, noise.decay) * x;
  }
}

void ClipSynth::Normalize(float peak) {
  float largest = 0.0f;
  for (float s : samples_) largest = std::max(largest, std::abs(s));
  // A silent buffer stays as it is; scaling it would divide by zero.
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : samples_) s *= scale;
}

void ClipSynth::MakeLoopable(float seconds) {
  // As LoopedSampleCount has it.
  const std::size_t fade = std::min(ToIndex(seconds), samples_.size() / 2);
  if (fade == 0) return;
  // The tail flows into the start: the new start begins where the old end left off.
  const std::size_t keep = samples_.size() - fade;
  // At i = 0 the weight is 0, so the new first sample is the old one at `keep`, which used to
  // follow the sample that now ends the clip. The fade is at most half the buffer, so the tail is
  // read before anything overwrites it.
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    samples_[i] = samples_[i] * w + samples_[keep + i] * (1.0f - w);
  }
  samples_.resize(keep);
  // Noise still jumps from sample to sample; over the last millisecond, steer into the first
  // sample so the seam is no larger than a step of a smooth sound.
  const std::size_t meet = std::min<std::size_t>(AudioClip::kSampleRate / 1000, keep / 2);
  // Covers 48 samples at 48000 Hz, with weights from 1/49 to 48/49. The limit of half the clip
  // keeps the first sample, the target, out of the range being changed.
  for (std::size_t j = 0; j < meet; ++j) {
    const float w = static_cast<float>(j + 1) / static_cast<float>(meet + 1);
    float& s = samples_[keep - meet + j];
    s += (samples_[0] - s) * w;
  }
}

void ClipSynth::FadeEdges(float seconds) {
  // Held to half the clip so that the two fades do not overlap.
  const std::size_t fade = std::min(ToIndex(seconds), samples_.size() / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    samples_[i] *= w;
    samples_[samples_.size() - 1 - i] *= w;
  }
}

// Moves the buffer out, so the synth is spent afterwards; hence the call on an rvalue.
AudioClip ClipSynth::Finish(std::string name) && { return AudioClip(std::move(name), std::move(samples_)); }

}  // namespace fm
