#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace fm {

/// While shown, moves its elements under a holder that draws in front; when hidden, puts them
/// back under the parent recorded last.
class BringOnFrontOrBack : public Component {
 public:
  GameObject* TempInstructionsHolder = nullptr;
  std::vector<GameObject*> Elements;
  GameObject* OldParent = nullptr;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace fm
