/*
 * Moves the listed elements under the front holder when enabled and returns them when disabled. A
 * single OldParent serves the whole list, so the elements are expected to share one parent.
 */
#include "game/menu/BringOnFrontOrBack.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"

namespace fm {

void BringOnFrontOrBack::OnEnabled() {
  for (GameObject* element : Elements) {
    if (element == nullptr) continue;
    // Must be read before SetParent, or the holder itself would be recorded as the parent.
    OldParent = element->Parent();
    element->SetParent(TempInstructionsHolder, false);
  }
}

void BringOnFrontOrBack::OnDisabled() {
  for (GameObject* element : Elements) {
    if (element != nullptr) element->SetParent(OldParent, false);
  }
}

void BringOnFrontOrBack::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("TempInstructionsHolder", TempInstructionsHolder);
  list.Require("Elements", Elements);
}

}  // namespace fm
