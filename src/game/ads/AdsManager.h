#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/BannerAd.h"
#include "game/ads/ReachabilityCheck.h"
#include "platform/core/Component.h"

namespace fm {

struct AdError;
class InterstitialAd;
class RewardedAd;

/// The game's one advertising component: starts the ads SDK after consent, keeps a loaded
/// interstitial and rewarded advert for each of two units (normal and special), shows them on
/// request with a fixed preference order, reloads with an exponential back-off, shows and hides
/// banners by slot, and keeps whether ads are removed, whether the device is online and whether
/// the offline play mode has been earned.
class AdsManager : public Component {
 public:
  /// The live manager; a bare one (no unit identifiers, no panels) when none exists.
  static AdsManager& Instance();

  std::vector<BannerAd> bannerAd;
  std::string InterstitialAdId;
  std::string InterstitialSpecialAdId;
  std::string RewardedAdId;
  std::string RewardedSpecialAdId;
  /// Notice shown from just before an interstitial until it is over.
  GameObject* AdMayAppearPanel = nullptr;
  std::string PrivacyPolicyLink;
  /// Blocks play while the internet cannot be reached.
  GameObject* NoInternetPopup = nullptr;
  GameObject* OfflineModeActivatedPopup = nullptr;
  /// The pending reward type; its outcome goes where the routing table says.
  std::string RewardedAdFor = "None";
  bool IsAdRemoved = false;
  /// Online play seconds counted so far, and the count that grants the offline play mode.
  int currentgameplaytime = 0;
  int timetoactivateofflineplaymode = 3600;
  int ReloadInterstitialAdAttempts = 0;
  int ReloadInterstitialSpecialAdAttempts = 0;
  int ReloadRewardedAdAttempts = 0;
  int ReloadRewardedSpecialAdAttempts = 0;
  /// False while an interstitial request is pending or on screen.
  bool IsMoveOn = true;

  /// Consent to the mediation adapters, the request configuration, then the SDK start; once a
  /// run (the manager lives for the run), a later call is logged and does nothing.
  void InitializeAdSdk(bool IsAdsPersonalizationAllowed);
  /// Requests one interstitial; callers wait until MoveOnAfterAd() is true. A request while one
  /// is under way is answered by that one.
  void ShowInterstitial(bool _isSpecialInterstitial);
  bool MoveOnAfterAd() const { return IsMoveOn; }
  /// Shows one rewarded advert for the reward type already in RewardedAdFor.
  void ShowRewardedVideoAd(bool _isSpecialRewarded);
  void ShowBanner(int BannerIndex);
  void HideBanner(int BannerIndex);
  void LoadInterstitialAd();
  void LoadInterstitialSpecialAd();
  bool GetRemoveAdsStatus() const;
  void RemoveAdsFromGame();
  void ResetRemoveAds();
  /// True once the offline play mode has been granted.
  bool GameOfflineStatus() const;
  /// Holds play behind the no-internet pop-up until the network returns; start it by name
  /// ("CheckInternetConnectionCo") on the manager.
  Routine CheckInternetConnectionCo();
  void StartCheckInternetConnection();
  void ShowPrivacyPolicy();

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  enum class Unit { Interstitial, InterstitialSpecial, Rewarded, RewardedSpecial };

  bool sdk_initialized_ = false;

  void LoadRewardedAd();
  void LoadRewardedSpecialAd();
  void Load(Unit unit);
  void LoadFailed(Unit unit);
  void Loaded(Unit unit);
  bool IsInterstitialAdReadyToShow() const;
  bool IsInterstitialSpecialAdReadyToShow() const;
  bool IsRewardedAdReadyToShow() const;
  bool IsRewardedSpecialAdReadyToShow() const;
  bool IsInternetReachable();
  void AfterAd();
  Routine InterstitialHandler(bool special);
  Routine LoadAdsCo();
  Routine OfflineCountdownCo();
  void RewardedVideoAdResult(bool result);
  void ShowRewarded(const std::shared_ptr<RewardedAd>& ad);
  void ShowPanel(GameObject* panel, bool shown);

  std::shared_ptr<InterstitialAd>& InterstitialSlot(Unit unit);
  std::shared_ptr<RewardedAd>& RewardedSlot(Unit unit);
  /// Empties a unit's slot and destroys the advert it held (its events stop), unless that one is
  /// on screen: it then lives on until it closes, so its closed event still comes.
  template <class Ad>
  static void Release(std::shared_ptr<Ad>& slot, const std::shared_ptr<Ad>& on_screen);
  /// A shown advert closed or failed: it is no longer on screen, and destroyed when a reload has
  /// already taken it out of its slot.
  template <class Ad>
  static void LeftScreen(const std::shared_ptr<Ad>& ad, std::shared_ptr<Ad>& on_screen,
                         const std::shared_ptr<Ad>& slot);
  /// Keeps a loaded advert, or schedules the retry; false when the load failed.
  template <class Ad>
  bool Adopt(Unit unit, const std::shared_ptr<Ad>& ad, const std::optional<AdError>& error, std::shared_ptr<Ad>& slot,
             const std::shared_ptr<Ad>& on_screen);

  static const char* LoadName(Unit unit);
  const std::string& UnitId(Unit unit) const;
  int& Attempts(Unit unit);

  std::shared_ptr<InterstitialAd> interstitialAd;
  std::shared_ptr<InterstitialAd> interstitialSpecialAd;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<RewardedAd> rewardedSpecialAd;
  /// The full-screen advert of each kind being shown, if any.
  std::shared_ptr<InterstitialAd> interstitial_on_screen_;
  std::shared_ptr<RewardedAd> rewarded_on_screen_;
  ReachabilityCheck reachability_;
};

}  // namespace fm
