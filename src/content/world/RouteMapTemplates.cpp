/*
 * Registers a mini map template for each ordered pair of differently named locations, and builds
 * the map when its template is used. Registration reads only the layout; the country itself is
 * fetched inside the template's function. That function takes the route between the two locations,
 * spaces points along it and turns each into an arrow with a trigger and the components that react
 * to it.
 */
#include "content/world/RouteMapTemplates.h"

#include <vector>

#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/WorldLayers.h"
#include "game/drive/SetLayer.h"
#include "game/drive/ToggleMiniMap.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

/// Clear of the yards and bays at either end, where the route leaves and meets the location.
constexpr float kEndClearance = 12.0f;

/// A flat arrow pointing along +z, to be seen from above.
const std::shared_ptr<Mesh>& ArrowMesh() {
  // Built on the first call and then shared by the markers of all routes, so a change to this mesh
  // would show on each of them.
  static const std::shared_ptr<Mesh> mesh = [] {
    MeshBuilder arrow;
    // Big enough to read from the highest framing, a few pixels of the map across.
    arrow.Add(MeshPrimitives::Box({1.6f, 0.2f, 3.4f}), MeshBuilder::Pose({0, 0, -1.0f}));
    // A three-sided cone tipped by 90 degrees so its point faces +z. The 0.12 scale flattens the
    // axis that ends up vertical.
    arrow.Add(MeshPrimitives::Cone(2.3f, 2.8f, 3), MeshBuilder::Pose({0, 0, 2.0f}, {90, 0, 0}, {1.0f, 1.0f, 0.12f}));
    return arrow.BuildShared();
  }();
  return mesh;
}

Material Look(glm::vec4 colour, glm::vec3 glow) {
  Material material;
  material.color = colour;
  material.emissive = glow;
  return material;
}

/// Points every `spacing` metres along a line of points, with the direction of travel there.
struct Placed {
  glm::vec3 position;
  glm::vec3 direction;
};

// Walks the route once, with `walked` as the length of the segments already passed and `next` as
// the distance of the coming marker. A 60 m route gets markers at 12, 30 and 48 m; an empty route
// or one under 24 m gets none.
std::vector<Placed> AlongRoute(const std::vector<glm::vec3>& route) {
  std::vector<Placed> placed;
  float total = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) total += glm::distance(route[i - 1], route[i]);
  float next = kEndClearance;
  float walked = 0.0f;
  for (std::size_t i = 1; i < route.size() && next <= total - kEndClearance; ++i) {
    const float segment = glm::distance(route[i - 1], route[i]);
    // One segment can hold several markers or none, and `next` carries over to the following one.
    // With segments of 20 and 40 m, the marker at 30 m lies at t = (30 - 20) / 40 = 0.25 of the
    // second. Repeated points give a zero length, which must be skipped before the division and
    // the normalize.
    while (segment > 0.0f && next <= walked + segment && next <= total - kEndClearance) {
      const float t = (next - walked) / segment;
      placed.push_back({glm::mix(route[i - 1], route[i], t), glm::normalize(route[i] - route[i - 1])});
      next += RouteMapTemplates::kSpacing;
    }
    walked += segment;
  }
  return placed;
}

GameObject& BuildRouteMap(Engine& engine, const Country& country, const std::string& start,
                          const std::string& destination) {
  GameObject& root = engine.CreateObject("RouteMap");
  GameObject& markers = root.CreateChild("Markers");
  markers.Hide();
  const Material base = Look({1.0f, 0.78f, 0.1f, 1.0f}, {0.9f, 0.6f, 0.05f});
  const Material reached = Look({0.25f, 0.85f, 0.3f, 1.0f}, {0.1f, 0.5f, 0.15f});
  int number = 0;
  for (const Placed& at : AlongRoute(country.Route(start, destination))) {
    GameObject& marker = markers.CreateChild("Marker" + std::to_string(++number));
    marker.SetLayer(WorldLayers::kVehicles);
    marker.GetTransform().SetLocalPosition(at.position - glm::vec3(0.0f, RouteMapTemplates::kDepth, 0.0f));
    // Only the heading is used, so arrows stay level on a slope and read flat from above.
    marker.GetTransform().SetLocalEulerAngles({0.0f, DirectionHeading({at.direction.x, at.direction.z}), 0.0f});
    auto& renderer = marker.AddComponent<MeshRenderer>(ArrowMesh(), base);
    renderer.cast_shadows = false;
    // Across the whole road and tall enough for a 12 % grade under a tilted tractor.
    auto& trigger = marker.AddComponent<BoxCollider>();
    // The box is 4 m long and markers are 18 m apart, so on a straight road a gap of 14 m
    // separates two triggers.
    trigger.size = {country.Layout().terrain.road_width + 3.0f, 2.5f, 4.0f};
    trigger.SetTrigger(true);
    auto& toggle = marker.AddComponent<ToggleMiniMap>();
    toggle.MiniMapBase = base;
    toggle.MinimapDestination = reached;
    marker.AddComponent<SetLayer>();
  }
  return root;
}

}  // namespace

// Register builds its keys with this too, so a caller using it always matches them. Names go in
// unchanged: "A" and "B" give "MiniMap/A/ToB".
std::string RouteMapTemplates::PathFor(const std::string& start, const std::string& destination) {
  return "MiniMap/" + start + "/To" + destination;
}

void RouteMapTemplates::Register(Engine& engine, std::shared_ptr<const CountrySource> source) {
  if (!source) return;
  WorldLayers::Define();
  const std::vector<CountryLocation>& locations = source->Layout().locations;
  for (const CountryLocation& from : locations) {
    for (const CountryLocation& to : locations) {
      if (from.name == to.name) continue;
      // The function runs later, so it holds copies of the names, not references into the loop,
      // and its shared pointer keeps the source alive.
      engine.Templates().Register(PathFor(from.name, to.name), [source, start = from.name, end = to.name](Engine& e) -> GameObject& {
        WorldLayers::ApplyCollisionRules();
        return BuildRouteMap(e, source->Get(), start, end);
      });
    }
  }
}

}  // namespace fm
