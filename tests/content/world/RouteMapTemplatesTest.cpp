/*
 * Checks the route maps made from templates, first as they are laid out and then as a tractor
 * meets them. The layout test creates the map for each ordered pair of different locations and
 * projects its markers onto the country's route, which gives their distance from it, their order
 * and the direction they should point. The reach tests move a kinematic tractor along one route,
 * or rest loose bodies on the road, and count how many markers have been reached. A marker counts
 * as reached once its ToggleMiniMap component is gone.
 */
#include "content/world/RouteMapTemplates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/MarkerReach.h"
#include "content/world/TractorFittings.h"
#include "content/world/WorldLayers.h"
#include "game/drive/ToggleMiniMap.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// Distance on the ground from `p` to the route, and how far along the route that nearest point is.
struct OnRoute {
  float offset = std::numeric_limits<float>::max();
  float along = 0.0f;
  /// The way the route goes there.
  glm::vec2 direction{0.0f};
};

// Tries each segment of the route and keeps the nearest point, working in x and z alone so that
// height plays no part. `walked` holds the length of the segments already passed, so a point 3 m
// into the third of several 10 m segments has an `along` of 23.
OnRoute Project(const std::vector<glm::vec3>& route, glm::vec2 p) {
  OnRoute best;
  float walked = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) {
    const glm::vec2 a{route[i - 1].x, route[i - 1].z};
    const glm::vec2 b{route[i].x, route[i].z};
    const float length = glm::distance(a, b);
    // The fraction is clamped to the segment's ends, so a point past a corner measures to the
    // corner itself. A segment of no length gets 0 to avoid dividing by zero.
    const float t = length > 0.0f ? glm::clamp(glm::dot(p - a, b - a) / (length * length), 0.0f, 1.0f) : 0.0f;
    const float offset = glm::distance(p, glm::mix(a, b, t));
    // A segment of no length is passed over because it has no direction to give. On a tie the
    // earlier segment stays.
    if (offset < best.offset && length > 0.0f) best = {offset, walked + t * length, (b - a) / length};
    walked += length;
  }
  return best;
}

// Measures in three dimensions, so on hills this comes out a little longer than the ground
// distance that Project adds up.
float RouteLength(const std::vector<glm::vec3>& route) {
  float length = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) length += glm::distance(route[i - 1], route[i]);
  return length;
}

