#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// The job-search screen's animation: a beam sweeps the map until it reaches the start
/// location's marker, which lights up, and the found job is announced. The beam is this
/// object's polygon collider; each marker has a box collider and an image.
class JobSearch final : public Component {
 public:
  /// The search map's location markers, each named by its location.
  std::vector<Ref<GameObject>> Countries;
  /// Announces the found job.
  Ref<GameObject> JobTaken;

  /// Index in `Countries` of the start location's marker; -1 when none matched.
  int Number() const { return number; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnEnabled() override;
  void OnTriggerEnter(GameObject& other) override;

 private:
  void OnCollider();
  void Found();
  void SetBeam(bool enabled);

  int number = 0;
};

}  // namespace fm
