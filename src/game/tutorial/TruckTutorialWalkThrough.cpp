/*
 * Steps through the instruction cards by hiding the current one and showing the next, with
 * CurrentInstruction as the only progress kept. When the cards run out, Finish reports to the
 * TruckTutorial on the same object by sending it a button name, the route its cockpit buttons also
 * use.
 */
#include "game/tutorial/TruckTutorialWalkThrough.h"

#include "game/menu/AudioController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"

namespace fm {

void TruckTutorialWalkThrough::ShowFirstInstruction() {
  CurrentInstruction = 0;
  if (Instructions.empty()) {
    Log::Warning("tutorial: no instruction cards; offering the way out at once");
    Finish();
    return;
  }
  SetShown(Instructions.front(), true);
}

void TruckTutorialWalkThrough::SetInstruction() {
  // A press that lands after the last card (two in one frame) has nothing left to move on.
  if (Finished()) return;
  AudioController::Instance().PlaySFX("BtnClick");
  // The index is in range because the Finished() test above has already turned away a position
  // past the last card.
  SetShown(Instructions[static_cast<std::size_t>(CurrentInstruction)], false);
  ++CurrentInstruction;
  if (!Finished()) {
    SetShown(Instructions[static_cast<std::size_t>(CurrentInstruction)], true);
    return;
  }
  Finish();
}

void TruckTutorialWalkThrough::Finish() {
  // With three cards the position goes 0, 1, 2 and ends at 3, which is what Finished() tests; an
  // empty list ends at 0 and counts as finished too.
  CurrentInstruction = static_cast<int>(Instructions.size());
  if (auto* tutorial = Owner().GetComponent<TruckTutorial>()) tutorial->OnBtnClick("LoadingHome");
}

}  // namespace fm
