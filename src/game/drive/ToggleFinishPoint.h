#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// The finish candidates of one location: one of them, drawn at random, is shown when the group
/// first becomes active.
class ToggleFinishPoint final : public Component {
 public:
  std::vector<Ref<GameObject>> MyFinishPoints;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
};

}  // namespace fm