TEST(RouteMapTemplatesTest, EveryOrderedPairHasMarkersUnderTheRoadFromStartToDestination) {
  GameHarness game;
  game.RegisterContent();
  const auto source = CountrySource::Load(GameContent::DefaultFolder() / "country.json");
  const Country& country = source->Get();
  const float half_road = country.Layout().terrain.road_width * 0.5f;
  int pairs = 0;
  for (const CountryLocation& from : country.Layout().locations) {
    for (const CountryLocation& to : country.Layout().locations) {
      if (from.name == to.name) continue;
      const std::string path = "MiniMap/" + from.name + "/To" + to.name;
      SCOPED_TRACE(path);
      ++pairs;
      GameObject* map = game.GetEngine().Templates().Create(path);
      ASSERT_NE(map, nullptr);
      ASSERT_GT(map->ChildCount(), 0u);
      GameObject& markers = map->Child(0);
      EXPECT_FALSE(markers.ActiveSelf()) << "the drive shows it after coupling";
      const std::vector<glm::vec3> route = country.Route(from.name, to.name);
      ASSERT_FALSE(route.empty());
      const float length = RouteLength(route);
      // Allows up to three markers fewer than an even spacing over the full length would give,
      // which leaves room at the ends of the route.
      EXPECT_GE(static_cast<float>(markers.ChildCount()), length / RouteMapTemplates::kSpacing - 3.0f);

      // Starts below zero so that a first marker right at the start of the route still counts as
      // further along.
      float previous_along = -1.0f;
      for (std::size_t i = 0; i < markers.ChildCount(); ++i) {
        GameObject& marker = markers.Child(i);
        EXPECT_EQ(marker.Name(), "Marker" + std::to_string(i + 1));
        EXPECT_EQ(marker.Layer(), 12);
        ASSERT_NE(marker.GetComponent<ToggleMiniMap>(), nullptr);
        ASSERT_NE(marker.GetComponent<MeshRenderer>(), nullptr);
        const BoxCollider* trigger = marker.GetComponent<BoxCollider>();
        ASSERT_TRUE(trigger != nullptr && trigger->IsTrigger());
        // The world position is used because the markers are children of the map object.
        const glm::vec3 p = marker.GetTransform().WorldPosition();
        const OnRoute on = Project(route, {p.x, p.z});
        EXPECT_LT(on.offset, 0.5f) << marker.Name();
        // Checked against the road network as well as the route, since the marker has to lie
        // within the road's own half width.
        EXPECT_LT(country.NearestRoadPoint({p.x, p.z}).offset, half_road);
        EXPECT_GT(on.along, previous_along) << "in order from the start";
        previous_along = on.along;
        EXPECT_NEAR(p.y, country.HeightAt(p.x, p.z) - RouteMapTemplates::kDepth, 0.05f);
        // The arrow points the way to go.
        const glm::vec3 forward = marker.GetTransform().Forward();
        // A dot product above 0.95 allows about 18 degrees between the arrow and the route. Just
        // the horizontal part of the arrow is used, so a strongly tilted marker fails too.
        EXPECT_GT(glm::dot(on.direction, glm::vec2(forward.x, forward.z)), 0.95f) << marker.Name();
        // Well under the ground, yet the whole box reaches no higher than its top.
        EXPECT_LT(p.y + trigger->size.y * 0.5f, country.HeightAt(p.x, p.z) - 1.5f);
      }
      ASSERT_GT(markers.ChildCount(), 0u);
      const glm::vec3 first = markers.Child(0).GetTransform().WorldPosition();
      const glm::vec3 last = markers.Child(markers.ChildCount() - 1).GetTransform().WorldPosition();
      // The first marker must be near the start and the last near the destination, which a map
      // built in the wrong direction would fail.
      EXPECT_LT(glm::distance(glm::vec2(first.x, first.z), from.centre), RouteMapTemplates::kSpacing * 2.0f);
      EXPECT_LT(glm::distance(glm::vec2(last.x, last.z), to.centre), RouteMapTemplates::kSpacing * 2.0f);
      // Each map is removed before the next is made, so they do not pile up in the engine over all
      // the pairs.
      game.GetEngine().DestroyImmediate(*map);
    }
  }
  // Six locations with five destinations each make 30. Adding a location to the country changes
  // this number.
  EXPECT_EQ(pairs, 30);
  EXPECT_FALSE(game.GetEngine().Templates().Has("MiniMap/GreenMeadow/ToGreenMeadow"));
}

/// The country's ground, one route map shown and a content tractor with its fittings, held
/// kinematic so the test can drive it along the road exactly.
class RouteMarkerReachTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AddPhysics();
    game.RegisterContent();
    environment = game.GetEngine().Templates().Create(kEnvironmentTemplate);
    ASSERT_NE(environment, nullptr);
    // Points into the component of the environment object, so it is valid just as long as that
    // object lives.
    country = &environment->GetComponent<CountryInfo>()->Get();
    map = game.GetEngine().Templates().Create("MiniMap/GreenMeadow/ToOldMill");
    ASSERT_NE(map, nullptr);
    markers = &map->Child(0);
    // The markers come hidden from the template, and the tests need them active to be met.
    markers->Show();
    route = country->Route("GreenMeadow", "OldMill");
  }

  GameObject& Tractor() {
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    GameObject& tractor = BuildTractor(game.GetEngine(), figures.tractors.front(), figures.trailers);
    FitTractorForCountry(tractor);
    tractor.GetComponent<RigidBody>()->SetKinematic(true);
    return tractor;
  }

  /// On the road `distance` metres along the route, facing along it.
  void PlaceOnRoute(GameObject& object, float distance, float lift = 0.0f) {
    float walked = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
      const float segment = glm::distance(route[i - 1], route[i]);
      // Stops at the segment that holds the distance: with 10 m segments, 14 m lands 0.4 of the
      // way along the second. The last segment also takes any distance beyond the end, and the
      // clamp then puts the object at the route's final point.
      if (walked + segment >= distance || i + 1 == route.size()) {
        const glm::vec3 p = glm::mix(route[i - 1], route[i], glm::clamp((distance - walked) / segment, 0.0f, 1.0f));
        const glm::vec3 d = route[i] - route[i - 1];
        // The height comes from the ground and not from the route's own points, so the object sits
        // on the terrain between them too.
        object.GetTransform().SetLocalPosition({p.x, country->HeightAt(p.x, p.z) + lift, p.z});
        object.GetTransform().SetLocalEulerAngles({0.0f, DirectionHeading({d.x, d.z}), 0.0f});
        return;
      }
      walked += segment;
    }
  }

  int Reached() const {
    int reached = 0;
    for (std::size_t i = 0; i < markers->ChildCount(); ++i) {
      // The marker object itself stays in place after it is reached; the missing component is the
      // sign to look for.
      reached += markers->Child(i).GetComponent<ToggleMiniMap>() == nullptr ? 1 : 0;
    }
    return reached;
  }

  GameHarness game;
  GameObject* environment = nullptr;
  const Country* country = nullptr;
  GameObject* map = nullptr;
  GameObject* markers = nullptr;
  std::vector<glm::vec3> route;
};

