/*
 * Lets the player unlock an eagle companion by watching rewarded adverts and then switch it on or
 * off. The lock state, the on/off choice and the remaining advert count live in preferences, which
 * are given defaults on creation. AdForEagle requests an advert, and the result comes back through
 * RewardedResultRouter, whose registered handler starts EagleRewardedOrNotCo. That routine counts
 * down, unlocks at zero and refreshes the pop-up.
 */
#include "game/environment/EagleManager.h"

#include "game/ads/AdOfferParts.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {

std::string EagleManager::RemainingAdsText(int remaining, const std::string& vehicles) {
  return "WATCH " + ad_unlock::TwoDigits(remaining) + " VIDEO ADS TO LET\nTHE EAGLE BE YOUR COMPANION,\nFLY WITH YOUR " +
         vehicles;
}

void EagleManager::OnCreated() {
  RewardedResultRouter::RegisterTarget<EagleManager>("EagleRewardedOrNotCo", [](EagleManager& eagle, bool result) {
    eagle.StartRoutine(eagle.EagleRewardedOrNotCo(result), "EagleRewardedOrNotCo");
  });
  pref::IsEagleUnlocked.WriteDefaultIfMissing();
  pref::EagleOnOff.WriteDefaultIfMissing();
  pref::EagleAdsRemaining.WriteDefaultIfMissing();
}

void EagleManager::OnFirstFrame() {
  if (Text* text = EagleRemainingAdsText.Get()) text->SetText(RemainingAdsText(pref::EagleAdsRemaining.Get(), "TRUCKS"));
  const bool on = pref::EagleOnOff.Is("On");
  SetButtons(on);
  ShowEagles(on);
}

void EagleManager::SetHolders() {
  // Any stored value other than "No" counts as unlocked.
  const bool locked = pref::IsEagleUnlocked.Is("No");
  SetShown(EagleAdsInfoHolder, locked);
  SetShown(EagleOnOffHolder, !locked);
}

void EagleManager::ShowEagles(bool shown) {
  if (Eagles.empty()) Log::Info("EagleManager: no eagles in this scene to ", shown ? "show" : "hide");
  for (const Ref<GameObject>& eagle : Eagles) SetShown(eagle, shown);
}

void EagleManager::SetButtons(bool on) {
  // Only the button that would change something stays clickable: with the eagle on, On is disabled
  // and Off enabled.
  if (Button* button = EagleOnBtn.Get()) button->SetInteractable(!on);
  if (Button* button = EagleOffBtn.Get()) button->SetInteractable(on);
}

void EagleManager::PlayCry() {
  if (AudioSource* cry = EagleSfx.Get()) cry->Play();
}

void EagleManager::EaglePopUpOnOff(bool OnOrOff) {
  // The holders are refreshed only on opening, so the pop-up reflects the current lock state each
  // time it appears.
  if (OnOrOff) SetHolders();
  SetShown(EaglePopUp, OnOrOff);
}

void EagleManager::EagleOnOff(bool OnOrOff) {
  SetButtons(OnOrOff);
  ShowEagles(OnOrOff);
  pref::EagleOnOff.Set(OnOrOff ? "On" : "Off");
  if (OnOrOff) PlayCry();
}

void EagleManager::AdForEagle() {
  AdsManager& ads = AdsManager::Instance();
  // Names the eagle as the purpose before the advert is requested; EagleRewardedOrNotCo resets it
  // to "None" as its last step.
  ads.RewardedAdFor = "Eagle";
  ads.ShowRewardedVideoAd(true);
}

Routine EagleManager::EagleRewardedOrNotCo(bool result) {
  SetShown(EagleAdRewardedOrNotPanel, true);
  // Used only before the waits below, so the raw pointer is never held across a suspension.
  Text* panel_text = EagleAdRewardedOrNotPanelText.Get();
  if (!result) {
    AudioController::Instance().PlaySFX("Error");
    if (panel_text != nullptr) panel_text->SetText("VIDEO AD NOT AVAILABLE. TRY AGAIN!");
    co_await WaitGameSeconds{2.0};
  } else {
    const int remaining = pref::EagleAdsRemaining.Get() - 1;
    // Stored before any wait, so a watched advert counts even if the routine is cut short. From 2
    // the count goes to 1 and the panel tells how many remain; from 1 it goes to 0 and unlocks.
    pref::EagleAdsRemaining.Set(remaining);
    if (remaining <= 0) {
      PlayCry();
      if (panel_text != nullptr) panel_text->SetText("CONGRATULATIONS. EAGLE IS UNLOCKED. ENJOY DRIVING ALONG YOUR EAGLE");
      pref::IsEagleUnlocked.Set("Yes");
      pref::EagleOnOff.Set("On");
      co_await WaitGameSeconds{0.1};
      ShowEagles(true);
      co_await WaitGameSeconds{0.1};
      // Has to follow the write of IsEagleUnlocked, which it reads to swap the advert holder for
      // the on/off one.
      SetHolders();
      SetShown(EaglePopUp, false);
      SetButtons(true);
      co_await WaitGameSeconds{3.0};
    } else {
      if (Text* text = EagleRemainingAdsText.Get()) text->SetText(RemainingAdsText(remaining, "TRACTORS"));
      if (panel_text != nullptr) panel_text->SetText(ad_unlock::TwoDigits(remaining) + " ADS REMAIN TO UNLOCK EAGLE");
      co_await WaitGameSeconds{3.0};
    }
  }
  SetShown(EagleAdRewardedOrNotPanel, false);
  AdsManager::Instance().RewardedAdFor = "None";
}

void EagleManager::PlayBtnSfx() { AudioController::Instance().PlaySFX("BtnClick"); }

// Eagles is not listed; ShowEagles only logs when it is empty.
void EagleManager::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("EaglePopUp", EaglePopUp);
  list.Require("EagleAdsInfoHolder", EagleAdsInfoHolder);
  list.Require("EagleOnOffHolder", EagleOnOffHolder);
  list.Require("EagleAdRewardedOrNotPanel", EagleAdRewardedOrNotPanel);
  list.Require("EagleOnBtn", EagleOnBtn);
  list.Require("EagleOffBtn", EagleOffBtn);
  list.Require("EagleSfx", EagleSfx);
  list.Require("EagleRemainingAdsText", EagleRemainingAdsText);
  list.Require("EagleAdRewardedOrNotPanelText", EagleAdRewardedOrNotPanelText);
}

}  // namespace fm
