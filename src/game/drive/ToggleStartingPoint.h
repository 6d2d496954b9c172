#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// The start candidates of one location. Each candidate's first child is shown on a fresh start
/// only (the arrow for a new player), not when a job is restarted.
class ToggleStartingPoint final : public Component {
 public:
  std::vector<Ref<GameObject>> MyStartingPoints;

  /// Shows the group and one candidate drawn at random and returns it; null (logged) when the
  /// group has no candidate.
  GameObject* GetStartingPoint();

  void DeclareSceneReferences(SceneReferenceList& list) const override;
};

}  // namespace fm
