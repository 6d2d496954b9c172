/*
 * Creates four root objects and fills them, location by location, with start candidates, a trailer
 * point, finish bays and a map pin. Children are placed on the ground before their decals are
 * made, because a decal is fitted to the pose its owner has at that moment. The start and finish
 * groups also carry a toggle component that is handed pointers to the candidates, in numbering
 * order. Visibility is decided last for candidates, bays and pins, and hiding happens at several
 * levels, so showing one object may mean showing its parents too.
 */
#include "content/world/LocationBuilder.h"

#include <memory>
#include <string>

#include "content/world/Country.h"
#include "content/world/GroundDecal.h"
#include "game/drive/ToggleFinishPoint.h"
#include "game/drive/ToggleStartingPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

/// Parking bays are this wide across and long along their heading.
constexpr float kBayWidth = 4.6f;
constexpr float kBayLength = 9.0f;

MeshRenderer& Draw(GameObject& object, Mesh mesh, glm::vec4 colour, glm::vec3 emissive = glm::vec3(0.0f)) {
  Material material;
  material.color = colour;
  material.emissive = emissive;
  return object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material);
}

// Only ever hides: passing true leaves the object as it was created and does not show one that is
// already hidden.
void SetShown(GameObject& object, bool shown) {
  if (!shown) object.Hide();
}

/// An arrow hovering over a fresh start, pointing along its own heading.
Mesh StartArrow() {
  MeshBuilder arrow;
  arrow.Add(MeshPrimitives::Box({0.5f, 0.3f, 2.4f}), MeshBuilder::Pose({0, 0, -0.6f}));
  arrow.Add(MeshPrimitives::Cone(0.9f, 1.6f, 8), MeshBuilder::Pose({0, 0, 1.2f}, {90, 0, 0}));
  return arrow.Build();
}

void BuildStarts(GameObject& root, const Country& country, const CountryLocation& location, bool show_all) {
  GameObject& group = root.CreateChild(location.name);
  SetShown(group, show_all);
  auto& toggle = group.AddComponent<ToggleStartingPoint>();
  int number = 1;
  for (const GroundPose& start : location.starts) {
    GameObject& candidate = group.CreateChild("Start" + std::to_string(number++));
    // List order follows the names, which count from 1 again in each location: entry 0 is
    // "Start1".
    toggle.MyStartingPoints.push_back(&candidate);
    GroundDecal::PlaceOnGround(candidate, country, start.position, start.heading);
    GameObject& fresh = candidate.CreateChild("FreshStart");
    fresh.GetTransform().SetLocalPosition({0.0f, 4.5f, 0.0f});
    // It points the new player at the trailer, the first thing to drive to.
    const float to_trailer = DirectionHeading(location.trailer_point.position - start.position);
    // The arrow is a child of the candidate, which already has the start's heading, so that
    // heading is taken off again. With the trailer at heading 120 and the start at 90, the local
    // turn is 30 and the arrow points to 120 in the world.
    fresh.GetTransform().SetLocalEulerAngles({0.0f, to_trailer - start.heading, 0.0f});
    Draw(fresh, StartArrow(), {1.0f, 0.85f, 0.1f, 1.0f}, {0.5f, 0.4f, 0.0f}).cast_shadows = false;
    SetShown(candidate, show_all);
  }
}

void BuildTrailerPoint(GameObject& root, const Country& country, const CountryLocation& location) {
  GameObject& point = root.CreateChild(location.name);
  GroundDecal::PlaceOnGround(point, country, location.trailer_point.position, location.trailer_point.heading);
}

/// White lines on three sides of a bay, the open side facing the way in.
Mesh BayMarking(const Country& country, const GameObject& bay) {
  MeshBuilder lines;
  const float w = kBayWidth * 0.5f;
  const float l = kBayLength * 0.5f;
  // The side lines are centred on the bay's edges at x = -2.3 and 2.3, so half of their 0.25 width
  // lies outside. The closing line is at z = +4.5, which leaves the -z end open; a finish heading
  // therefore points from the entrance towards the closed end.
  lines.Add(GroundDecal::Make(country, bay, {0.25f, kBayLength}, 0.1f, 1.5f, {-w, 0.0f}));
  lines.Add(GroundDecal::Make(country, bay, {0.25f, kBayLength}, 0.1f, 1.5f, {w, 0.0f}));
  lines.Add(GroundDecal::Make(country, bay, {kBayWidth, 0.25f}, 0.1f, 1.5f, {0.0f, l}));
  return lines.Build();
}

