/*
 * Checks the objects that the country builders make against the layout they were built from. The
 * fixture loads the whole country scene with physics, runs one frame and borrows the Country from
 * the Environment object, so its tests can compare placed objects with layout positions and ground
 * heights. The tests outside the fixture skip the scene: they call the builders directly to see
 * what a drive starts with, create zone templates one by one, or build from an empty layout. Fog
 * sits in the shared RenderScene, so the fixture resets it after each of its tests.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "content/scenes/CountryScene.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/LocationBuilder.h"
#include "content/world/RoadTriggerBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderScene.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

const char* const kTriggerTags[] = {"FinishPoint", "RefillPetrol", "SelectCargo", "MudPatch", "water"};

/// Counts trigger entries by the other side's tag.
class TagCounter final : public Component {
 public:
  // Keyed by tag so that entering a neighbouring trigger of another kind does not disturb the
  // count a test reads.
  std::map<std::string, int> entered;

 protected:
  void OnTriggerEnter(GameObject& other) override { ++entered[other.Tag()]; }
};

/// A root by name, shown or hidden (Engine::Find sees only shown objects).
GameObject* Root(GameHarness& game, const std::string& name) {
  for (std::size_t i = 0; i < game.GetEngine().RootCount(); ++i) {
    if (game.GetEngine().Root(i).Name() == name) return &game.GetEngine().Root(i);
  }
  return nullptr;
}

// Walks the object and its descendants depth first and appends to the caller's list, so one vector
// can gather over several roots. Hidden objects are visited too, since nothing here looks at the
// active flag.
void CollectTagged(GameObject& object, std::vector<GameObject*>& found) {
  for (const char* tag : kTriggerTags) {
    if (object.CompareTag(tag)) found.push_back(&object);
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTagged(object.Child(i), found);
}

class CountryObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AddPhysics();
    game.RegisterContent();
    game.LoadScene(kCountrySceneName);
    game.RunFrames(1);
    // Borrowed from the component on the Environment object, so the pointer is good only while the
    // game keeps that object.
    country = &game.Find("Environment")->GetComponent<CountryInfo>()->Get();
  }
  // The RenderScene outlives the harness, so fog left on by the scene would carry over into later
  // tests.
  void TearDown() override { RenderScene::Get().fog = FogSettings{}; }

  GameHarness game;
  const Country* country = nullptr;
};

TEST_F(CountryObjectsTest, EveryLocationHasItsNamedObjects) {
  // Without this floor a layout with no locations would pass, because the loop below would check
  // nothing.
  ASSERT_GE(country->Layout().locations.size(), 6u);
  for (const CountryLocation& location : country->Layout().locations) {
    SCOPED_TRACE(location.name);
    GameObject* starts = game.Find("StartingPoint/" + location.name);
    ASSERT_NE(starts, nullptr);
    // Equal counts let child i be paired with layout start i in the loop below, and keep that
    // index in range.
    ASSERT_EQ(starts->ChildCount(), location.starts.size());
    for (std::size_t i = 0; i < starts->ChildCount(); ++i) {
      GameObject& candidate = starts->Child(i);
      ASSERT_GE(candidate.ChildCount(), 1u);
      EXPECT_EQ(candidate.Child(0).Name(), "FreshStart");
      // Layout positions are flat: their y is the world's z. World vectors are therefore cut down
      // to (x, z) before they are compared with layout ones, here and for the trailer.
      const glm::vec3 points = candidate.Child(0).GetTransform().Forward();
      const glm::vec2 to_trailer = glm::normalize(location.trailer_point.position - location.starts[i].position);
      // For unit vectors the dot product is the cosine of the angle between them, so 0.99 lets the
      // arrow be off by about 8 degrees.
      EXPECT_GT(glm::dot(glm::vec2(points.x, points.z), to_trailer), 0.99f) << "the arrow shows the way to the trailer";
      EXPECT_NEAR(candidate.GetTransform().WorldPosition().y,
                  country->HeightAt(location.starts[i].position.x, location.starts[i].position.y), 0.01f);
    }
    GameObject* trailer = game.Find("CargoTrailerPositions/" + location.name);
    ASSERT_NE(trailer, nullptr);
    const glm::vec3 at = trailer->GetTransform().WorldPosition();
    EXPECT_NEAR(glm::distance(glm::vec2(at.x, at.z), location.trailer_point.position), 0.0f, 0.01f);
    // The trailer's front, its hitch, looks to the way out of the yard.
    const glm::vec3 front = trailer->GetTransform().Forward();
    EXPECT_GT(glm::dot(glm::vec2(front.x, front.z), glm::normalize(location.centre - location.yard_centre)), 0.99f);

    GameObject* finishes = game.Find("FinishPoints/" + location.name);
    ASSERT_NE(finishes, nullptr);
    ASSERT_GE(finishes->ChildCount(), 2u);
    for (std::size_t i = 0; i < finishes->ChildCount(); ++i) {
      GameObject& bay = finishes->Child(i);
      EXPECT_EQ(bay.Tag(), "FinishPoint");
      ASSERT_NE(bay.GetComponent<BoxCollider>(), nullptr);
      EXPECT_TRUE(bay.GetComponent<BoxCollider>()->IsTrigger());
      EXPECT_NE(bay.GetComponentInChildren<MeshRenderer>(), nullptr) << "a bay can be seen";
    }
    EXPECT_NE(game.Find("MapMarkers/" + location.name + "/Text"), nullptr);
    EXPECT_EQ(game.Find("MapMarkers/" + location.name)->Layer(), LocationBuilder::kMapMarkerLayer);
    GameObject* gate = game.Find("CargoGates/" + location.name);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->Tag(), "SelectCargo");
  }
  GameObject* ground = game.Find("Environment/Terrain/Heightfield");
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(ground->GetComponent<HeightfieldCollider>(), nullptr);
  EXPECT_NE(game.Find("Environment/Roads/GreenMeadow-OldMill"), nullptr);
  EXPECT_NE(game.Find("Environment/Scenery/Zone1"), nullptr);
  EXPECT_NE(game.Find("FreeCamera"), nullptr);
}

// Places one kinematic body at each tagged trigger, at the height where a vehicle's chassis would
// be, and expects exactly one entry with that trigger's tag. A trigger hung too high or sunk too
// low gives 0. The body's box is 0.8 m high, so centred 1 m above the ground it covers 0.6 m to
// 1.4 m.
TEST_F(CountryObjectsTest, EveryTriggerReachesAChassisResting1MetreAboveTheGround) {
  std::vector<GameObject*> triggers;
  // The list is complete before the first body is created, so the root list does not grow while it
  // is being walked.
  for (std::size_t i = 0; i < game.GetEngine().RootCount(); ++i) CollectTagged(game.GetEngine().Root(i), triggers);
  std::map<std::string, int> per_tag;
  for (GameObject* t : triggers) ++per_tag[t->Tag()];
  // Indexing the map with a tag that was not found yields 0, so a missing kind fails here instead
  // of being passed over by the loops below.
  for (const char* tag : kTriggerTags) EXPECT_GT(per_tag[tag], 0) << "no trigger tagged " << tag;

  std::vector<std::pair<GameObject*, TagCounter*>> chassis;
  for (GameObject* trigger : triggers) {
    const glm::vec3 p = trigger->GetTransform().WorldPosition();
    GameObject& body = game.GetEngine().CreateObject("Chassis for " + trigger->Path());
    // The trigger's own height is dropped on purpose: only its x and z are used, and the height
    // comes from the ground there.
    body.GetTransform().SetLocalPosition({p.x, country->HeightAt(p.x, p.z) + 1.0f, p.z});
    body.GetTransform().SetLocalRotation(trigger->GetTransform().WorldRotation());
    body.AddComponent<BoxCollider>().size = {1.8f, 0.8f, 3.0f};
    // A kinematic body stays where it was put, instead of falling or being pushed away by its
    // neighbours during the run.
    body.AddComponent<RigidBody>().SetKinematic(true);
    chassis.emplace_back(trigger, &body.AddComponent<TagCounter>());
  }
  // Entries are reported while physics steps, so time has to pass before the counters are read.
  game.RunSeconds(0.5);
  for (const auto& [trigger, counter] : chassis) {
    SCOPED_TRACE(trigger->Path());
    EXPECT_EQ(counter->entered[trigger->Tag()], 1);
  }
}

// Puts a chase camera at the first start and at the cargo gate pose of each location and keeps the
// highest triangle count seen. NullRenderer supplies the count, so no window is needed.
TEST_F(CountryObjectsTest, AChaseViewStaysWithinTheTriangleBudget) {
  NullRenderer renderer;
  game.GetEngine().AddModule(renderer);
  // Turned off so that the chase camera is the one whose view is counted.
  game.Find("FreeCamera")->GetComponent<Camera>()->SetEnabled(false);
  GameObject& chase = game.GetEngine().CreateObject("Chase");
  Camera& camera = chase.AddComponent<Camera>();
  camera.far_clip = 400.0f;
  std::uint64_t most = 0;
  for (const CountryLocation& location : country->Layout().locations) {
    // Each location needs at least one start here, because front() on an empty list is undefined.
    for (const GroundPose& start : {location.starts.front(), location.select_cargo}) {
      // 8 m behind and 3.5 m above the tractor, looking along its heading.
      const glm::vec2 behind = start.position - HeadingDirection(start.heading) * 8.0f;
      // The height is that of the ground under the camera, not under the tractor, so a slope
      // rising behind the start cannot swallow the camera.
      chase.GetTransform().SetLocalPosition(country->GroundPoint(behind) + glm::vec3(0.0f, 3.5f, 0.0f));
      // A positive pitch looks down, here by 8 degrees.
      chase.GetTransform().SetLocalEulerAngles({8.0f, start.heading, 0.0f});
      game.RunFrames(1);
      most = std::max(most, renderer.LastFrame().triangles);
    }
  }
  // The lower bound keeps an empty picture from passing the budget check.
  EXPECT_GT(most, 5000u) << "the ground is in view";
  EXPECT_LT(most, 60000u);
  RecordProperty("most_triangles", static_cast<int>(most));
  std::printf("most triangles in a chase view: %llu\n", static_cast<unsigned long long>(most));
  // The renderer is local to this test while the engine belongs to the fixture, so it has to leave
  // the engine before it is destroyed. The checks above are EXPECTs, which do not return early, so
  // a failed one still gets here.
  game.GetEngine().RemoveModule(renderer);
}

// Builds straight into the engine with default options and runs no frame, so the flags read below
// are the ones the builders left.
TEST(CountryDriveObjectsTest, ADriveStartsWithCandidatesAndMarkersHidden) {
  GameHarness game;
  const auto source = CountrySource::Load(std::filesystem::path(FURROWMARK_CONTENT_DIR) / "country.json");
  LocationBuilder::Build(game.GetEngine(), source->Get(), {});
  RoadTriggerBuilder::Build(game.GetEngine(), source->Get());
  // Fetched by walking the roots, because a search that sees only shown objects would miss a root
  // that starts hidden.
  GameObject* finishes = Root(game, "FinishPoints");
  GameObject* starting = Root(game, "StartingPoint");
  GameObject* markers = Root(game, "MapMarkers");
  ASSERT_TRUE(finishes && starting && markers);
  // ActiveSelf is read at the root, at each group and at each bay, because each level carries its
  // own flag. Showing one bay later means turning on all three.
  EXPECT_FALSE(finishes->ActiveSelf());
  for (const CountryLocation& location : source->Layout().locations) {
    SCOPED_TRACE(location.name);
    GameObject* starts = starting->FindChild(location.name);
    ASSERT_NE(starts, nullptr);
    EXPECT_FALSE(starts->ActiveSelf());
    for (std::size_t i = 0; i < starts->ChildCount(); ++i) EXPECT_FALSE(starts->Child(i).ActiveSelf());
    GameObject* group = finishes->FindChild(location.name);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->ActiveSelf());
    for (std::size_t i = 0; i < group->ChildCount(); ++i) EXPECT_FALSE(group->Child(i).ActiveSelf());
    // The text is found although its group is hidden, so FindChild also reaches inactive objects.
    ASSERT_NE(markers->FindChild(location.name + "/Text"), nullptr);
    EXPECT_FALSE(markers->FindChild(location.name)->ActiveSelf());
    // Trailer points and the road triggers are there from the start.
    EXPECT_TRUE(game.Find("CargoTrailerPositions/" + location.name)->ActiveInHierarchy());
    EXPECT_TRUE(game.Find("CargoGates/" + location.name)->ActiveInHierarchy());
  }
}

TEST(CountryTemplatesTest, ZoneTemplatesHoldOnlyTheirOwnScenery) {
  GameHarness game;
  game.RegisterContent();
  ObjectTemplates& templates = game.GetEngine().Templates();
  ASSERT_TRUE(templates.Has("GamePlay/Environment"));
  int with_scenery = 0;
  for (int n = 1; n <= 16; ++n) {
    const std::string name = "Zone" + std::to_string(n);
    // A template must exist for each of the 16 zones, even for one that turns out to have no
    // scenery.
    ASSERT_TRUE(templates.Has("GamePlay/" + name)) << name;
    GameObject* zone = templates.Create("GamePlay/" + name);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Name(), name);
    // An empty zone is allowed and adds nothing; at least 10 of the 16 must have children.
    with_scenery += zone->ChildCount() > 0 ? 1 : 0;
  }
  EXPECT_GE(with_scenery, 10) << "most zones have trees, fences or buildings";
}

// Uses a layout with no locations, roads or zones to show that the builders and the country's
// queries do not depend on having any.
TEST(CountryTemplatesTest, AnEmptyCountryStillBuildsGroundWithoutLocations) {
  GameHarness game;
  game.AddPhysics();
  const auto source = std::make_shared<CountrySource>(CountryLayout{});
  RegisterEnvironmentTemplates(game.GetEngine(), source);
  GameObject* environment = game.GetEngine().Templates().Create(kEnvironmentTemplate);
  ASSERT_NE(environment, nullptr);
  EXPECT_NE(environment->FindChild("Terrain/Heightfield"), nullptr);
  LocationBuilder::Build(game.GetEngine(), source->Get(), {});
  RoadTriggerBuilder::Build(game.GetEngine(), source->Get());
  game.RunFrames(2);
  // The root is made even when there is no location to put under it.
  EXPECT_EQ(Root(game, "StartingPoint")->ChildCount(), 0u);
  EXPECT_TRUE(source->Get().Route("A", "B").empty());
  // A line of -1 is the answer when there is no road at all, so callers must test it before using
  // it as an index.
  EXPECT_EQ(source->Get().NearestRoadPoint({0.0f, 0.0f}).line, -1);
}

}  // namespace
}  // namespace fm
