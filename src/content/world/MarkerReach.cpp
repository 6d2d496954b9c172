/*
 * Checks on the first frame, on each later frame and on each physics step that the owner still has
 * a live token, and builds a new one when it does not.
 */
#include "content/world/MarkerReach.h"

#include "content/world/WorldLayers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"

namespace fm {

void MarkerReach::OnFirstFrame() { EnsureToken(); }

void MarkerReach::OnPhysicsStep() { EnsureToken(); }

void MarkerReach::OnFrame() { EnsureToken(); }

void MarkerReach::EnsureToken() {
  // A token marked as destroyed counts as used up even while the reference still finds it.
  if (GameObject* token = token_.Get(); token != nullptr && !token->IsDestroyed()) return;
  GameObject& token = Owner().CreateChild("MarkerToken");
  token.SetLayer(WorldLayers::kMarkerReach);
  token.GetTransform().SetLocalPosition(kTokenCentre);
  token.AddComponent<BoxCollider>().size = kTokenSize;
  token.AddComponent<RigidBody>().SetKinematic(true);
  token_ = token;
  ++made_;
}

}  // namespace fm
