#pragma once

#include <array>
#include <string_view>

#include "platform/audio/AudioGroup.h"

namespace fm {

/// The group volumes, set through exposed parameters in decibels: "MasterEx", "MusicEx" and
/// "SfxEx". 0 dB leaves a group as it is; -80 dB or less silences it.
class AudioMixer {
 public:
  static constexpr float kSilentDecibels = -80.0f;

  /// 10^(dB/20), and exactly 0 at -80 dB or below.
  static float DecibelsToGain(float decibels);

  /// False, with a log line, for a parameter the mixer does not expose.
  bool SetFloat(std::string_view name, float decibels);
  bool GetFloat(std::string_view name, float& decibels) const;

  /// The gain a source in `group` gets: its own group's times every group it feeds.
  float GroupGain(AudioGroup group) const;

 private:
  std::array<float, 3> decibels_{};
};

}  // namespace fm
