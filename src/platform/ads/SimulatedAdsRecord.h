#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsSdk.h"

namespace fm {

/// What the game asked of the simulated network, for tests and the debug view.
struct SimulatedAdsRecord {
  enum class Kind { Interstitial, Rewarded, Banner };

  struct Load {
    std::string unit_id;
    Kind kind = Kind::Interstitial;
  };
  struct Show {
    std::string unit_id;
    Kind kind = Kind::Interstitial;
    /// Set when the show failed.
    std::optional<AdError> error;
  };

  std::optional<MediationConsent> consent;
  std::optional<RequestConfiguration> request_configuration;
  std::optional<bool> events_on_main_thread;
  int initialize_calls = 0;
  std::vector<Load> loads;
  std::vector<Show> shows;
};

}  // namespace fm
