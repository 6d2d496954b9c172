/*
 * Tracks what a source is playing from the time the module feeds to Advance, without asking the
 * backend. Registration follows enabling and disabling; Unregister clears module_, so the later
 * calls on destruction do nothing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioModule.h"

namespace fm {

AudioSource::~AudioSource() {
  if (module_ != nullptr) module_->Unregister(*this);
}

void AudioSource::Play() {
  if (clip == nullptr || clip->SampleCount() == 0) {
    playing_ = false;
    return;
  }
  playing_ = true;
  position_ = 0.0;
  // Lets a backend tell a replay of the same clip from the sound carrying on.
  ++start_count_;
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0.0;
}

void AudioSource::Advance(double seconds) {
  if (!playing_) return;
  if (clip == nullptr) {
    playing_ = false;
    return;
  }
  const double length = clip->LengthSeconds();
  position_ += seconds * std::max(0.0f, pitch);
  if (position_ < length) return;
  if (loop && length > 0.0) {
    // Keeps the overshoot, even across several loops: 2.1 s into a 2 s clip becomes 0.1 s.
    position_ = std::fmod(position_, length);
  } else {
    Stop();
  }
}

void AudioSource::OnEnabled() {
  if (AudioModule* module = AudioModule::CurrentOrNull()) module->Register(*this);
}

void AudioSource::OnDisabled() {
  Stop();
  if (module_ != nullptr) module_->Unregister(*this);
}

void AudioSource::OnDestroyed() {
  if (module_ != nullptr) module_->Unregister(*this);
}

}  // namespace fm
