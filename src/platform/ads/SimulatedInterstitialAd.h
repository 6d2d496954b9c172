/*
 * Joins the public interstitial interface to the shared full-screen state.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/SimulatedFullScreenAd.h"

namespace fm {

/// A filled interstitial of the simulated network.
class SimulatedInterstitialAd final : public InterstitialAd,
                                 public SimulatedFullScreenAd,
                                 public std::enable_shared_from_this<SimulatedInterstitialAd> {
 public:
  using SimulatedFullScreenAd::SimulatedFullScreenAd;

  bool CanShowAd() const override { return Showable(); }
  void Show() override;
  // Here `this` has the most derived type; with several bases, a pointer taken inside
  // SimulatedFullScreenAd could hold a different address.
  void Destroy() override { MarkDestroyed(this); }
};

}  // namespace fm
