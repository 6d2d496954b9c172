#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioGroup.h"
#include "platform/core/Component.h"

namespace fm {

class AudioClip;
class AudioModule;

/// Plays one clip at a time through a mixer group. Its playing state and position follow the
/// frames' real time on every backend, silent or not, so game code and tests can ask whether
/// it is still playing. Disabling the component stops it.
class AudioSource : public Component {
 public:
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  /// 0..1.
  float volume = 1.0f;
  bool loop = false;
  /// Playback speed and pitch together: 2 plays an octave up in half the time.
  float pitch = 1.0f;
  AudioGroup output = AudioGroup::Sfx;

  /// Plays the clip from its start, also when it is already playing.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Seconds into the clip.
  double Position() const { return position_; }

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class AudioModule;

  /// Moves the position on by `seconds` of real time; ends a sound that ran out.
  void Advance(double seconds);

  AudioModule* module_ = nullptr;
  bool playing_ = false;
  double position_ = 0.0;
  std::uint32_t start_count_ = 0;
};

}  // namespace fm