void BuildFinishes(GameObject& root, const Country& country, const CountryLocation& location, bool show_all) {
  GameObject& group = root.CreateChild(location.name);
  SetShown(group, show_all);
  auto& toggle = group.AddComponent<ToggleFinishPoint>();
  int number = 1;
  for (const GroundPose& finish : location.finishes) {
    GameObject& bay = group.CreateChild("Finish" + std::to_string(number++));
    toggle.MyFinishPoints.push_back(&bay);
    bay.SetTag("FinishPoint");
    GroundDecal::PlaceOnGround(bay, country, finish.position, finish.heading);
    auto& trigger = bay.AddComponent<BoxCollider>();
    trigger.size = {kBayWidth, 4.0f, kBayLength};
    // With a height of 4, this centre makes the box span from 0.5 below the bay's origin to 3.5
    // above it.
    trigger.center = {0.0f, 1.5f, 0.0f};
    trigger.SetTrigger(true);
    GameObject& marking = bay.CreateChild("Marking");
    Draw(marking, BayMarking(country, marking), {1.0f, 1.0f, 1.0f, 1.0f}, {0.3f, 0.3f, 0.3f}).cast_shadows = false;
    GameObject& fill = bay.CreateChild("Fill");
    // The fill is 4.2 by 8.6, so its edge at x = 2.1 stops short of the line's inner edge at
    // 2.175, and it lies 0.01 lower than the lines. Like the marking, it is fitted to its own
    // object, which inherits the pose already given to the bay.
    Draw(fill, GroundDecal::Make(country, fill, {kBayWidth - 0.4f, kBayLength - 0.4f}, 0.09f, 1.5f),
         {0.2f, 0.75f, 0.3f, 1.0f}, {0.05f, 0.2f, 0.08f})
        .cast_shadows = false;
    SetShown(bay, show_all);
  }
}

void BuildMarker(GameObject& root, const Country& country, const CountryLocation& location, bool show_all) {
  GameObject& marker = root.CreateChild(location.name);
  marker.GetTransform().SetLocalPosition(country.GroundPoint(location.map_marker) + glm::vec3(0.0f, 30.0f, 0.0f));
  MeshBuilder pin;
  pin.Add(MeshPrimitives::Sphere(6.0f, 10, 6), MeshBuilder::Pose({0, 8.0f, 0}));
  // Turned over by 180 degrees, the cone points down at the location, with the ball above it.
  pin.Add(MeshPrimitives::Cone(3.5f, 8.0f, 10), MeshBuilder::Pose({0, 2.0f, 0}, {180, 0, 0}));
  Draw(marker, pin.Build(), {0.9f, 0.2f, 0.15f, 1.0f}, {0.4f, 0.05f, 0.02f}).cast_shadows = false;
  // The large map writes "START" or "FINISH" here.
  marker.CreateChild("Text").GetTransform().SetLocalPosition({0.0f, 18.0f, 0.0f});
  // Has to come after "Text" is created, or that child would stay off the pin layer.
  marker.SetLayerRecursively(LocationBuilder::kMapMarkerLayer);
  SetShown(marker, show_all);
}

}  // namespace

void LocationBuilder::Build(Engine& engine, const Country& country, const Options& options) {
  // The layer is named only while it has no name, so a name defined earlier is kept and a repeated
  // build does not define it again.
  if (Layers::LayerToName(kMapMarkerLayer).empty()) Layers::Define(kMapMarkerLayer, "MapMarkers");
  GameObject& starts = engine.CreateObject("StartingPoint");
  GameObject& trailers = engine.CreateObject("CargoTrailerPositions");
  GameObject& finishes = engine.CreateObject("FinishPoints");
  GameObject& markers = engine.CreateObject("MapMarkers");
  for (const CountryLocation& location : country.Layout().locations) {
    BuildStarts(starts, country, location, options.show_all);
    BuildTrailerPoint(trailers, country, location);
    BuildFinishes(finishes, country, location, options.show_all);
    BuildMarker(markers, country, location, options.show_all);
  }
  // The finish root is hidden as well, unlike the other three roots, so a bay appears only once
  // the root, its location group and the bay itself are all shown.
  SetShown(finishes, options.show_all);
}

}  // namespace fm
