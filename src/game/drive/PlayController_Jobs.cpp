#include "game/drive/PlayController.h"

namespace fm {

void PlayController::SelectJobCargo(int) {}

void PlayController::MiniMapNearOrFarSwitch() {}

Routine PlayController::UnlockCargoItemOrNot(bool) { co_return; }

Routine PlayController::StartingCo() { co_return; }

}  // namespace fm
