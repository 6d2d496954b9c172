#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceMixer.h"

namespace fm {

/// Plays through an SDL audio device with our own mixer in SDL's audio callback. The callback
/// runs on SDL's audio thread; the main thread hands over the voices under the device lock.
class SdlAudioBackend final : public AudioBackend {
 public:
  static constexpr int kChannels = 1;

  /// Opens the default device as SDL_AUDIODRIVER selects it; null with `error` set on failure.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  /// The device, or, where none opens, a silent backend and one log line. SDL does not fall
  /// back by itself.
  static std::unique_ptr<AudioBackend> OpenOrSilent();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void Submit(std::span<const AudioVoice> voices, std::span<const std::shared_ptr<const AudioClip>> clips) override;
  bool IsAudible() const override { return true; }
  int SampleRate() const { return rate_; }
  /// The SDL driver in use ("pulseaudio", "dummy", "disk").
  const std::string& DriverName() const { return driver_; }

 private:
  SdlAudioBackend(std::uint32_t device, int rate, std::string driver);
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  int rate_;
  std::string driver_;
  VoiceMixer mixer_;
  /// Main-thread owners of the clips the audio thread is reading.
  std::vector<std::shared_ptr<const AudioClip>> held_;
};

}  // namespace fm
