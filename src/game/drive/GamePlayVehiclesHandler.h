#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class PlayController;
class VehicleCamera;

/// Creates the chosen vehicle at the start location and hooks it to the camera and the sky.
class GamePlayVehiclesHandler final : public Component {
 public:
  /// The vehicle kit's camera of the scene.
  Ref<VehicleCamera> vehicleCamera;
  /// Parent of the start groups: one child per start location, named by the location.
  Ref<GameObject> StartingPoint;
  /// Per vehicle index, the height added to the start point's position.
  std::vector<float> Vehicle_Y_Diff;

  /// Once per drive, from the drive's set-up.
  void SetUpVehicle(PlayController* _playController);

  GameObject* Vehicle() const { return Vehicle_.Get(); }
  /// One-based; 0 before set-up.
  int CurrentVehicle() const { return CurrentVehicle_; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 private:
  Ref<GameObject> Vehicle_;
  int CurrentVehicle_ = 0;
};

}  // namespace fm
