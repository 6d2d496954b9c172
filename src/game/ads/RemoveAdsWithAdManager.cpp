/*
 * Runs the offer that trades rewarded videos for a run without adverts. The countdown is static,
 * so it outlives a single component: the first OnFirstFrame of the run fills it and later
 * instances carry on from what is left. A press on the watch button labels the request and starts
 * a video; the outcome returns through RewardedResultRouter, which starts RemoveAds_AdResult on
 * the live component. At zero the adverts go and the offer's buttons and popups are hidden.
 */
#include "game/ads/RemoveAdsWithAdManager.h"

#include "game/ads/AdOfferParts.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/data/PreferenceKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"

namespace fm {

namespace {

constexpr const char* kAdsFree = "<color=lime>CONGRATULATION</color>\nENJOY ADS FREE GAMEPLAY\nUNTILL GAME IS CLOSED";

}  // namespace

std::string RemoveAdsWithAdManager::CountDescription(int remaining) {
  return "WATCH '" + ad_unlock::TwoDigits(remaining) + "' VIDEO AD's AND\nENJOY ADS FREE GAMEPLAY\nUNTILL GAME IS CLOSED";
}

void RemoveAdsWithAdManager::OnCreated() {
  // The router looks targets up by class name and this operation text, so the text has to match
  // the "RemoveAds" row of its table; otherwise the result is dropped.
  RewardedResultRouter::RegisterTarget<RemoveAdsWithAdManager>(
      "RemoveAds_AdResult", [](RemoveAdsWithAdManager& offer, bool result) {
        offer.StartRoutine(offer.RemoveAds_AdResult(result), "RemoveAds_AdResult");
      });
}

void RemoveAdsWithAdManager::OnFirstFrame() {
  if (IsFirstTime) {
    IsFirstTime = false;
    AdsManager::Instance().ResetRemoveAds();
    // Must come before the test below: the static starts at 0, which would otherwise read as an
    // offer already completed.
    NoOfRemainingAdsToRemoveAds = kVideosNeeded;
  }
  if (NoOfRemainingAdsToRemoveAds != 0) {
    ShowCount();
    pref::IsWatchAdClicked.WriteDefaultIfMissing();
    if (pref::IsWatchAdClicked.Is("No")) ad_unlock::Show(RemoveAdsPopups, 0);
  } else {
    ad_unlock::HideAll(RemoveAdsBtns);
    ad_unlock::HideAll(RemoveAdsPopups);
  }
  audioSource = Owner().GetComponent<AudioSource>();
}

void RemoveAdsWithAdManager::ShowCount() {
  ad_unlock::WriteAll(RemainingAdsDecTexts, CountDescription(NoOfRemainingAdsToRemoveAds));
}

void RemoveAdsWithAdManager::WatchAdToRemoveAds() {
  pref::IsWatchAdClicked.Set("Yes");
  AdsManager& ads = AdsManager::Instance();
  ads.RewardedAdFor = "RemoveAds";
  ads.ShowRewardedVideoAd(true);
}

// A plain function, not a coroutine: the count and the offer's visibility change during the call
// itself, and the returned routine is the one that ShowResultCo makes. A failed video returns
// before the decrement and so leaves the count alone.
Routine RemoveAdsWithAdManager::RemoveAds_AdResult(bool result) {
  const ad_unlock::ResultPanel view{RemoveAdsResultPanel, RemoveAdsResultPanelText, RemoveAdsResultPanelDecText};
  if (!result) return ad_unlock::ShowResultCo(view, ad_unlock::kFailedTitle, ad_unlock::kFailedDescription, audioSource, ErrorSfx);
  --NoOfRemainingAdsToRemoveAds;
  std::string description = CountDescription(NoOfRemainingAdsToRemoveAds);
  // With four videos needed, successes leave 3, 2, 1 and then 0; the fourth takes this branch.
  if (NoOfRemainingAdsToRemoveAds <= 0) {
    AdsManager::Instance().RemoveAdsFromGame();
    description = kAdsFree;
    ad_unlock::HideAll(RemoveAdsBtns);
    ad_unlock::HideAll(RemoveAdsPopups);
  } else {
    ShowCount();
  }
  return ad_unlock::ShowResultCo(view, ad_unlock::kWatchedTitle, std::move(description), audioSource, SuccessSfx);
}

void RemoveAdsWithAdManager::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("RemoveAdsBtns", RemoveAdsBtns);
  list.Require("RemoveAdsPopups", RemoveAdsPopups);
  list.Require("RemainingAdsDecTexts", RemainingAdsDecTexts);
  list.Require("RemoveAdsResultPanel", RemoveAdsResultPanel);
  list.Require("RemoveAdsResultPanelText", RemoveAdsResultPanelText);
  list.Require("RemoveAdsResultPanelDecText", RemoveAdsResultPanelDecText);
  list.Require("ErrorSfx", ErrorSfx);
  list.Require("SuccessSfx", SuccessSfx);
}

}  // namespace fm
