#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "platform/audio/AudioVoice.h"

namespace fm {

/// The audio thread's side of the mixing: the voices of the last hand-over, each with its own
/// read position, summed into the device's buffer. Fixed storage, so the audio thread never
/// allocates.
class VoiceMixer {
 public:
  static constexpr std::size_t kMaxVoices = 64;

  explicit VoiceMixer(int output_rate) : output_rate_(output_rate) {}

  /// Takes a new set of voices; a voice already playing (same source, same start) keeps its
  /// read position. Voices past kMaxVoices are dropped.
  void Replace(std::span<const AudioVoice> voices);
  /// Writes `out.size()` mono samples, clamped to -1..1.
  void Mix(std::span<float> out);

 private:
  struct Playing {
    AudioVoice voice;
    double cursor = 0.0;  // in clip samples
    bool done = false;
  };

  int output_rate_;
  std::array<Playing, kMaxVoices> playing_{};
  std::array<Playing, kMaxVoices> incoming_{};
  std::size_t count_ = 0;
};

}  // namespace fm
