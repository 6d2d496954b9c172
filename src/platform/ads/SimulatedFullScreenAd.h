#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdsSdk.h"

namespace fm {

class SimulatedAdsSdk;

/// What a filled full-screen advert of the simulated network (interstitial or rewarded video)
/// keeps about itself: one showing, then it is spent.
class SimulatedFullScreenAd {
 public:
  SimulatedFullScreenAd(std::shared_ptr<SimulatedAdsSdk*> network, std::string unit_id, AdCreative creative);

  const std::string& UnitId() const { return unit_id_; }
  const AdCreative& Creative() const { return creative_; }

 protected:
  bool Showable() const { return !shown_ && !destroyed_; }
  /// The network is gone: the show fails on a later frame, as any show failure does.
  void FailWithoutNetwork(const char* kind, const std::function<void(const AdError&)>& on_failed);
  /// `self` is the advert as the network knows it (the most derived object).
  void MarkDestroyed(const void* self);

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
