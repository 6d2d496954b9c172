/*
 * Reacts to an object tagged "Anchor" entering the hitch marker by handing the scene's first
 * vehicle to the trailer script above it, then removes both markers.
 */
#include "game/drive/TrailerAttach.h"

#include "game/drive/TrailerScriptUpdated.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

void TrailerAttach::OnTriggerEnter(GameObject& other) {
  if (!other.CompareTag("Anchor")) return;
  Engine& engine = GetEngine();
  auto* vehicle = engine.FindFirstOfType<VehicleController>();
  auto* trailer = Owner().GetComponentInParent<TrailerScriptUpdated>();
  // Leaves before anything is changed, so the markers stay usable for a later contact.
  if (vehicle == nullptr || trailer == nullptr) return;
  trailer->AttachTrailer(*vehicle);
  if (auto* box = Owner().GetComponent<BoxCollider>()) box->SetEnabled(false);
  if (auto* mesh = Owner().GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
  if (auto* anchor_mesh = other.GetComponent<MeshRenderer>()) anchor_mesh->SetEnabled(false);
  // The markers go: a trailer couples once.
  engine.DestroyImmediate(other);
  // Must stay the last statement: it destroys the object this component belongs to, so no member
  // may be used afterwards.
  engine.DestroyImmediate(Owner());
}

}  // namespace fm