TEST_F(RouteMarkerReachTest, ATractorDrivingTheRouteReachesEveryMarkerWithItsTokenAndSurvives) {
  GameObject& tractor = Tractor();
  const std::uint64_t tractor_id = tractor.Id();
  MarkerReach* reach = tractor.FindChild("MarkerReach")->GetComponent<MarkerReach>();
  ASSERT_NE(reach, nullptr);
  const float length = RouteLength(route);
  // 15 m/s, a little faster than a tractor can go.
  for (float distance = 0.0f; distance <= length; distance += 0.25f) {
    PlaceOnRoute(tractor, distance);
    game.RunFrames(1);
  }
  EXPECT_TRUE(game.GetEngine().IsAlive(tractor_id));
  EXPECT_EQ(Reached(), static_cast<int>(markers->ChildCount()));
  // The extra one is the fresh token still in hand after the last marker, which the next check
  // asks for.
  EXPECT_EQ(reach->TokensMade(), Reached() + 1) << "one token used up per marker";
  EXPECT_NE(reach->Token(), nullptr);
  EXPECT_NE(tractor.FindChild("ZoneReach"), nullptr);
}

TEST_F(RouteMarkerReachTest, LoadsAndTrailersOnTheRoadAndATractorBesideItReachNoMarker) {
  GameObject& tractor = Tractor();
  // Beside the road, well clear of the markers' width.
  PlaceOnRoute(tractor, 100.0f);
  // The tractor has been turned by its heading alone, so its right is level and the move keeps the
  // height of the road.
  tractor.GetTransform().SetLocalPosition(tractor.GetTransform().LocalPosition() +
                                          tractor.GetTransform().Right() * 12.0f);
  std::vector<std::uint64_t> bodies;
  // The tags "Cargo" and "cargo" differ in their first letter and are tried as separate cases,
  // with different layers and sizes.
  const struct {
    const char* tag;
    int layer;
    glm::vec3 size;
  } loose[] = {{"Cargo", 0, {1, 1, 1}}, {"Untagged", WorldLayers::kVehicles, {2.4f, 1.2f, 5.0f}},
               {"cargo", WorldLayers::kVehicles, {0.6f, 0.6f, 0.6f}}};
  float distance = 60.0f;
  for (const auto& l : loose) {
    GameObject& body = game.GetEngine().CreateObject(std::string("Loose") + l.tag);
    body.SetTag(l.tag);
    body.SetLayer(l.layer);
    // Set down 2 m above the ground, so the bodies fall and come to rest on the road during the
    // run.
    PlaceOnRoute(body, distance, 2.0f);
    // One marker spacing between the bodies keeps them from landing on each other.
    distance += RouteMapTemplates::kSpacing;
    body.AddComponent<BoxCollider>().size = l.size;
    body.AddComponent<RigidBody>().SetMass(400.0f);
    bodies.push_back(body.Id());
  }
  game.RunSeconds(4.0);
  EXPECT_EQ(Reached(), 0);
  for (std::uint64_t id : bodies) EXPECT_TRUE(game.GetEngine().IsAlive(id));
}

}  // namespace
}  // namespace fm
