/*
 * Runs the adverts from consent to reward and counts the online time that earns offline play.
 * After the SDK starts, each full-screen unit cycles through load, slot, screen and reload, with
 * Load as the common entry and failures going through a delayed retry. The slots hold adverts
 * ready for use, while the on-screen pointers keep a shown one alive even if its slot is refilled.
 * Interstitial callers wait on IsMoveOn; rewarded callers must set RewardedAdFor first, because
 * the outcome is routed by it. SDK callbacks hold a Ref and do nothing once the manager is gone.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <exception>

#include "game/ads/RewardedResultRouter.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/PreferenceKeys.h"
#include "platform/ads/AdsSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Screen.h"
#include "platform/core/Singleton.h"
#include "platform/system/ExternalLinks.h"

namespace fm {

namespace {
// Retries wait 2^min(6, n) seconds: 2, 4, 8, 16, 32, then 64 for every later failure.
constexpr int kLongestBackOffExponent = 6;
// Real seconds waited before each banner, the first included: with three slots the full-screen
// loads begin about 1.5 seconds after LoadAdsCo starts.
constexpr double kBannerPause = 0.5;
}  // namespace

AdsManager& AdsManager::Instance() { return Singleton<AdsManager>::Instance(); }

void AdsManager::OnCreated() {
  // A manager that fails to claim the single place stops here, so it starts no second countdown
  // and leaves the preferences alone.
  if (!Singleton<AdsManager>::Claim(*this)) return;
  // Defaults go in before the reads below, so a first run finds a value to compare.
  pref::IsOffline.WriteDefaultIfMissing();
  pref::GameplayTime.WriteDefaultIfMissing();
  if (pref::IsOffline.Is("No")) StartRoutine(OfflineCountdownCo(), "OfflineCountdownCo");
  pref::IsAdRemoved.Set("No");
  IsAdRemoved = GetRemoveAdsStatus();
  Screen::SetKeepAwake(true);
  // The advert handlers change slots, panels and flags without locks, so they have to run on the
  // main thread.
  Ads::Sdk().SetRaiseEventsOnMainThread(true);
}

// The countdown keeps its progress only in currentgameplaytime, so this write is what lets a later
// run resume it. Once offline play is granted the count is no longer needed and is not saved.
void AdsManager::OnDisabled() {
  // The game closing disables the manager: keep the online seconds counted so far.
  if (pref::IsOffline.Is("No")) pref::GameplayTime.Set(currentgameplaytime);
}

void AdsManager::OnDestroyed() {
  // Events of adverts still held must not reach a destroyed manager.
  Release(interstitialAd, interstitial_on_screen_);
  Release(interstitialSpecialAd, interstitial_on_screen_);
  Release(rewardedAd, rewarded_on_screen_);
  Release(rewardedSpecialAd, rewarded_on_screen_);
  // Then those on screen, which the slots passed by: each is destroyed once.
  Release(interstitial_on_screen_, {});
  Release(rewarded_on_screen_, {});
}

void AdsManager::InitializeAdSdk(bool allowed) {
  // A second start would load every unit again, and the banners twice over.
  if (sdk_initialized_) {
    Log::Warning("ads: the SDK was started already this run; not starting it again");
    return;
  }
  // Raised before the SDK answers, so a second call made while the start is still under way is
  // refused too.
  sdk_initialized_ = true;
  MediationConsent consent;
  consent.user_consent = allowed;
  // The opposite sense of the other flags: a refusal gives user_consent false and do_not_sell
  // true.
  consent.do_not_sell = !allowed;
  consent.ccpa_status = allowed;
  consent.gdpr_status = allowed;
  consent.gdpr_consent_string_version = "v1.0.0";
  consent.metadata = {{"gdpr.consent", allowed}, {"privacy.consent", allowed}};
  AdsSdk& sdk = Ads::Sdk();
  // Consent and request configuration are handed over before Initialize, whose callback starts the
  // first loads, so no request goes out without them.
  sdk.SetMediationConsent(consent);
  // Mature audiences; not child-directed; not under the age of consent.
  sdk.SetRequestConfiguration(RequestConfiguration{"MA", false, false});
  Ref<AdsManager> self(this);
  sdk.Initialize([self] {
    if (AdsManager* manager = self.Get()) manager->StartRoutine(manager->LoadAdsCo(), "LoadAdsCo");
  });
}

Routine AdsManager::LoadAdsCo() {
  // Removing ads stops banners and interstitials only; rewarded adverts are still loaded because
  // offers depend on them.
  if (IsAdRemoved) {
    LoadRewardedAd();
    LoadRewardedSpecialAd();
    co_return;
  }
  for (std::size_t i = 0; i < bannerAd.size(); ++i) {
    co_await WaitRealSeconds{kBannerPause};
    bannerAd[i].CreateAndLoadBannerAdView();
  }
  LoadInterstitialAd();
  LoadInterstitialSpecialAd();
  LoadRewardedAd();
  LoadRewardedSpecialAd();
}

// These names are also the keys under which LoadFailed schedules a retry and Loaded cancels it.
// They must differ between units, or one unit's success would cancel another's retry.
const char* AdsManager::LoadName(Unit unit) {
  switch (unit) {
    case Unit::Interstitial: return "LoadInterstitialAd";
    case Unit::InterstitialSpecial: return "LoadInterstitialSpecialAd";
    case Unit::Rewarded: return "LoadRewardedAd";
    case Unit::RewardedSpecial: return "LoadRewardedSpecialAd";
  }
  return "";
}

const std::string& AdsManager::UnitId(Unit unit) const {
  switch (unit) {
    case Unit::Interstitial: return InterstitialAdId;
    case Unit::InterstitialSpecial: return InterstitialSpecialAdId;
    case Unit::Rewarded: return RewardedAdId;
    case Unit::RewardedSpecial: return RewardedSpecialAdId;
  }
  return InterstitialAdId;
}

// Returns a reference so that LoadFailed can count up and Loaded can reset the unit's own counter
// in place.
int& AdsManager::Attempts(Unit unit) {
  switch (unit) {
    case Unit::Interstitial: return ReloadInterstitialAdAttempts;
    case Unit::InterstitialSpecial: return ReloadInterstitialSpecialAdAttempts;
    case Unit::Rewarded: return ReloadRewardedAdAttempts;
    case Unit::RewardedSpecial: return ReloadRewardedSpecialAdAttempts;
  }
  return ReloadInterstitialAdAttempts;
}

void AdsManager::LoadInterstitialAd() { Load(Unit::Interstitial); }
void AdsManager::LoadInterstitialSpecialAd() { Load(Unit::InterstitialSpecial); }
void AdsManager::LoadRewardedAd() { Load(Unit::Rewarded); }
void AdsManager::LoadRewardedSpecialAd() { Load(Unit::RewardedSpecial); }

// Empties the unit's slot, then requests a new advert; the handlers are attached once Adopt has
// accepted it. Until the answer comes the unit has nothing ready, so callers that want to keep a
// usable advert must check readiness first.
void AdsManager::Load(Unit unit) {
  const bool interstitial = unit == Unit::Interstitial || unit == Unit::InterstitialSpecial;
  // Checked here as well as in LoadAdsCo, because retries and reloads after closing come straight
  // to this method.
  if (interstitial && IsAdRemoved) return;
  Ref<AdsManager> self(this);
  AdsSdk& sdk = Ads::Sdk();
  if (interstitial) {
    Release(InterstitialSlot(unit), interstitial_on_screen_);
    sdk.LoadInterstitial(UnitId(unit), AdRequest{}, [self, unit](auto ad, auto error) {
      AdsManager* manager = self.Get();
      if (manager == nullptr ||
          !manager->Adopt(unit, ad, error, manager->InterstitialSlot(unit), manager->interstitial_on_screen_)) {
        return;
      }
      // Weak, because the advert stores the handlers that capture it: a strong pointer would form
      // a cycle and keep it alive forever.
      std::weak_ptr<InterstitialAd> loaded = ad;
      auto after_ad = [self, unit, loaded] {
        if (AdsManager* m = self.Get()) {
          // The on-screen mark must be cleared before Load runs, since Release spares an advert
          // that is still marked and would drop it without destroying it.
          LeftScreen(loaded.lock(), m->interstitial_on_screen_, m->InterstitialSlot(unit));
          m->AfterAd();
          m->Load(unit);
        }
      };
      ad->on_closed = after_ad;
      // An interstitial that cannot be shown ends like a closed one: the notice goes, the waiting
      // caller moves on and the unit reloads.
      ad->on_failed_to_show = [after_ad](const AdError&) { after_ad(); };
    });
    return;
  }
  Release(RewardedSlot(unit), rewarded_on_screen_);
  sdk.LoadRewarded(UnitId(unit), AdRequest{}, [self, unit](auto ad, auto error) {
    AdsManager* manager = self.Get();
    if (manager == nullptr ||
        !manager->Adopt(unit, ad, error, manager->RewardedSlot(unit), manager->rewarded_on_screen_)) {
      return;
    }
    std::weak_ptr<RewardedAd> loaded = ad;
    // Closed without the reward: only a reload, no result.
    ad->on_closed = [self, unit, loaded] {
      if (AdsManager* m = self.Get()) {
        LeftScreen(loaded.lock(), m->rewarded_on_screen_, m->RewardedSlot(unit));
        m->Load(unit);
      }
    };
    ad->on_failed_to_show = [self, unit, loaded](const AdError&) {
      if (AdsManager* m = self.Get()) {
        LeftScreen(loaded.lock(), m->rewarded_on_screen_, m->RewardedSlot(unit));
        // The offer hears of the failure before the reload starts. The reward itself arrives
        // separately, through the callback given in ShowRewarded.
        m->RewardedVideoAdResult(false);
        m->Load(unit);
      }
    };
  });
}

// Any unit other than Interstitial yields the special slot, so callers must have established that
// the unit is an interstitial one.
std::shared_ptr<InterstitialAd>& AdsManager::InterstitialSlot(Unit unit) {
  return unit == Unit::Interstitial ? interstitialAd : interstitialSpecialAd;
}

std::shared_ptr<RewardedAd>& AdsManager::RewardedSlot(Unit unit) {
  return unit == Unit::Rewarded ? rewardedAd : rewardedSpecialAd;
}

template <class Ad>
void AdsManager::Release(std::shared_ptr<Ad>& slot, const std::shared_ptr<Ad>& on_screen) {
  if (slot && slot != on_screen) slot->Destroy();
  slot.reset();
}

template <class Ad>
void AdsManager::LeftScreen(const std::shared_ptr<Ad>& ad, std::shared_ptr<Ad>& on_screen,
                            const std::shared_ptr<Ad>& slot) {
  // An event counts only for the advert recorded as on screen; one that has expired or been
  // superseded changes nothing.
  if (!ad || ad != on_screen) return;
  on_screen.reset();
  // One still in its slot goes with the reload that follows.
  if (ad != slot) ad->Destroy();
}

template <class Ad>
bool AdsManager::Adopt(Unit unit, const std::shared_ptr<Ad>& ad, const std::optional<AdError>& error,
                       std::shared_ptr<Ad>& slot, const std::shared_ptr<Ad>& on_screen) {
  // A missing advert counts as a failure even without an error, so it leads to a retry as well.
  if (error || !ad) {
    LoadFailed(unit);
    return false;
  }
  Loaded(unit);
  // Two loads of a unit can be under way at once; the later answer replaces the earlier advert.
  if (slot != ad) Release(slot, on_screen);
  slot = ad;
  return true;
}

void AdsManager::LoadFailed(Unit unit) {
  // Drops a retry already waiting for this unit, so that at most one is pending.
  CancelInvoke(LoadName(unit));
  // Counted before the delay is worked out, so the first failure uses exponent 1 and waits 2
  // seconds. The third waits 1 << 3 = 8, and a ninth is capped at 1 << 6 = 64.
  const int attempts = ++Attempts(unit);
  const double delay = static_cast<double>(1 << std::min(kLongestBackOffExponent, attempts));
  Invoke(LoadName(unit), static_cast<float>(delay), [this, unit] { Load(unit); });
}

void AdsManager::Loaded(Unit unit) {
  // A retry left pending would empty the slot and throw away the advert that has just arrived.
  CancelInvoke(LoadName(unit));
  Attempts(unit) = 0;
}

bool AdsManager::IsInterstitialAdReadyToShow() const { return interstitialAd && interstitialAd->CanShowAd(); }
bool AdsManager::IsInterstitialSpecialAdReadyToShow() const {
  return interstitialSpecialAd && interstitialSpecialAd->CanShowAd();
}
bool AdsManager::IsRewardedAdReadyToShow() const { return rewardedAd && rewardedAd->CanShowAd(); }
bool AdsManager::IsRewardedSpecialAdReadyToShow() const { return rewardedSpecialAd && rewardedSpecialAd->CanShowAd(); }

// Uses real time, so the kept answer still ages while the game's time scale is zero, as it is
// behind the no-internet pop-up.
bool AdsManager::IsInternetReachable() { return reachability_.IsReachable(GetEngine().GetTime().RealSinceStart()); }

void AdsManager::ShowInterstitial(bool special) {
  // With no advert to come, AfterAd sets IsMoveOn at once, so the waiting caller is not held up.
  if (IsAdRemoved || !IsInternetReachable()) {
    AfterAd();
    return;
  }
  // One already under way (its notice, or on screen) answers this request too: whoever asked
  // goes on when it closes, and no second advert follows it.
  if (interstitial_on_screen_) return;
  StartRoutine(InterstitialHandler(special), "InterstitialHandler");
}

// A special request falls back to the normal advert, but a normal request never uses the special
// one. The local pointer keeps the chosen advert alive through the one-second notice.
Routine AdsManager::InterstitialHandler(bool special) {
  IsMoveOn = false;
  std::shared_ptr<InterstitialAd> chosen;
  if (special && IsInterstitialSpecialAdReadyToShow()) {
    chosen = interstitialSpecialAd;
  } else if (IsInterstitialAdReadyToShow()) {
    chosen = interstitialAd;
  }
  if (!chosen) {
    // The caller is released first; the loads that follow serve a later request.
    AfterAd();
    // Only units with nothing ready are reloaded, because loading would discard a usable advert.
    if (!IsInterstitialSpecialAdReadyToShow()) LoadInterstitialSpecialAd();
    if (!IsInterstitialAdReadyToShow()) LoadInterstitialAd();
    co_return;
  }
  // Taken for showing from the notice on, so a reload meanwhile leaves it be.
  interstitial_on_screen_ = chosen;
  ShowPanel(AdMayAppearPanel, true);
  co_await WaitRealSeconds{1.0};
  chosen->Show();
}

void AdsManager::AfterAd() {
  ShowPanel(AdMayAppearPanel, false);
  IsMoveOn = true;
}

// Tries the special advert if asked for, then the normal one. If neither can be shown, the units
// that are not ready are reloaded and a false result is routed. Offline with both ready, nothing
// is reloaded and only the false result goes out.
void AdsManager::ShowRewardedVideoAd(bool special) {
  try {
    const bool online = IsInternetReachable();
    if (special && IsRewardedSpecialAdReadyToShow() && online) {
      ShowRewarded(rewardedSpecialAd);
      return;
    }
    if (IsRewardedAdReadyToShow() && online) {
      ShowRewarded(rewardedAd);
      return;
    }
    if (!IsRewardedSpecialAdReadyToShow()) LoadRewardedSpecialAd();
    if (!IsRewardedAdReadyToShow()) LoadRewardedAd();
    RewardedVideoAdResult(false);
  } catch (const std::exception& e) {
    Log::Error("showing a rewarded advert failed: ", e.what());
    // Without this the offer that asked would get no answer after an exception.
    RewardedVideoAdResult(false);
  }
}

void AdsManager::ShowRewarded(const std::shared_ptr<RewardedAd>& ad) {
  Ref<AdsManager> self(this);
  // Recorded before Show, because LeftScreen ignores an advert that is not marked as on screen,
  // and a failure may be reported from then on.
  rewarded_on_screen_ = ad;
  ad->Show([self] {
    if (AdsManager* manager = self.Get()) manager->RewardedVideoAdResult(true);
  });
}

// RewardedAdFor is read when the outcome arrives, not when the advert is requested, so it must
// stay unchanged in between.
void AdsManager::RewardedVideoAdResult(bool result) { RewardedResultRouter::Route(RewardedAdFor, result); }

void AdsManager::ShowBanner(int index) {
  if (IsAdRemoved || !IsInternetReachable()) return;
  // The negative test comes first: cast to an unsigned type, -1 would become a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= bannerAd.size()) return;
  bannerAd[static_cast<std::size_t>(index)].ShowBanner();
}

// Unlike showing, hiding does not need the network, so a banner can be taken down after the
// connection drops.
void AdsManager::HideBanner(int index) {
  if (IsAdRemoved) return;
  if (index < 0 || static_cast<std::size_t>(index) >= bannerAd.size()) return;
  BannerAd& slot = bannerAd[static_cast<std::size_t>(index)];
  if (slot.BannerAdView) slot.HideBanner();
}

bool AdsManager::GetRemoveAdsStatus() const { return !pref::IsAdRemoved.Is("No"); }

// Both are written: loading and showing check the field, while GetRemoveAdsStatus reads the
// preference.
void AdsManager::RemoveAdsFromGame() {
  pref::IsAdRemoved.Set("Yes");
  IsAdRemoved = true;
}

void AdsManager::ResetRemoveAds() {
  pref::IsAdRemoved.Set("No");
  IsAdRemoved = false;
}

bool AdsManager::GameOfflineStatus() const { return !pref::IsOffline.Is("No"); }

Routine AdsManager::OfflineCountdownCo() {
  currentgameplaytime = pref::GameplayTime.Get();
  while (true) {
    // Tested before the first wait, so a saved count already at the limit grants offline play at
    // once. With the limit at 3600, a saved 3590 needs ten more online seconds.
    if (currentgameplaytime >= timetoactivateofflineplaymode) {
      pref::IsOffline.Set("Yes");
      ShowPanel(OfflineModeActivatedPopup, true);
      AnalyticsManager::Instance().GameplayTimeAchievement();
      co_return;
    }
    co_await WaitGameSeconds{1.0};
    // A second spent offline is waited through but not counted.
    if (IsInternetReachable()) ++currentgameplaytime;
  }
}

Routine AdsManager::CheckInternetConnectionCo() {
  if (IsInternetReachable()) co_return;
  Time& time = GetEngine().GetTime();
  // Remembered before the freeze so that play resumes at its earlier speed: a scale of 0.5 goes to
  // 0 and back to 0.5, not to 1.
  const float remembered = time.Scale();
  time.SetScale(0.0f);
  ShowPanel(NoInternetPopup, true);
  co_await WaitUntil{[this] { return IsInternetReachable(); }};
  ShowPanel(NoInternetPopup, false);
  time.SetScale(remembered);
}

void AdsManager::StartCheckInternetConnection() {
  StartRoutine(CheckInternetConnectionCo(), "CheckInternetConnectionCo");
}

void AdsManager::ShowPrivacyPolicy() {
  if (PrivacyPolicyLink.empty()) {
    Log::Warning("ads: the content names no privacy policy address; there is nothing to open");
    return;
  }
  ExternalLinks::Open(PrivacyPolicyLink);
}

void AdsManager::ShowPanel(GameObject* panel, bool shown) {
  // A bare manager has no panels and skips showing or hiding them.
  if (panel != nullptr) panel->SetActive(shown);
}

void AdsManager::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("AdMayAppearPanel", AdMayAppearPanel);
  list.Require("NoInternetPopup", NoInternetPopup);
  list.Require("OfflineModeActivatedPopup", OfflineModeActivatedPopup);
}

}  // namespace fm
