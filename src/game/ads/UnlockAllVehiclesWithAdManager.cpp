/*
 * Runs the offer that unlocks every vehicle after a number of rewarded videos. Progress and the
 * unlocked state live in preferences, not in the component, so each new instance reads them back
 * in OnFirstFrame. The watch button labels the request and starts a video; RewardedResultRouter
 * hands the outcome to UnlockAllVehicles_AdResult, which lowers the stored count and, at zero,
 * unlocks the vehicles through the menu controller and hides the offer.
 */
#include "game/ads/UnlockAllVehiclesWithAdManager.h"

#include "game/ads/AdOfferParts.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"

namespace fm {

// Depends on the instance's VehicleType, so it cannot be static: 5 with the default type gives
// "WATCH '05' VIDEO AD's AND", then "UNLOCK ALL TRACTORS" on the next line.
std::string UnlockAllVehiclesWithAdManager::CountDescription(int remaining) const {
  return "WATCH '" + ad_unlock::TwoDigits(remaining) + "' VIDEO AD's AND\nUNLOCK ALL " + VehicleType;
}

void UnlockAllVehiclesWithAdManager::OnCreated() {
  // The operation text must equal the one in the router's "UnlockAllVehicles" row, or the outcome
  // finds no target.
  RewardedResultRouter::RegisterTarget<UnlockAllVehiclesWithAdManager>(
      "UnlockAllVehicles_AdResult", [](UnlockAllVehiclesWithAdManager& offer, bool result) {
        offer.StartRoutine(offer.UnlockAllVehicles_AdResult(result), "UnlockAllVehicles_AdResult");
      });
}

void UnlockAllVehiclesWithAdManager::OnFirstFrame() {
  // Defaults are written before the reads below, so a first run has a state and a count to work
  // from.
  pref::IsAllVehiclesUnlocked.WriteDefaultIfMissing();
  pref::NoOfRemainingAdsToUnlockAllVehicles.WriteDefaultIfMissing();
  if (pref::IsAllVehiclesUnlocked.Is("No")) {
    ShowCount(pref::NoOfRemainingAdsToUnlockAllVehicles.Get());
    pref::IsWatchAdClickedForVehicles.WriteDefaultIfMissing();
    if (pref::IsWatchAdClickedForVehicles.Is("No")) ad_unlock::Show(UnlockAllVehiclesPopups, 0);
  } else {
    ad_unlock::HideAll(UnlockAllVehiclesBtns);
    ad_unlock::HideAll(UnlockAllVehiclesPopups);
  }
  audioSource = Owner().GetComponent<AudioSource>();
}

void UnlockAllVehiclesWithAdManager::ShowCount(int remaining) {
  ad_unlock::WriteAll(RemainingAdsDecTexts, CountDescription(remaining));
}

void UnlockAllVehiclesWithAdManager::WatchAdToUnlockAllVehicles() {
  // Recorded before the video starts, so the popup stops opening by itself even when that video
  // fails.
  pref::IsWatchAdClickedForVehicles.Set("Yes");
  AdsManager& ads = AdsManager::Instance();
  ads.RewardedAdFor = "UnlockAllVehicles";
  ads.ShowRewardedVideoAd(true);
}

// The body runs as soon as it is called, because it returns a routine instead of being one. The
// stored count is therefore already lowered before the result panel's routine is started; a failed
// video leaves it unchanged.
Routine UnlockAllVehiclesWithAdManager::UnlockAllVehicles_AdResult(bool result) {
  const ad_unlock::ResultPanel view{UnlockAllVehiclesResultPanel, UnlockAllVehiclesResultPanelText,
                                    UnlockAllVehiclesResultPanelDecText};
  if (!result) return ad_unlock::ShowResultCo(view, ad_unlock::kFailedTitle, ad_unlock::kFailedDescription, audioSource, ErrorSfx);
  const int remaining = pref::NoOfRemainingAdsToUnlockAllVehicles.Get() - 1;
  pref::NoOfRemainingAdsToUnlockAllVehicles.Set(remaining);
  std::string description = CountDescription(remaining);
  // A stored count of 1 becomes 0 and completes the offer; 2 becomes 1 and only refreshes the
  // texts.
  if (remaining <= 0) {
    if (GamePlayUIController* menu = gamePlayUIController.Get()) menu->UnlockAllTrucks();
    // This flag, not the count, is what OnFirstFrame tests to decide whether the offer is still
    // open.
    pref::IsAllVehiclesUnlocked.Set("Yes");
    description = "<color=lime>CONGRATULATION</color>\nALL " + VehicleType + " UNLOCKED\nENJOY";
    ad_unlock::HideAll(UnlockAllVehiclesBtns);
    ad_unlock::HideAll(UnlockAllVehiclesPopups);
  } else {
    ShowCount(remaining);
  }
  return ad_unlock::ShowResultCo(view, ad_unlock::kWatchedTitle, std::move(description), audioSource, SuccessSfx);
}

void UnlockAllVehiclesWithAdManager::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("gamePlayUIController", gamePlayUIController);
  list.Require("UnlockAllVehiclesBtns", UnlockAllVehiclesBtns);
  list.Require("UnlockAllVehiclesPopups", UnlockAllVehiclesPopups);
  list.Require("RemainingAdsDecTexts", RemainingAdsDecTexts);
  list.Require("UnlockAllVehiclesResultPanel", UnlockAllVehiclesResultPanel);
  list.Require("UnlockAllVehiclesResultPanelText", UnlockAllVehiclesResultPanelText);
  list.Require("UnlockAllVehiclesResultPanelDecText", UnlockAllVehiclesResultPanelDecText);
  list.Require("ErrorSfx", ErrorSfx);
  list.Require("SuccessSfx", SuccessSfx);
}

}  // namespace fm
