#pragma once

#include <memory>
#include <span>

#include "platform/audio/AudioVoice.h"

namespace fm {

class AudioClip;

/// Where the mixed sound goes: a device, or nowhere. Called on the main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// The sounds to play from now on, replacing the last hand-over. `clips` holds the clip of
  /// each voice, at the same index, for the backend to keep alive.
  virtual void Submit(std::span<const AudioVoice> voices, std::span<const std::shared_ptr<const AudioClip>> clips) = 0;
  /// True when something can be heard.
  virtual bool IsAudible() const = 0;
};

}  // namespace fm
