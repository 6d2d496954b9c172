/*
 * Presents the full-screen promotion that CPManager prepares. A waiting routine copies the store
 * link and picture once the manager reports them ready; ShowAd then reveals them and either starts
 * the countdown or allows closing at once. A click or an accepted close hides everything, asks the
 * manager for another ad and starts waiting again, so the component cycles through loading, loaded
 * and showing.
 */
#include "game/ads/crosspromo/CPInterstitialAd.h"

#include <sstream>

#include "game/ads/AdsManager.h"
#include "game/ads/crosspromo/CPManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

/// The shortest general form: "3", "2.5".
std::string Seconds(float t) {
  std::ostringstream out;
  out << t;
  return out.str();
}

GameObject* ObjectOf(const Ref<Text>& text) { return text ? &text->Owner() : nullptr; }

}  // namespace

void CPInterstitialAd::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("BgImage", BgImage);
  list.Require("AdHolder", AdHolder);
  list.Require("AdImage", AdImage);
  list.Require("AdBtn", AdBtn);
  list.Require("AdCloseBtn", AdCloseBtn);
  list.Require("CloseIcon", CloseIcon);
  list.Require("CountdownText", CountdownText);
}

bool CPInterstitialAd::CanShowAd() const { return !AdsManager::Instance().GetRemoveAdsStatus() && IsAdLoaded; }

bool CPInterstitialAd::IsShowing() const { return AdHolder && AdHolder->ActiveInHierarchy(); }

void CPInterstitialAd::OnFirstFrame() {
  if (AdsManager::Instance().GetRemoveAdsStatus()) {
    Owner().SetActive(false);
    return;
  }
  Ref<CPInterstitialAd> self(this);
  if (Button* close = AdCloseBtn.Get()) {
    close->AddClickListener([self] {
      if (CPInterstitialAd* ad = self.Get()) ad->OnAdClose();
    });
  }
  if (Button* click = AdBtn.Get()) {
    click->AddClickListener([self] {
      if (CPInterstitialAd* ad = self.Get()) ad->OnAdClick();
    });
  }
  BeforeAdLoadSetup();
  StartRoutine(CheckForInterstitialAdCo(), "CheckForInterstitialAdCo");
}

// Returns to the state in which nothing is shown or loaded. Clearing IsAdLoaded makes CanShowAd
// false until the next picture has been taken over.
void CPInterstitialAd::BeforeAdLoadSetup() {
  if (Image* background = BgImage.Get()) background->SetEnabled(false);
  SetShown(AdHolder, false);
  SetShown(CloseIcon, false);
  SetShown(ObjectOf(CountdownText), false);
  IsAdCloseableNow = false;
  IsAdLoaded = false;
}

Routine CPInterstitialAd::CheckForInterstitialAdCo() {
  co_await WaitUntil{[] { return CPManager::Instance().IsInterstitialAdReady(); }};
  CPManager& manager = CPManager::Instance();
  AdStoreLink = manager.GetInterstitialAdStoreLink();
  // An empty picture leaves IsAdLoaded false, so CanShowAd keeps refusing.
  if (std::shared_ptr<Texture> texture = manager.GetInterstitialAdImage()) {
    if (Image* image = AdImage.Get()) image->SetTexture(std::move(texture));
    IsAdLoaded = true;
  }
}

void CPInterstitialAd::ShowAd() {
  if (AdsManager::Instance().GetRemoveAdsStatus()) return;
  if (UseCountdownToCloseAd) {
    CountdownCoObj = StartRoutine(CountdownCo(), "CountdownCo");
  } else {
    IsAdCloseableNow = true;
    SetShown(CloseIcon, true);
  }
  if (Image* background = BgImage.Get()) background->SetEnabled(true);
  SetShown(AdHolder, true);
  // The picture counts as used from here on; CanShowAd stays false until a new one is taken over.
  IsAdLoaded = false;
}

// Shows the time left and unlocks closing when it runs out. A CountdownTime of 3 shows "3", "2",
// "1" for a second each; 2.5 shows "2.5", "1.5", "0.5" and so also takes three seconds. Zero or
// less unlocks at once.
Routine CPInterstitialAd::CountdownCo() {
  GameObject* text_object = ObjectOf(CountdownText);
  SetShown(text_object, true);
  float t = CountdownTime;
  while (t > 0.0f) {
    if (Text* text = CountdownText.Get()) text->SetText(Seconds(t));
    t -= 1.0f;
    co_await WaitRealSeconds{1.0};
  }
  IsAdCloseableNow = true;
  SetShown(CloseIcon, true);
  SetShown(ObjectOf(CountdownText), false);
  // Forgets the handle of the ending routine, so that StopCountdown does not try to stop it later.
  CountdownCoObj = {};
}

void CPInterstitialAd::StopCountdown() {
  if (CountdownCoObj.Valid()) StopRoutine(CountdownCoObj);
  CountdownCoObj = {};
}

void CPInterstitialAd::OnAdClick() {
  // A click is accepted during the countdown. Left running, the countdown would bring back the
  // close icon and allow closing after the ad has been hidden.
  StopCountdown();
  BeforeAdLoadSetup();
  CPManager::Instance().OpenStoreLink(AdStoreLink);
  // Must precede the new wait: it lowers the manager's ready flag, without which the routine could
  // take the old picture again.
  CPManager::Instance().LoadInterstitialAd();
  StopRoutine("CheckForInterstitialAdCo");
  StartRoutine(CheckForInterstitialAdCo(), "CheckForInterstitialAdCo");
}

void CPInterstitialAd::OnAdClose() {
  // Presses during the countdown are ignored. Past this point the countdown has finished or was
  // never used, so there is none to stop.
  if (!IsAdCloseableNow) return;
  BeforeAdLoadSetup();
  CPManager::Instance().LoadInterstitialAd();
  StopRoutine("CheckForInterstitialAdCo");
  StartRoutine(CheckForInterstitialAdCo(), "CheckForInterstitialAdCo");
}

}  // namespace fm
