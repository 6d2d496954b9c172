#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Random.h"

namespace fm {

/// A sound being built from simple parts (oscillators, filtered noise, envelopes) into one
/// buffer at AudioClip::kSampleRate. Times are in seconds from the clip's start; parts that run
/// past the end are cut.
class ClipSynth {
 public:
  enum class Wave { Sine, Triangle, Square, Saw };

  /// A tone with an attack, an exponential decay and a release that ends it at `start + length`.
  struct Tone {
    float start = 0.0f;
    float length = 0.1f;
    float frequency = 440.0f;
    /// Glides to this by the end; 0 keeps the frequency.
    float frequency_end = 0.0f;
    float amplitude = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;
    float release = 0.02f;
    /// Fraction of the level lost per second, as exp(-decay * t); 0 holds it.
    float decay = 0.0f;
    float vibrato_hz = 0.0f;
    /// Vibrato depth as a fraction of the frequency.
    float vibrato_depth = 0.0f;
  };

  /// Noise through a low-pass (0: none) and a high-pass (0: none) filter, with the same envelope.
  struct Noise {
    float start = 0.0f;
    float length = 0.1f;
    float amplitude = 0.5f;
    float low_pass = 0.0f;
    /// Sweeps the low-pass to this by the end; 0 keeps it.
    float low_pass_end = 0.0f;
    float high_pass = 0.0f;
    float attack = 0.002f;
    float release = 0.02f;
    float decay = 0.0f;
  };

  ClipSynth(float seconds, std::uint64_t seed);

  /// How many samples a clip of `seconds` has, and one made loopable with a `fade` cross-fade.
  static std::size_t SampleCount(float seconds);
  static std::size_t LoopedSampleCount(float seconds, float fade);

  void Add(const Tone& tone);
  void Add(const Noise& noise);
  /// Scales the whole buffer so its largest sample is `peak`.
  void Normalize(float peak);
  /// Cross-fades the last `seconds` into the start, so the clip loops without a click.
  void MakeLoopable(float seconds);
  /// Multiplies by a fade-in at the start and a fade-out at the end.
  void FadeEdges(float seconds);

  std::vector<float>& Samples() { return samples_; }
  AudioClip Finish(std::string name) &&;

  static float Oscillator(Wave wave, double phase);

 private:
  static float Envelope(float t, float length, float attack, float release, float decay);
  std::size_t ToIndex(float seconds) const;

  std::vector<float> samples_;
  Random random_;
};

}  // namespace fm
