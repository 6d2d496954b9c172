#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdsSdk.h"

namespace fm {

class SimulatedAdsSdk;

/// A filled interstitial of the simulated network: one showing, then it is spent.
class SimulatedInterstitialAd final : public InterstitialAd,
                                      public std::enable_shared_from_this<SimulatedInterstitialAd> {
 public:
  SimulatedInterstitialAd(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id, AdCreative creative);

  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Show() override;
  void Destroy() override;

  const std::string& UnitId() const { return unit_id_; }
  const AdCreative& Creative() const { return creative_; }

 private:
  friend class SimulatedAdsSdk;

  std::shared_ptr<SimulatedAdsSdk*> network_;
  std::string unit_id_;
  AdCreative creative_;
  bool shown_ = false;
  bool destroyed_ = false;
  /// Moves on with Destroy, so events posted before it are dropped.
  std::uint32_t generation_ = 0;
};

}  // namespace fm
