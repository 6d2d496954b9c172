#include "game/startup/PrivacyCheck.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "game/data/PreferenceKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"

namespace fm {

void PrivacyCheck::OnFirstFrame() { StartRoutine(StartUpCo(), "StartUpCo"); }

Routine PrivacyCheck::StartUpCo() {
  pref::IsPrivacyAccepted.WriteDefaultIfMissing();
  co_await WaitRealSeconds{1.0};
  if (pref::IsOffline.Is("Yes")) {
    CheckForInternet = false;
  } else if (CheckForInternet && !Reachable()) {
    SetShown(AdsManager::Instance().NoInternetPopup, true);
    co_await WaitUntil{[this] { return Reachable(); }};
    SetShown(AdsManager::Instance().NoInternetPopup, false);
  }
  StartGame();
}

// Asked every frame while the pop-up holds: a detected answer is kept a few seconds.
bool PrivacyCheck::Reachable() { return reachability_.IsReachable(GetEngine().GetTime().RealSinceStart()); }

void PrivacyCheck::StartGame() {
  if (pref::IsPrivacyAccepted.Is("Yes")) {
    StartRoutine(LoadNextSceneCo(), "LoadNextSceneCo");
    return;
  }
  SetShown(PrivacyPanel.Get(), true);
}

void PrivacyCheck::AcceptPrivacyAndProceed() {
  // Stored first: a game closed during the wait that follows does not ask again.
  pref::IsPrivacyAccepted.Set("Yes");
  StartRoutine(LoadNextSceneCo(), "LoadNextSceneCo");
}

void PrivacyCheck::ShowPrivacyPolicy() { AdsManager::Instance().ShowPrivacyPolicy(); }

Routine PrivacyCheck::LoadNextSceneCo() {
  // A second press of the accept button while the first one's wait runs starts nothing more:
  // the SDK starts once.
  if (loading_) co_return;
  loading_ = true;
  SetShown(PrivacyPanel.Get(), false);
  SetShown(LoadingPanel.Get(), true);
  AdsManager::Instance().InitializeAdSdk(true);
  co_await WaitRealSeconds{std::clamp(TimeToLoadNextScene, 5.0f, 10.0f)};
  GetEngine().Scenes().Load(1);
}

void PrivacyCheck::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("PrivacyPanel", PrivacyPanel);
  list.Require("LoadingPanel", LoadingPanel);
}

void PrivacyHandler::OnFirstFrame() {
  if (Button* button = Owner().GetComponent<Button>()) {
    button->AddClickListener([] { AdsManager::Instance().ShowPrivacyPolicy(); });
  }
}

}  // namespace fm
