#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace fm {

/// A mono sound: PCM float samples in -1..1 at a fixed rate.
class AudioClip {
 public:
  static constexpr int kSampleRate = 48000;
  /// Makes a clip's samples.
  using Maker = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples, int sample_rate = kSampleRate)
      : name_(std::move(name)), samples_(std::move(samples)), sample_rate_(sample_rate) {}
  /// A clip whose samples are made the first time anything asks for them (or its length), so a
  /// sound that is never played costs neither the time nor the memory.
  AudioClip(std::string name, Maker make, int sample_rate = kSampleRate)
      : name_(std::move(name)), lazy_(std::make_unique<Lazy>()), sample_rate_(sample_rate) {
    lazy_->make = std::move(make);
  }
  /// As above with the length known up front, so playing it makes nothing until it is mixed:
  /// where nothing mixes (a silent backend) it is never made at all.
  AudioClip(std::string name, std::size_t sample_count, Maker make, int sample_rate = kSampleRate)
      : AudioClip(std::move(name), std::move(make), sample_rate) {
    known_count_ = sample_count;
    count_known_ = true;
  }

  const std::string& Name() const { return name_; }
  const std::vector<float>& Samples() const {
    // Once made, on whichever thread asks first; the others wait for it.
    if (lazy_) std::call_once(lazy_->once, [this] { samples_ = std::exchange(lazy_->make, nullptr)(); });
    return samples_;
  }
  int SampleRate() const { return sample_rate_; }
  std::size_t SampleCount() const { return count_known_ ? known_count_ : Samples().size(); }
  double LengthSeconds() const { return static_cast<double>(SampleCount()) / sample_rate_; }
  /// The samples, moved out of a clip that is done with.
  std::vector<float> TakeSamples() && {
    Samples();
    return std::move(samples_);
  }

 private:
  struct Lazy {
    std::once_flag once;
    Maker make;
  };

  std::string name_;
  std::unique_ptr<Lazy> lazy_;
  mutable std::vector<float> samples_;
  int sample_rate_;
  std::size_t known_count_ = 0;
  bool count_known_ = false;
};

}  // namespace fm
