/*
 * Places the trigger boxes along the roads together with the meshes that mark them. Build runs one
 * pass after another, and each creates a root object and hangs its triggers below it. Fuel
 * stations and road patches start as spots on a named road, which the road network turns into a
 * position and direction, so a spot without a road drops out. Gates and advert triggers come
 * straight from the locations, one for each. In each pass the object is placed on the ground
 * before its collider and mesh are added.
 */
#include "content/world/RoadTriggerBuilder.h"

#include <memory>
#include <string>

#include "content/world/Country.h"
#include "content/world/GroundDecal.h"
#include "content/world/WorldLayers.h"
#include "game/ads/CacheAd.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

// Shared by the gate mesh, its trigger and the advert trigger, so changing it keeps all three
// equally wide.
constexpr float kGateWidth = 22.0f;
/// From a location's centre along its yard spur: between the cargo gate and the roads out.
constexpr float kCacheAdDistance = 16.0f;

// Each call wraps its mesh in a new shared pointer, so objects drawn here never share geometry.
// The renderer is returned so that callers can switch off shadows for flat decals.
MeshRenderer& Draw(GameObject& object, Mesh mesh, glm::vec4 colour, glm::vec3 emissive = glm::vec3(0.0f)) {
  Material material;
  material.color = colour;
  material.emissive = emissive;
  return object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material);
}

// `footprint.x` runs across the object and `footprint.y` along its local z, the direction it
// faces.
void AddTrigger(GameObject& object, const std::string& tag, glm::vec2 footprint) {
  object.SetTag(tag);
  auto& box = object.AddComponent<BoxCollider>();
  box.size = {footprint.x, RoadTriggerBuilder::kHeight, footprint.y};
  // The collider is placed by its centre: -0.5 + 4 * 0.5 = 1.5, so the box spans -0.5 to 3.5 m
  // around the object's own height.
  box.center = {0.0f, RoadTriggerBuilder::kBottom + RoadTriggerBuilder::kHeight * 0.5f, 0.0f};
  box.SetTrigger(true);
}

// The origin is at ground level, so each standing box sits at half its height. The canopy's two
// posts are at z = -3, which leaves the +z side open for the refill pad.
Mesh Pump() {
  MeshBuilder pump;
  pump.Add(MeshPrimitives::Box({1.2f, 2.2f, 0.8f}), MeshBuilder::Pose({0, 1.1f, 0}));
  pump.Add(MeshPrimitives::Box({1.4f, 0.4f, 1.0f}), MeshBuilder::Pose({0, 2.4f, 0}));
  pump.Add(MeshPrimitives::Box({0.25f, 4.5f, 0.25f}), MeshBuilder::Pose({-4.0f, 2.25f, -3.0f}));
  pump.Add(MeshPrimitives::Box({0.25f, 4.5f, 0.25f}), MeshBuilder::Pose({4.0f, 2.25f, -3.0f}));
  pump.Add(MeshPrimitives::Box({9.0f, 0.3f, 7.0f}), MeshBuilder::Pose({0, 4.6f, 0}));
  return pump.Build();
}

void BuildFuelStations(Engine& engine, const Country& country) {
  GameObject& root = engine.CreateObject("FuelStations");
  int number = 1;
  for (const RoadSpot& spot : country.Layout().fuel_stations) {
    const RoadPoint at = country.Roads().AtSpot(spot);
    // The number only goes up for stations that are built, so the names stay consecutive when a
    // spot is skipped.
    if (at.line < 0) continue;
    GameObject& station = root.CreateChild("FuelStation" + std::to_string(number++));
    GroundDecal::PlaceOnGround(station, country, at.position, DirectionHeading(at.direction));
    GameObject& pump = station.CreateChild("Pump");
    pump.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Draw(pump, Pump(), {0.85f, 0.15f, 0.1f, 1.0f});
    // The pad in front of the pump serves once a drive and hides with its trigger.
    GameObject& refill = station.CreateChild("Refill");
    refill.GetTransform().SetLocalPosition({0.0f, 0.0f, 3.5f});
    // A quarter of a metre larger than the drawn pad on each side: 7 x 6 against 6.5 x 5.5.
    AddTrigger(refill, "RefillPetrol", {7.0f, 6.0f});
    Draw(refill, GroundDecal::Make(country, refill, {6.5f, 5.5f}, 0.1f), {1.0f, 0.6f, 0.1f, 1.0f}, {0.3f, 0.15f, 0.0f})
        .cast_shadows = false;
  }
}

