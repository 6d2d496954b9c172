/*
 * Draws a start candidate on request and prepares it for a fresh start or a restart, depending on
 * GameController::IsRestarting at the moment of the call.
 */
#include "game/drive/ToggleStartingPoint.h"

#include "game/data/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"

namespace fm {

GameObject* ToggleStartingPoint::GetStartingPoint() {
  Owner().Show();
  if (MyStartingPoints.empty()) {
    Log::Warning("ToggleStartingPoint: \"", Owner().Path(), "\" has no start candidates");
    return nullptr;
  }
  // Each call draws anew, so a second call may show another candidate beside the first; keep the
  // returned pointer instead.
  const int index = GetEngine().Rng().Range(0, static_cast<int>(MyStartingPoints.size()));
  GameObject* start = MyStartingPoints[static_cast<std::size_t>(index)].Get();
  if (start == nullptr) {
    Log::Warning("ToggleStartingPoint: start candidate ", index, " of \"", Owner().Path(), "\" is gone");
    return nullptr;
  }
  start->Show();
  // Set both ways, so a restart also hides a child that was visible before.
  if (start->ChildCount() > 0) start->Child(0).SetActive(!GameController::IsRestarting);
  return start;
}

void ToggleStartingPoint::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("MyStartingPoints", MyStartingPoints);
}

}  // namespace fm
