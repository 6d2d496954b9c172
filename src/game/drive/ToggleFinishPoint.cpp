/*
 * Draws one finish candidate when the group is created and shows it, leaving the other candidates
 * as they are.
 */
#include "game/drive/ToggleFinishPoint.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"

namespace fm {

void ToggleFinishPoint::OnCreated() {
  if (MyFinishPoints.empty()) {
    Log::Warning("ToggleFinishPoint: \"", Owner().Path(), "\" has no finish candidates");
    return;
  }
  // The upper bound is exclusive: three candidates give 0, 1 or 2. If the drawn one is gone, none
  // is shown.
  const int index = GetEngine().Rng().Range(0, static_cast<int>(MyFinishPoints.size()));
  if (GameObject* finish = MyFinishPoints[static_cast<std::size_t>(index)].Get()) finish->Show();
}

void ToggleFinishPoint::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("MyFinishPoints", MyFinishPoints);
}

}  // namespace fm
