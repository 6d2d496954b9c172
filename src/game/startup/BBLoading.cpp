/*
 * Holds the play button back behind a countdown that starts on the panel's first frame. One
 * routine does the whole job: it disables the button, shows the waiting holder, rewrites its
 * caption each second, then swaps the holders back.
 */
#include "game/startup/BBLoading.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

void SetPlayable(const Ref<Button>& button, bool playable) {
  if (Button* b = button.Get()) b->SetInteractable(playable);
}

}  // namespace

void BBLoading::OnFirstFrame() { StartRoutine(CountdownCo(), "CountdownCo"); }

Routine BBLoading::CountdownCo() {
  SetPlayable(PlayBtn, false);
  SetShown(PlayHolder, false);
  SetShown(WaitHolder, true);
  // Counts 5, 4, 3, 2, 1, so the captions run from "PLAY IN 05" to "PLAY IN 01" and the button
  // wakes after five one-second waits.
  for (int n = kSeconds; n >= 1; --n) {
    if (Text* text = PlayBtnWaitText.Get()) text->SetText("PLAY IN " + std::string(n < 10 ? "0" : "") + std::to_string(n));
    co_await WaitGameSeconds{1.0};
  }
  SetPlayable(PlayBtn, true);
  SetShown(PlayHolder, true);
  SetShown(WaitHolder, false);
}

void BBLoading::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("PlayBtn", PlayBtn);
  list.Require("PlayHolder", PlayHolder);
  list.Require("WaitHolder", WaitHolder);
  list.Require("PlayBtnWaitText", PlayBtnWaitText);
}

}  // namespace fm
