/*
 * Hangs the extra parts a tractor needs on its object tree: reach objects for markers and zones,
 * exhaust smoke, night lights and an eagle. The smoke, lights and eagle depend on named children
 * of the tractor, and their functions return null when those are absent. FitTractorForCountry runs
 * every step and sets the collision rules last. Each call creates new children, so fitting a
 * tractor twice would double its parts.
 */
#include "content/world/TractorFittings.h"

#include <string>

#include "content/builders/MeshParts.h"
#include "content/world/BeaconBlink.h"
#include "content/world/EagleModel.h"
#include "content/world/MarkerReach.h"
#include "content/world/WorldLayers.h"
#include "game/environment/VehicleExhaust.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LampLight.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/core/Engine.h"

namespace fm {

GameObject& AddRouteMarkerReach(GameObject& tractor) {
  // Names the layers still unnamed, so calling it from several fittings does no harm.
  WorldLayers::Define();
  GameObject& holder = tractor.CreateChild("MarkerReach");
  holder.AddComponent<MarkerReach>();
  return holder;
}

GameObject& AddZoneReach(GameObject& tractor) {
  WorldLayers::Define();
  GameObject& reach = tractor.CreateChild("ZoneReach");
  reach.SetTag("Player");
  // The layer limits what this collider meets only once ApplyCollisionRules has run.
  reach.SetLayer(WorldLayers::kZoneReach);
  reach.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  reach.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
  // A kinematic body is not pushed by forces or contacts.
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
  // The emitter does not start by itself when enabled. Once running, 24 particles a second living
  // 1.6 seconds keep about 38 alive.
  emitter.play_on_enable = false;
  emitter.emission_rate = 24.0f;
  emitter.lifetime = 1.6f;
  emitter.size = 0.45f;
  emitter.color = {0.22f, 0.22f, 0.24f, 0.6f};
  emitter.spawn_box = glm::vec3(0.12f);
  smoke.AddComponent<VehicleExhaust>();
  return &smoke;
}

GameObject* AddNightLights(GameObject& tractor) {
  struct Beam {
    const char* holder;
    float pitch;
    float range;
    float intensity;
    float inner, outer;
  };
  // Head lamps, on every tractor, reach far down the road; work lamps, where the cab roof
  // carries them, light the ground round the front.
  const Beam beams[] = {{"LowHeadLightHodler", 7.0f, 45.0f, 3.2f, 14.0f, 30.0f},
                        {"WorkLamps", 30.0f, 26.0f, 2.6f, 30.0f, 62.0f}};
  GameObject& lights = tractor.CreateChild("VehicleLights");
  int count = 0;
  for (const Beam& beam : beams) {
    const GameObject* holder = tractor.FindChild(beam.holder);
    // A tractor may lack either holder; the lamps of the other are still added.
    if (holder == nullptr) continue;
    for (std::size_t i = 0; i < holder->ChildCount(); ++i) {
      // This position is relative to the holder but is reused under VehicleLights, so it relies on
      // both having the same frame.
      const glm::vec3 at = holder->Child(i).GetTransform().LocalPosition();
      GameObject& lamp = lights.CreateChild(std::string(beam.holder) + "Beam" + std::to_string(i + 1));
      // The beam starts 0.1 ahead of the lamp and its lens sits 0.06 back from there, so the lens
      // ends up about 0.04 in front of the lamp.
      lamp.GetTransform().SetLocalPosition(at + glm::vec3(0.0f, 0.0f, 0.1f));
      lamp.GetTransform().SetLocalEulerAngles({beam.pitch, 0.0f, 0.0f});
      auto& light = lamp.AddComponent<LampLight>();
      light.range = beam.range;
      light.intensity = beam.intensity;
      light.inner_angle = beam.inner;
      light.outer_angle = beam.outer;
      // The lens glows brighter than the parked lamp it sits on.
      AddLampPart(lamp, "Lens", MeshPrimitives::Box({0.2f, 0.14f, 0.04f}), {0, 0, -0.06f}, {1.6f, 1.5f, 1.2f});
      ++count;
    }
  }
  if (const GameObject* beacon = tractor.FindChild("Beacon")) {
    GameObject& flash = lights.CreateChild("BeaconFlash");
    flash.GetTransform().SetLocalPosition(beacon->GetTransform().LocalPosition());
    MeshRenderer& glow = AddLampPart(flash, "Glow", MeshPrimitives::Sphere(0.16f, 10, 6), {0, 0, 0}, {1.8f, 0.8f, 0.1f});
    flash.AddComponent<BeaconBlink>().glow = &glow;
    // The beacon counts as a lamp, so a tractor with only a beacon keeps its lights.
    ++count;
  }
  // The holder is returned hidden; the caller or a later system has to show it.
  lights.Hide();
  if (count == 0) {
    Log::Warning("night lights: \"", tractor.Name(), "\" has no lamps to light the way");
    // Removes the empty holder at once, so no VehicleLights child without lamps is left on the
    // tractor.
    tractor.GetEngine().DestroyImmediate(lights);
    return nullptr;
  }
  return &lights;
}

GameObject* AddEagle(GameObject& tractor) {
  GameObject* anchor = tractor.FindChild("MyEagle");
  if (anchor == nullptr) return nullptr;
  GameObject& eagle = BuildEagle(*anchor);
  // Low and out beside the cab, where the chase camera sees it over the tractor's shoulder.
  if (auto* flight = eagle.GetComponent<EagleFlight>()) flight->centre = {1.5f, -1.4f, 1.0f};
  return &eagle;
}

// Results are ignored because a tractor without an outlet, lamps or an eagle point is still
// usable.
void FitTractorForCountry(GameObject& tractor) {
  AddRouteMarkerReach(tractor);
  AddZoneReach(tractor);
  AddExhaustSmoke(tractor);
  AddNightLights(tractor);
  AddEagle(tractor);
  WorldLayers::ApplyCollisionRules();
}

}  // namespace fm
