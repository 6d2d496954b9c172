/*
 * Covers the change to the "GamePlay" scene with a loading panel, after an introduction while the
 * stored IsAboutUsTold is not "Yes". OnCreated starts one of two routines: LoadingCo directly, or
 * IntroductionCo, which ends by showing the LetsGo button. LetsGoOn then stores the answer and
 * starts LoadingCo, so both paths finish in the same place.
 */
#include "game/startup/GameLoading.h"

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Screen.h"
#include "platform/core/Shown.h"
#include "platform/ui/Text.h"

namespace fm {

void GameLoading::OnCreated() {
  Screen::SetKeepAwake(true);
  pref::IsAboutUsTold.WriteDefaultIfMissing();
  // Returns game time to normal speed, whatever scale the previous scene left behind.
  GetEngine().GetTime().SetScale(1.0f);
  if (pref::IsAboutUsTold.Is("Yes")) {
    StartRoutine(LoadingCo(), "LoadingCo");
    return;
  }
  StartRoutine(IntroductionCo(), "IntroductionCo");
  SetShown(AboutUsPanel, true);
  SetShown(LoadingPanel, false);
}

Routine GameLoading::IntroductionCo() {
  while (dialoguenumber < Dialogues.size()) {
    // Appends to what is already shown, so the introduction builds up on screen instead of each
    // text replacing the last.
    if (Text* text = Dialoguetext.Get()) text->SetText(text->String() + Dialogues[dialoguenumber]);
    co_await WaitRealSeconds{kDialogueSeconds};
    AudioController::Instance().PlaySFX("Transition");
    ++dialoguenumber;
  }
  AudioController::Instance().PlaySFX("Transition");
  SetShown(LetsGo, true);
}

void GameLoading::LetsGoOn() {
  pref::IsAboutUsTold.Set("Yes");
  // Ends the introduction if it is still running, so no further text or transition sound comes
  // during loading.
  StopRoutine("IntroductionCo");
  StartRoutine(LoadingCo(), "LoadingCo");
}

Routine GameLoading::LoadingCo() {
  SetShown(AboutUsPanel, false);
  SetShown(LoadingPanel, true);
  if (Text* text = LoadingPanelText.Get()) {
    text->SetText(GameController::IsFirstTime ? "LOADING HOME" : "LOADING GAME ASSETS");
  }
  co_await WaitRealSeconds{kLoadingSeconds};
  pref::IsTruckTutorial.Set("No");
  GetEngine().Scenes().Load("GamePlay");
}

void GameLoading::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("AboutUsPanel", AboutUsPanel);
  list.Require("LoadingPanel", LoadingPanel);
  list.Require("LetsGo", LetsGo);
  list.Require("Dialoguetext", Dialoguetext);
  list.Require("LoadingPanelText", LoadingPanelText);
}

}  // namespace fm
