#pragma once

#include <cstdint>

namespace fm {

class AudioClip;

/// One playing source as the main thread hands it to a backend each frame.
struct AudioVoice {
  /// The source's object id; with `start_count`, tells a continuing sound from a restarted one.
  std::uint64_t source_id = 0;
  std::uint32_t start_count = 0;
  /// Kept alive by the backend's main-thread side until the next hand-over.
  const AudioClip* clip = nullptr;
  /// Volume times the mixer gain of the source's group.
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  /// Where a newly started sound begins, in clip seconds.
  double position = 0.0;
};

}  // namespace fm