// The beam is 1 m tall and centred at 5 m, so its underside is at 4.5 m, a metre above the top of
// the trigger.
Mesh Gate(float width) {
  MeshBuilder gate;
  gate.Add(MeshPrimitives::Box({0.4f, 5.0f, 0.4f}), MeshBuilder::Pose({-width * 0.5f, 2.5f, 0}));
  gate.Add(MeshPrimitives::Box({0.4f, 5.0f, 0.4f}), MeshBuilder::Pose({width * 0.5f, 2.5f, 0}));
  gate.Add(MeshPrimitives::Box({width, 1.0f, 0.2f}), MeshBuilder::Pose({0, 5.0f, 0}));
  return gate.Build();
}

void BuildCargoGates(Engine& engine, const Country& country) {
  GameObject& root = engine.CreateObject("CargoGates");
  for (const CountryLocation& location : country.Layout().locations) {
    GameObject& gate = root.CreateChild(location.name);
    GroundDecal::PlaceOnGround(gate, country, location.select_cargo.position, location.select_cargo.heading);
    AddTrigger(gate, "SelectCargo", {kGateWidth, 4.0f});
    Draw(gate, Gate(kGateWidth), {0.15f, 0.45f, 0.9f, 1.0f}, {0.05f, 0.15f, 0.35f});
  }
}

void BuildCacheAds(Engine& engine, const Country& country) {
  WorldLayers::Define();
  GameObject& root = engine.CreateObject("CacheAds");
  for (const CountryLocation& location : country.Layout().locations) {
    GameObject& cache = root.CreateChild(location.name);
    const glm::vec2 at = location.centre + HeadingDirection(location.yard_heading) * kCacheAdDistance;
    GroundDecal::PlaceOnGround(cache, country, at, location.yard_heading);
    // On the zones' layer, so only the tractor's own "Player" reach passes it, never its load.
    cache.SetLayer(WorldLayers::kZones);
    // Set up by hand because AddTrigger would also set a tag, and this object gets none; the box
    // has the same height and centre as the others.
    auto& box = cache.AddComponent<BoxCollider>();
    box.size = {kGateWidth, RoadTriggerBuilder::kHeight, 4.0f};
    box.center = {0.0f, RoadTriggerBuilder::kBottom + RoadTriggerBuilder::kHeight * 0.5f, 0.0f};
    box.SetTrigger(true);
    cache.AddComponent<CacheAd>();
  }
}

// Mud and water differ only in what is passed in. `lift` goes to the decal alone, so the trigger
// box has the same height for both.
void BuildRoadPatches(Engine& engine, const Country& country, const std::vector<RoadSpot>& spots, const char* root_name,
                      const char* name, const char* tag, glm::vec4 colour, float lift) {
  GameObject& root = engine.CreateObject(root_name);
  // Reaches 2 m past each edge of the road for a spot on the centreline: a 6 m road gets a 10 m
  // patch.
  const float width = country.Layout().terrain.road_width + 4.0f;
  int number = 1;
  for (const RoadSpot& spot : spots) {
    const RoadPoint at = country.Roads().AtSpot(spot);
    if (at.line < 0) continue;
    GameObject& patch = root.CreateChild(name + std::to_string(number++));
    GroundDecal::PlaceOnGround(patch, country, at.position, DirectionHeading(at.direction));
    AddTrigger(patch, tag, {width, spot.length});
    Draw(patch, GroundDecal::Make(country, patch, {width, spot.length}, lift), colour).cast_shadows = false;
  }
}

}  // namespace

// The passes don't depend on each other's objects. Nothing here looks for roots from an earlier
// call, so a second call on the same engine would create everything again.
void RoadTriggerBuilder::Build(Engine& engine, const Country& country) {
  BuildFuelStations(engine, country);
  BuildCargoGates(engine, country);
  BuildCacheAds(engine, country);
  BuildRoadPatches(engine, country, country.Layout().mud_patches, "MudPatches", "Mud", "MudPatch",
                   {0.27f, 0.19f, 0.11f, 1.0f}, 0.12f);
  // Water stands a little above the dipped road bed, so wheels splash through it.
  BuildRoadPatches(engine, country, country.Layout().water_crossings, "WaterCrossings", "Water", "water",
                   {0.25f, 0.5f, 0.75f, 1.0f}, 0.3f);
}

}  // namespace fm
