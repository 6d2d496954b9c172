#pragma once

#include "platform/audio/AudioBackend.h"

namespace fm {

/// For headless runs and machines without a sound device: plays nothing. The sources still keep
/// their playing state and position, which the AudioModule tracks for every backend.
class SilentAudioBackend final : public AudioBackend {
 public:
  void Submit(std::span<const AudioVoice> /*voices*/,
              std::span<const std::shared_ptr<const AudioClip>> /*clips*/) override {}
  bool IsAudible() const override { return false; }
};

}  // namespace fm
