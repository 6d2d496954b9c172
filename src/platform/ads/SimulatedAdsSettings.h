#pragma once

#include <cstdint>

namespace fm {

/// How the simulated network behaves. Rates are chances from 0 to 1; times are real seconds.
struct SimulatedAdsSettings {
  /// Chance that an interstitial or rewarded load fills.
  float fill_rate = 1.0f;
  /// Real time from a load request to its answer.
  float load_latency_seconds = 0.5f;
  /// Chance that a load of any kind ends in a network error instead of an answer.
  float load_error_rate = 0.0f;
  /// Chance that showing a loaded advert fails.
  float show_failure_rate = 0.0f;
  /// Seconds before an interstitial's close control appears.
  float interstitial_close_delay_seconds = 3.0f;
  /// Seconds a rewarded video plays before the reward is earned.
  float rewarded_video_seconds = 5.0f;
  float banner_fill_rate = 1.0f;
  /// Every draw (outcomes, advertisers) comes from a generator with this seed.
  std::uint64_t seed = 0xad5eed;

  bool operator==(const SimulatedAdsSettings&) const = default;

  /// A copy with every value in range; each value that was out of range is logged.
  SimulatedAdsSettings Clamped() const;
};

}  // namespace fm
