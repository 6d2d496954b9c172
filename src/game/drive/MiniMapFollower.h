#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

/// Hovers the mini map's camera over the player's vehicle at a fixed height, turning with the
/// vehicle's heading, and switches the camera between three framings.
class MiniMapFollower final : public Component {
 public:
  /// World height of the follower; the ground under the vehicle does not change it.
  float FollowerHeight = 46.1f;
  /// How far the follower stays behind the vehicle along the world -z axis.
  float Distance_Between_Player_And_Follower = 0.0f;
  Ref<GameObject> MiniMapCamera;
  /// The three camera placements, children of the follower.
  Ref<GameObject> MiniMapFar;
  Ref<GameObject> MiniMapNear;
  Ref<GameObject> MiniMapTop;
  /// The vehicle followed; the play mode's vehicle set-up writes it directly.
  Ref<GameObject> Player;
  bool IsStartFollowing = false;

  /// Frames "Top" and follows `player` from now on.
  void SetPlayer(GameObject& player);
  /// The next framing: "Top" -> "Near" -> "Far" -> "Top".
  void SetMiniMapPos();
  const std::string& CurrentFraming() const { return MiniMapCameraPosition; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnLateFrame() override;

 private:
  void PlaceCamera(const Ref<GameObject>& placement);

  std::string MiniMapCameraPosition = "Far";
};

}  // namespace fm
