#pragma once

#include "platform/ads/AdsSdk.h"

namespace fm {

/// What Ads::Sdk() gives when no network is installed: it starts, and every advert comes back
/// unfilled on the next frame, so the game runs its no-advert paths.
class NoFillAdsSdk final : public AdsSdk {
 public:
  void SetRaiseEventsOnMainThread(bool on_main_thread) override;
  void SetMediationConsent(const MediationConsent& consent) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void()> on_complete) override;
  void LoadInterstitial(const std::string& unit_id, const AdRequest& request, InterstitialLoaded done) override;
  void LoadRewarded(const std::string& unit_id, const AdRequest& request, RewardedLoaded done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unit_id, const AdSize& size,
                                           AdPosition position) override;
};

}  // namespace fm
