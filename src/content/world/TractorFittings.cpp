#include "content/world/TractorFittings.h"

#include "content/world/MarkerReach.h"
#include "content/world/WorldLayers.h"
#include "game/environment/VehicleExhaust.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleEmitter.h"

namespace fm {

GameObject& AddRouteMarkerReach(GameObject& tractor) {
  WorldLayers::Define();
  GameObject& holder = tractor.CreateChild("MarkerReach");
  holder.AddComponent<MarkerReach>();
  return holder;
}

GameObject& AddZoneReach(GameObject& tractor) {
  WorldLayers::Define();
  GameObject& reach = tractor.CreateChild("ZoneReach");
  reach.SetTag("Player");
  reach.SetLayer(WorldLayers::kZoneReach);
  reach.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  reach.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
  reach.AddComponent<RigidBody>().SetKinematic(true);
  return reach;
}

GameObject* AddExhaustSmoke(GameObject& tractor) {
  GameObject* outlet = tractor.FindChild("ExhaustOutlet");
  if (outlet == nullptr) {
    Log::Warning("exhaust smoke: \"", tractor.Name(), "\" has no ExhaustOutlet; no smoke");
    return nullptr;
  }
  GameObject& smoke = outlet->CreateChild("ExhaustSmoke");
  auto& emitter = smoke.AddComponent<ParticleEmitter>();
  emitter.play_on_enable = false;
  emitter.emission_rate = 24.0f;
  emitter.lifetime = 1.6f;
  emitter.size = 0.45f;
  emitter.color = {0.22f, 0.22f, 0.24f, 0.6f};
  emitter.spawn_box = glm::vec3(0.12f);
  smoke.AddComponent<VehicleExhaust>();
  return &smoke;
}

void FitTractorForCountry(GameObject& tractor) {
  AddRouteMarkerReach(tractor);
  AddZoneReach(tractor);
  AddExhaustSmoke(tractor);
  WorldLayers::ApplyCollisionRules();
}

}  // namespace fm
