/*
 * Swaps the main panel for a quit question whose confirm button is locked by a countdown, then
 * either quits or goes back. Opening the question starts the countdown and declining stops it,
 * both through the routine's name. Each decline also advances a counter shared with
 * GamePlayUIController, which decides when an interstitial is due.
 */
#include "game/startup/ExitGame.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

void SetCaption(const Ref<Text>& text, const std::string& caption, const glm::vec4& colour) {
  if (Text* t = text.Get()) {
    t->SetText(caption);
    t->color = colour;
  }
}

}  // namespace

bool ExitGame::IsOpen() const { return ExitPanel && ExitPanel->ActiveSelf(); }

void ExitGame::OnExitPanelOpen() {
  SetShown(MainPanel, false);
  SetShown(ExitPanel, true);
  // Each opening counts again from five; a countdown left over from an earlier opening could
  // otherwise wake the button early.
  StopRoutine("CountdownCo");
  StartRoutine(CountdownCo(), "CountdownCo");
}

Routine ExitGame::CountdownCo() {
  if (Button* button = ExitBtn.Get()) button->SetInteractable(false);
  for (int n = kSeconds; n >= 1; --n) {
    SetCaption(ExitBtnText, "YES " + std::string(n < 10 ? "0" : "") + std::to_string(n), {0.5f, 0.5f, 0.5f, 1.0f});
    co_await WaitGameSeconds{1.0};
  }
  SetCaption(ExitBtnText, "YES", {1.0f, 1.0f, 1.0f, 1.0f});
  if (Button* button = ExitBtn.Get()) button->SetInteractable(true);
}

void ExitGame::DontExitGame() {
  StopRoutine("CountdownCo");
  StartRoutine(DeclineAdCo(), "DeclineAdCo");
  // The panels swap here and not in the ad routine, so the main panel returns whether or not an ad
  // is due.
  SetShown(MainPanel, true);
  SetShown(ExitPanel, false);
}

Routine ExitGame::DeclineAdCo() {
  // The menu's pacing counts on the same counter; reaching or passing the mark (rather than
  // hitting it exactly) keeps the two from stepping over each other's mark for the rest of a run.
  const int count = ++GamePlayUIController::miniadinterval;
  AdsManager& ads = AdsManager::Instance();
  // From a counter of 0, two declines give 1 and 2 and end here, and the third gives 3 and goes
  // on. When an ad cannot be shown now the count is kept, so the next decline tries again.
  if (count < kAdEveryDecline || !ads.MoveOnAfterAd()) co_return;
  ads.ShowInterstitial(false);
  co_await WaitUntil{[] { return AdsManager::Instance().MoveOnAfterAd(); }};
  // Cleared after the wait, so the next round of declines is counted from the end of this ad.
  GamePlayUIController::miniadinterval = 0;
}

void ExitGame::QuitGame() {
  if (Text* text = LoadingPanelText.Get()) text->SetText("Exiting Game");
  SetShown(ExitPanel, false);
  SetShown(LoadingPanel, true);
  GetEngine().RequestQuit();
}

void ExitGame::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("LoadingPanel", LoadingPanel);
  list.Require("MainPanel", MainPanel);
  list.Require("ExitPanel", ExitPanel);
  list.Require("ExitBtn", ExitBtn);
  list.Require("ExitBtnText", ExitBtnText);
  list.Require("LoadingPanelText", LoadingPanelText);
}

}  // namespace fm
