/*
 * Keeps the follower above the vehicle and turned to its heading, late in each frame, and moves
 * the mini map camera between three placements. SetPlayer starts the following; until then
 * OnLateFrame does nothing.
 */
#include "game/drive/MiniMapFollower.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"

namespace fm {

void MiniMapFollower::SetPlayer(GameObject& player) {
  // Relies on the framing still being the initial "Far", from which one step leads to "Top".
  SetMiniMapPos();
  Player = player;
  IsStartFollowing = true;
}

void MiniMapFollower::SetMiniMapPos() {
  if (MiniMapCameraPosition == "Top") {
    MiniMapCameraPosition = "Near";
    PlaceCamera(MiniMapNear);
  } else if (MiniMapCameraPosition == "Far") {
    MiniMapCameraPosition = "Top";
    PlaceCamera(MiniMapTop);
  } else if (MiniMapCameraPosition == "Near") {
    MiniMapCameraPosition = "Far";
    PlaceCamera(MiniMapFar);
  }
}

void MiniMapFollower::PlaceCamera(const Ref<GameObject>& placement) {
  GameObject* camera = MiniMapCamera.Get();
  GameObject* place = placement.Get();
  // The framing's name has already moved on here, so a missing placement leaves the camera where
  // it was while the cycle continues.
  if (camera == nullptr || place == nullptr) return;
  camera->GetTransform().SetWorldPosition(place->GetTransform().WorldPosition());
  camera->GetTransform().SetWorldRotation(place->GetTransform().WorldRotation());
}

void MiniMapFollower::OnLateFrame() {
  if (!IsStartFollowing) return;
  GameObject* player = Player.Get();
  if (player == nullptr) return;
  const Transform& vehicle = player->GetTransform();
  const glm::vec3 at = vehicle.WorldPosition();
  Transform& own = GetTransform();
  own.SetWorldPosition({at.x, FollowerHeight, at.z - Distance_Between_Player_And_Follower});
  // The heading from the forward axis: the same yaw as the vehicle's Euler y, also on a slope.
  const glm::vec3 forward = vehicle.Forward();
  // The factor turns radians into degrees: a forward axis of (1, 0, 0) gives atan2(1, 0), about
  // 1.5708, and so a yaw of 90.
  const float yaw = std::atan2(forward.x, forward.z) * 57.2957795f;
  const glm::vec3 euler = own.LocalEulerAngles();
  own.SetLocalEulerAngles({euler.x, yaw, euler.z});
}

void MiniMapFollower::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("MiniMapCamera", MiniMapCamera);
  list.Require("MiniMapFar", MiniMapFar);
  list.Require("MiniMapNear", MiniMapNear);
  list.Require("MiniMapTop", MiniMapTop);
}

}  // namespace fm
