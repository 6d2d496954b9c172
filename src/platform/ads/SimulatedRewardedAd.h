/*
 * Joins the public rewarded interface to the shared full-screen state; Show also takes the
 * callback for the reward.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/SimulatedFullScreenAd.h"

namespace fm {

/// A filled rewarded video of the simulated network.
class SimulatedRewardedAd final : public RewardedAd,
                                 public SimulatedFullScreenAd,
                                 public std::enable_shared_from_this<SimulatedRewardedAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;

  bool CanShowAd() const override { return Showable(); }
  void Show(std::function<void()> on_earned) override;
  // Passed from here because the base class sees only its own subobject, whose address may differ
  // from the whole advert's.
  void Destroy() override { MarkDestroyed(this); }
};

}  // namespace fm
