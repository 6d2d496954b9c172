/*
 * Runs the sources through each frame: BeginFrame moves their positions on, and EndFrame rebuilds
 * the voice list from those still playing and hands it to the backend. The list holds plain
 * pointers, and each source points back through module_; Register and Unregister change both sides
 * together. Live modules form a chain through previous_, with the newest as current.
 */
#include "platform/audio/AudioModule.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"

namespace fm {
namespace {

AudioModule* current = nullptr;
constexpr std::size_t kReserved = 64;

}  // namespace

AudioModule::AudioModule(Engine& engine, std::unique_ptr<AudioBackend> backend)
    : engine_(engine),
      backend_(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()),
      previous_(current) {
  current = this;
  engine_.AddModule(*this);
  sources_.reserve(kReserved);
  voices_.reserve(kReserved);
  clips_.reserve(kReserved);
  // Sources enabled before the module existed join now.
  for (AudioSource* source : engine_.FindAllOfType<AudioSource>()) {
    // A source that already belongs to another module stays with it.
    if (source->IsActiveAndEnabled() && source->module_ == nullptr) Register(*source);
  }
}

AudioModule::~AudioModule() {
  engine_.RemoveModule(*this);
  // Cleared so that a source outliving the module does not call Unregister on it later.
  for (AudioSource* source : sources_) source->module_ = nullptr;
  // Replaces the last hand-over with an empty one while the clips it named are still held here.
  backend_->Submit({}, {});
  if (current == this) current = previous_;
}

AudioModule* AudioModule::CurrentOrNull() { return current; }

void AudioModule::Register(AudioSource& source) {
  if (source.module_ == this) return;
  // A source belongs to one module at a time, so that it is not advanced twice a frame.
  if (source.module_ != nullptr) source.module_->Unregister(source);
  source.module_ = this;
  sources_.push_back(&source);
}

void AudioModule::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
  if (source.module_ == this) source.module_ = nullptr;
}

void AudioModule::BeginFrame() {
  const double seconds = engine_.GetTime().UnscaledDeltaTime();
  // Advance may stop a source but does not unregister it, so the list holds still during the loop.
  for (AudioSource* source : sources_) source->Advance(seconds);
}

void AudioModule::EndFrame() {
  voices_.clear();
  clips_.clear();
  for (AudioSource* source : sources_) {
    if (!source->playing_ || source->clip == nullptr) continue;
    AudioVoice voice;
    voice.source_id = source->Id();
    voice.start_count = source->start_count_;
    voice.clip = source->clip.get();
    // Volume 0.5 with Master at -20 dB and the group at 0 dB gives 0.05.
    voice.gain = std::clamp(source->volume, 0.0f, 1.0f) * mixer_.GroupGain(source->output);
    voice.pitch = std::max(0.0f, source->pitch);
    voice.loop = source->loop;
    voice.position = source->position_;
    voices_.push_back(voice);
    // Pushed in step with voices_, as the backend matches the two by index.
    clips_.push_back(source->clip);
  }
  backend_->Submit(voices_, clips_);
}

std::size_t AudioModule::PlayingCount() const {
  return static_cast<std::size_t>(
      std::count_if(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->IsPlaying(); }));
}

}  // namespace fm
