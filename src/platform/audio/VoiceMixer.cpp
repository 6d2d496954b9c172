/*
 * Replace installs a new voice set and carries over the read positions of voices that continue;
 * Mix then resamples each voice into the output and advances those positions. The two share
 * playing_ and count_ without a lock of their own, so callers must keep them from overlapping.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"

namespace fm {

void VoiceMixer::Replace(std::span<const AudioVoice> voices) {
  const std::size_t n = std::min(voices.size(), kMaxVoices);
  for (std::size_t i = 0; i < n; ++i) {
    const AudioVoice& v = voices[i];
    // A voice without a clip starts out done, so Mix never follows the null pointer.
    Playing next{v, v.clip ? v.position * v.clip->SampleRate() : 0.0, v.clip == nullptr};
    for (std::size_t j = 0; j < count_; ++j) {
      const Playing& old = playing_[j];
      if (old.voice.source_id == v.source_id && old.voice.start_count == v.start_count && old.voice.clip == v.clip) {
        next.cursor = old.cursor;
        next.done = old.done;
        break;
      }
    }
    // Built aside, because writing into playing_ would overwrite old voices that later ones must
    // still be matched against.
    incoming_[i] = next;
  }
  std::copy_n(incoming_.begin(), n, playing_.begin());
  count_ = n;
}

void VoiceMixer::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (std::size_t i = 0; i < count_; ++i) {
    Playing& p = playing_[i];
    if (p.done || p.voice.gain <= 0.0f) continue;
    const std::vector<float>& samples = p.voice.clip->Samples();
    const double length = static_cast<double>(samples.size());
    if (length < 2) continue;
    const double step = p.voice.pitch * p.voice.clip->SampleRate() / output_rate_;
    for (float& o : out) {
      if (p.cursor >= length) {
        if (!p.voice.loop) {
          p.done = true;
          break;
        }
        // Drops whole lengths at once: in a 100-sample loop, cursor 250 becomes 50.
        p.cursor -= length * static_cast<double>(static_cast<long long>(p.cursor / length));
      }
      const auto at = static_cast<std::size_t>(p.cursor);
      // A loop blends its last sample into its first.
      const std::size_t next = at + 1 < samples.size() ? at + 1 : (p.voice.loop ? 0 : at);
      const float f = static_cast<float>(p.cursor - static_cast<double>(at));
      o += p.voice.gain * (samples[at] + (samples[next] - samples[at]) * f);
      p.cursor += step;
    }
  }
  for (float& o : out) o = std::clamp(o, -1.0f, 1.0f);
}

}  // namespace fm
