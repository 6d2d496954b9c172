/*
 * Reacts to the trigger volumes a player vehicle drives through and places its cameras. On the
 * first frame it looks up the vehicle controller and rigid body that the trigger handlers later
 * use, and a handler checks for a missing one before touching it. Finish, fuel and cargo volumes
 * are used up on entry and hand over to the play controller; mud and water instead change the
 * body's damping while contact lasts. The camera methods only write settings: one path the chase
 * distance and height, the other the local pose of the wheel camera point.
 */
#include "game/drive/TruckPlayer.h"

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {
/// A volume serves once: it stops reporting and disappears until the scene is built again.
void UseUp(GameObject& trigger) {
  for (Collider* collider : trigger.GetComponents<Collider>()) collider->SetEnabled(false);
  trigger.Hide();
}

bool IsBoggy(const GameObject& other) {
  return other.CompareTag(TruckPlayer::kMudPatchTag) || other.CompareTag(TruckPlayer::kWaterTag);
}
}  // namespace

void TruckPlayer::OnFirstFrame() {
  carController = Owner().GetComponentInParent<VehicleController>();
  rrigidbody = Owner().GetComponent<RigidBody>();
  if (carController) VehicleSceneManager::RegisterPlayerVehicle(*carController);
  CameraConfig(CamDistance, CamHeight);
  if (GameObject* eagle = MyEagle.Get()) {
    if (pref::EagleOnOff.Get() == "On") {
      eagle->Show();
    } else {
      // Any value but "On" removes the eagle for good, so turning the preference on later cannot
      // bring this object back.
      GetEngine().DestroyImmediate(*eagle);
    }
  }
}

void TruckPlayer::OnTriggerEnter(GameObject& other) {
  PlayController* play = playController.Get();
  if (other.CompareTag(kFinishPointTag)) {
    // Used up first, so that entering again cannot start the completion routine a second time.
    UseUp(other);
    if (play != nullptr) play->StartRoutine(play->OnJobCompleteCo(), "OnJobCompleteCo");
  } else if (other.CompareTag(kRefillPetrolTag)) {
    UseUp(other);
    if (play == nullptr) return;
    if (GameObject* close = play->FuelPopUpCloseBtn.Get()) close->Show();
    if (GameObject* popup = play->FuelPopUp.Get()) popup->Show();
  } else if (other.CompareTag(kSelectCargoTag)) {
    UseUp(other);
    // A kinematic body ignores forces, which holds the truck still while cargo is chosen; nothing
    // in this class releases it again.
    if (rrigidbody != nullptr) rrigidbody->SetKinematic(true);
    if (carController != nullptr) carController->KillEngine();
    if (play != nullptr) play->OnBtnClick("JobCargoSelectionPanel");
  }
}

void TruckPlayer::OnTriggerStay(GameObject& other) {
  if (IsBoggy(other) && rrigidbody != nullptr) rrigidbody->SetLinearDamping(kBoggedDrag);
}

void TruckPlayer::OnTriggerExit(GameObject& other) {
  // Where two patches overlap, leaving one frees the drag, and the next stay report from the other
  // raises it again.
  if (IsBoggy(other) && rrigidbody != nullptr) rrigidbody->SetLinearDamping(kFreeDrag);
}

void TruckPlayer::CameraConfig() {
  // Trailer numbers start at 1: trailer 3 reads entry 2, while 0 gives -1 and leaves the camera as
  // it is.
  const int index = GameController::CurrentTrailer - 1;
  if (index < 0 || index >= static_cast<int>(_TrailerCameraConfigure.size())) return;
  const TrailerCameraConfigure& config = _TrailerCameraConfigure[static_cast<std::size_t>(index)];
  CameraConfig(config.TrolleyCamDistance, config.TrolleyCamHeight);
}

void TruckPlayer::CameraConfig(float distance, float height) {
  VehicleCamera* camera = VehicleSceneManager::ActivePlayerCamera();
  if (camera == nullptr) camera = GetEngine().FindFirstOfType<VehicleCamera>();
  if (camera == nullptr) return;
  camera->chase_distance = distance;
  camera->chase_height = height;
}

void TruckPlayer::SetFixedCameraPos(int number) {
  const Ref<GameObject>* from = nullptr;
  switch (number) {
    case 3: from = &OldWheelcamPos; break;
    case 4: from = &FrontCameraPosition; break;
    case 5: from = &RightSideCameraPoition; break;
    case 6: from = &LeftSideCameraPosition; break;
    case 7: from = &TopCameraPosition; break;
    default: return;
  }
  GameObject* source = from->Get();
  GameObject* target = WheelCameraPosition.Get();
  if (source == nullptr || target == nullptr) return;
  // Local values are copied, so the view matches the fixed point only when both objects' parents
  // share the same transform.
  target->GetTransform().SetLocalPosition(source->GetTransform().LocalPosition());
  target->GetTransform().SetLocalRotation(source->GetTransform().LocalRotation());
}

void TruckPlayer::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("OldWheelcamPos", OldWheelcamPos);
  list.Require("FrontCameraPosition", FrontCameraPosition);
  list.Require("RightSideCameraPoition", RightSideCameraPoition);
  list.Require("LeftSideCameraPosition", LeftSideCameraPosition);
  list.Require("TopCameraPosition", TopCameraPosition);
  list.Require("WheelCameraPosition", WheelCameraPosition);
  list.Require("SideMirrorLeft", SideMirrorLeft);
  list.Require("SideMirrorRight", SideMirrorRight);
  list.Require("TrailersPos", TrailersPos);
}

}  // namespace fm
