#pragma once

#include <string>
#include <vector>

namespace fm {

/// A mono sound: PCM float samples in -1..1 at a fixed rate.
class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;

  AudioClip(std::string name, std::vector<float> samples, int sample_rate = kSampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate) {}

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const { return samples_; }
  int SampleRate() const { return sample_rate_; }
  double LengthSeconds() const { return static_cast<double>(samples_.size()) / sample_rate_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int sample_rate_;
};

}  // namespace fm
