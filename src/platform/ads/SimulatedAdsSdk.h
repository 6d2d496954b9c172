#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdOverlayHost.h"
#include "platform/ads/AdOverlayKind.h"
#include "platform/ads/AdOverlaySession.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/SimulatedAdsRecord.h"
#include "platform/ads/SimulatedAdsSettings.h"
#include "platform/core/Random.h"

namespace fm {

class SimulatedBannerView;
class SimulatedInterstitialAd;
class SimulatedRewardedAd;

/// The ad network the game runs against: loads answer after a real-time wait, filled adverts
/// show as full-screen overlays and banner strips on the interface, and every draw comes from
/// one seeded generator so a run repeats. Everything the game asked is recorded. Work left
/// waiting when an engine goes carries on in the next one from the next call into the network.
class SimulatedAdsSdk final : public AdsSdk {
 public:
  enum class LoadOutcome { Fill, NoFill, Error };
  /// A banner on the screen now.
  struct BannerOnScreen {
    std::string unit_id;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
  };

  explicit SimulatedAdsSdk(SimulatedAdsSettings settings = {});
  ~SimulatedAdsSdk() override;
  SimulatedAdsSdk(const SimulatedAdsSdk&) = delete;
  SimulatedAdsSdk& operator=(const SimulatedAdsSdk&) = delete;

  void SetRaiseEventsOnMainThread(bool on_main_thread) override;
  void SetMediationConsent(const MediationConsent& consent) override;
  void SetRequestConfiguration(const RequestConfiguration& configuration) override;
  void Initialize(std::function<void()> on_complete) override;
  void LoadInterstitial(const std::string& unit_id, const AdRequest& request, InterstitialLoaded done) override;
  void LoadRewarded(const std::string& unit_id, const AdRequest& request, RewardedLoaded done) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& unit_id, const AdSize& size,
                                           AdPosition position) override;

  /// Changeable at any time; the next draw uses them, clamped (and logged) when out of range.
  SimulatedAdsSettings& Settings() { return settings_; }
  /// The next load of `unit_id` ends this way whatever the rates say; several calls queue up.
  void ForceNextLoad(const std::string& unit_id, LoadOutcome outcome);
  /// The next Show of a loaded advert fails.
  void ForceNextShowFailure();
  /// Closes the full-screen advert as its close control would, even before that appears;
  /// false when none is showing.
  bool CloseShownAd();
  /// Plays the current video (or the interstitial's close delay) to its end at once.
  bool WatchToEnd();
  AdOverlayKind ShowingOverlay() const { return session_.Showing(); }
  const SimulatedAdsRecord& Record() const { return record_; }
  std::vector<BannerOnScreen> BannersOnScreen() const;

 private:
  friend class SimulatedBannerView;
  friend class SimulatedFullScreenAd;
  friend class SimulatedInterstitialAd;
  friend class SimulatedRewardedAd;

  void ShowInterstitial(const std::shared_ptr<SimulatedInterstitialAd>& ad);
  void ShowRewarded(const std::shared_ptr<SimulatedRewardedAd>& ad, std::function<void()> on_earned);
  void LoadBanner(const std::shared_ptr<SimulatedBannerView>& banner);
  /// A destroyed advert leaves the screen without events.
  void AdDestroyed(const void* ad);
  void Post(float delay, std::function<void()> event) { queue_.Post(delay, std::move(event)); }
  GameObject* BannerLayer() { return host_.BannerLayer(); }

  /// Runs `handler` on `ad` unless the advert was destroyed after the event was posted.
  template <class Ad, class Handler>
  static std::function<void()> Guarded(const std::shared_ptr<Ad>& ad, Handler handler);
  /// The settings in range, the generator reseeded when the seed changed.
  const SimulatedAdsSettings& Checked();
  LoadOutcome DecideLoad(const std::string& unit_id, SimulatedAdsRecord::Kind kind);
  /// Why a show cannot go ahead, or nothing; records the show either way.
  std::optional<AdError> DecideShow(const std::string& unit_id, SimulatedAdsRecord::Kind kind, bool shown,
                                    bool destroyed);
  bool Chance(float rate);
  /// Once per pumped frame; true while something on the screen needs the frames.
  bool Tick(float real_seconds);
  /// Picks up where an engine that went away left off: the waiting events and the banners.
  void Resume();
  void RefreshBanners();

  SimulatedAdsSettings settings_;
  std::uint64_t seeded_with_;
  Random random_;
  SimulatedAdsRecord record_;
  std::map<std::string, std::deque<LoadOutcome>> forced_loads_;
  bool force_show_failure_ = false;
  /// Shared with every advert handed out; nulled when this network goes, so they can tell.
  std::shared_ptr<SimulatedAdsSdk*> network_;
  std::vector<std::weak_ptr<SimulatedBannerView>> banners_;
  AdOverlayHost host_;
  AdEventQueue queue_;
  AdOverlaySession session_;
};

}  // namespace fm
