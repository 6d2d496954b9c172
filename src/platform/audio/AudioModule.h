#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/EngineModule.h"

namespace fm {

class AudioClip;
class AudioSource;
class Engine;

/// The game's sound: the mixer, the enabled sources and the backend the app chose (SDL device or
/// silent). Sources move on in BeginFrame by the frame's real time, so the time scale does not
/// hold sounds (a pause menu still clicks); what they play is handed to the backend in EndFrame.
/// It joins the engine's frame when made and leaves it when destroyed.
class AudioModule final : public EngineModule {
 public:
  AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend);
  ~AudioModule() override;
  AudioModule(const AudioModule&) = delete;
  AudioModule& operator=(const AudioModule&) = delete;

  /// The newest live module; sources register with it when enabled.
  static AudioModule* CurrentOrNull();

  void BeginFrame() override;
  void EndFrame() override;

  AudioMixer& Mixer() { return mixer_; }
  AudioBackend& Backend() { return *backend_; }
  /// Enabled sources that are playing now.
  std::size_t PlayingCount() const;

  void Register(AudioSource& source);
  void Unregister(AudioSource& source);

 private:
  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioVoice> voices_;
  std::vector<std::shared_ptr<const AudioClip>> clips_;
  AudioModule* previous_;
};

}  // namespace fm
