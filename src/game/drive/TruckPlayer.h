#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class PlayController;
class RigidBody;
class VehicleController;

/// The chase camera with a given trailer coupled.
struct TrailerCameraConfigure {
  float TrolleyCamDistance = 16.0f;
  float TrolleyCamHeight = 3.0f;
};

/// On every player vehicle: what the route's trigger volumes do to the drive (finish, fuel
/// station, cargo choice, mud and water), its camera set-up for the coupled trailer, the fixed
/// camera points of the cockpit views and the trailers' mount points.
class TruckPlayer final : public Component {
 public:
  float CamDistance = 6.0f;
  float CamHeight = 0.9f;
  std::vector<TrailerCameraConfigure> _TrailerCameraConfigure;
  Ref<PlayController> playController;
  Ref<GameObject> OldWheelcamPos;
  Ref<GameObject> FrontCameraPosition;
  Ref<GameObject> RightSideCameraPoition;
  Ref<GameObject> LeftSideCameraPosition;
  Ref<GameObject> TopCameraPosition;
  Ref<GameObject> WheelCameraPosition;
  Ref<GameObject> SideMirrorLeft;
  Ref<GameObject> SideMirrorRight;
  /// Per trailer number - 1.
  std::vector<Ref<GameObject>> TrailersPos;
  Ref<GameObject> MyEagle;

  /// The chase camera for the current trailer.
  void CameraConfig();
  void CameraConfig(float distance, float height);
  /// Views 3..7 move the wheel camera point to a fixed point; other numbers change nothing.
  void SetFixedCameraPos(int number);

  VehicleController* CarController() const { return carController; }
  RigidBody* Body() const { return rrigidbody; }

  /// Trigger tags, exactly as the route's volumes carry them.
  static constexpr const char* kFinishPointTag = "FinishPoint";
  static constexpr const char* kRefillPetrolTag = "RefillPetrol";
  static constexpr const char* kSelectCargoTag = "SelectCargo";
  static constexpr const char* kMudPatchTag = "MudPatch";
  static constexpr const char* kWaterTag = "water";
  /// The body's drag inside mud or water, and everywhere else.
  static constexpr float kBoggedDrag = 1.0f;
  static constexpr float kFreeDrag = 0.05f;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerStay(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

 private:
  VehicleController* carController = nullptr;
  RigidBody* rrigidbody = nullptr;
};

}  // namespace fm
