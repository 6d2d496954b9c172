/*
 * Checks that zone scenery and herds exist or show only near a tractor. The fixture creates the
 * Environment template without loading a scene; the tests then add a kinematic tractor and move it
 * from place to place, running a few frames so that the zone triggers can react. Expected results
 * are worked out from the layout, by widening zone rectangles by the stream margin, and compared
 * with the zone pieces found among the engine's roots. Scenery is compared by counting mesh
 * renderers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/AnimalBuilder.h"
#include "content/world/Country.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/SceneryBuilder.h"
#include "content/world/TractorFittings.h"
#include "content/world/WorldLayers.h"
#include "game/environment/AnimalSfx.h"
#include "game/environment/EnvToggle.h"
#include "game/environment/ObjectsToggle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// Counts the mesh renderers on the object and everything below it. With count_herds false, the
// walk stops at an object named "Herds" and leaves out its whole subtree, so that animals do not
// upset a comparison of plain scenery.
int Renderers(const GameObject& object, bool count_herds) {
  if (!count_herds && object.Name() == "Herds") return 0;
  int count = static_cast<int>(object.GetComponents<MeshRenderer>().size());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) count += Renderers(object.Child(i), count_herds);
  return count;
}

/// The zone pieces alive now, by name.
std::set<std::string> LivePieces(GameHarness& game, const CountryLayout& layout) {
  std::set<std::string> live;
  for (std::size_t i = 0; i < game.GetEngine().RootCount(); ++i) {
    const GameObject& root = game.GetEngine().Root(i);
    // A destroyed object can still be in the root list, and a piece that has just been dropped
    // must not count as alive.
    if (root.IsDestroyed()) continue;
    for (const SceneryZone& zone : layout.zones) {
      if (root.Name() == zone.name) live.insert(zone.name);
    }
  }
  return live;
}

/// The zones whose streaming reach holds `point`.
std::set<std::string> ZonesReaching(const CountryLayout& layout, glm::vec2 point) {
  std::set<std::string> reaching;
  for (const SceneryZone& zone : layout.zones) {
    // The margin widens the rectangle on all four sides, edges excluded. With a margin of 50, a
    // zone from x 0 to 100 would reach from -50 to 150. Widened neighbours overlap, so a point can
    // be in reach of several zones. The point's y is the world's z.
    if (point.x > zone.min.x - kStreamMargin && point.x < zone.max.x + kStreamMargin &&
        point.y > zone.min.y - kStreamMargin && point.y < zone.max.y + kStreamMargin) {
      reaching.insert(zone.name);
    }
  }
  return reaching;
}

class CountryStreamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AddPhysics();
    game.RegisterContent();
    environment = game.GetEngine().Templates().Create(kEnvironmentTemplate);
    // A fatal failure in SetUp keeps the test body from running, so the tests use environment and
    // country without checking them.
    ASSERT_NE(environment, nullptr);
    country = &environment->GetComponent<CountryInfo>()->Get();
  }

  GameObject& Tractor() {
    const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
    GameObject& tractor = BuildTractor(game.GetEngine(), figures.tractors.front(), figures.trailers);
    FitTractorForCountry(tractor);
    // Kinematic, so the tractor moves only when MoveTo places it and does not roll off between
    // checks.
    tractor.GetComponent<RigidBody>()->SetKinematic(true);
    return tractor;
  }

  // Jumps straight to the ground at the given point, then runs three frames so that triggers can
  // fire and the toggles can act before anything is checked.
  void MoveTo(GameObject& tractor, glm::vec2 at) {
    tractor.GetTransform().SetLocalPosition(country->GroundPoint(at));
    game.RunFrames(3);
  }

  GameHarness game;
  GameObject* environment = nullptr;
  const Country* country = nullptr;
};

// Adds up the renderers in the separate zone pieces and in the scenery outside the zones, and
// compares the sum with one build of the whole scenery. If the pieces held 30 and the outside 5,
// the full build must hold 35; an object built into two zones would make the sum 36, and a lost
// one 34.
TEST_F(CountryStreamingTest, TheEnvironmentHoldsOnlyTheZonesTriggersAndEachPieceOfSceneryExistsOnce) {
  GameObject* scenery = environment->FindChild("Scenery");
  ASSERT_NE(scenery, nullptr);
  int streamed = 0;
  for (const SceneryZone& zone : country->Layout().zones) {
    SCOPED_TRACE(zone.name);
    GameObject* area = scenery->FindChild(zone.name);
    ASSERT_NE(area, nullptr);
    EXPECT_NE(area->GetComponent<EnvToggle>(), nullptr);
    const BoxCollider* trigger = area->GetComponent<BoxCollider>();
    ASSERT_TRUE(trigger != nullptr && trigger->IsTrigger());
    EXPECT_EQ(area->Layer(), WorldLayers::kZones);
    // Herds are counted here as well, so the zone area may not hold even an animal.
    EXPECT_EQ(Renderers(*area, true), 0) << "its scenery is streamed, not built here";
    GameObject* piece = game.GetEngine().Templates().Create("GamePlay/" + zone.name);
    ASSERT_NE(piece, nullptr);
    streamed += Renderers(*piece, false);
    // Removed at once, so the pieces do not pile up while the other zones are counted.
    game.GetEngine().DestroyImmediate(*piece);
  }
  GameObject& everything = game.GetEngine().CreateObject("Everything");
  const int all = Renderers(SceneryBuilder::Build(everything, *country), false);
  const GameObject* outside = scenery->FindChild(kOutsideZones);
  ASSERT_NE(outside, nullptr);
  EXPECT_EQ(streamed + Renderers(*outside, false), all);
  EXPECT_GT(streamed, 0);
}

TEST_F(CountryStreamingTest, ADrivingTractorHasExactlyTheZonesAroundItAndFarOnesCostNothing) {
  GameObject& tractor = Tractor();
  game.RunFrames(1);
  EXPECT_TRUE(LivePieces(game, country->Layout()).empty()) << "nothing before the tractor arrives";
  // GreenMeadow comes twice, so a zone that was left and dropped has to come back on the return.
  for (const char* name : {"GreenMeadow", "OldMill", "RiverBend", "GreenMeadow"}) {
    SCOPED_TRACE(name);
    const glm::vec2 at = country->FindLocation(name)->starts.front().position;
    MoveTo(tractor, at);
    const std::set<std::string> expected = ZonesReaching(country->Layout(), at);
    EXPECT_EQ(LivePieces(game, country->Layout()), expected);
    // Guards the layout and margin themselves: a reach covering half of the zones would leave
    // streaming little to save.
    EXPECT_LT(expected.size(), country->Layout().zones.size() / 2);
    for (const std::string& zone : expected) {
      GameObject* area = environment->FindChild("Scenery/" + zone);
      ASSERT_NE(area, nullptr);
      EXPECT_NE(area->GetComponent<EnvToggle>()->Piece(), nullptr);
    }
  }
}

TEST_F(CountryStreamingTest, HerdsCallOnTheFieldsAndByTheHousesAndAppearOnlyNearTheTractor) {
  // Herds come with the zone pieces, which otherwise appear only around a tractor, so they are all
  // created first.
  CreateEveryZonePiece(game.GetEngine(), country->Layout());
  std::map<std::string, int> herds;
  ObjectsToggle* near_herd = nullptr;
  for (ObjectsToggle* herd : game.GetEngine().FindAllOfType<ObjectsToggle>(true)) {
    GameObject& area = herd->Owner();
    SCOPED_TRACE(area.Path());
    EXPECT_EQ(area.Layer(), WorldLayers::kZones);
    ASSERT_TRUE(area.GetComponent<BoxCollider>() && area.GetComponent<BoxCollider>()->IsTrigger());
    ASSERT_GT(area.ChildCount(), 0u);
    // The first child is the group of animals that gets shown and hidden. The area with the
    // trigger stays active, or it could not notice a tractor coming back.
    GameObject& animals = area.Child(0);
    ASSERT_GT(animals.ChildCount(), 2u);
    for (std::size_t i = 0; i < animals.ChildCount(); ++i) {
      GameObject& animal = animals.Child(i);
      const AudioSource* voice = animal.GetComponent<AudioSource>();
      ASSERT_TRUE(voice != nullptr && voice->clip != nullptr);
      EXPECT_NE(animal.GetComponent<AnimalSfx>(), nullptr);
      EXPECT_NE(animal.GetComponent<MeshRenderer>(), nullptr);
      // The name of the voice clip tells the kind of animal.
      ++herds[voice->clip->Name()];
      const glm::vec3 p = animal.GetTransform().WorldPosition();
      EXPECT_NEAR(p.y, country->HeightAt(p.x, p.z), 0.05f) << "standing on the ground";
      // The offset is measured from the middle of the road, so half the width is its edge: on a 6
      // m road an animal must be more than 3 m out.
      EXPECT_GT(country->NearestRoadPoint({p.x, p.z}).offset, country->Layout().terrain.road_width * 0.5f)
          << "not on a road";
    }
    if (near_herd == nullptr) near_herd = herd;
  }
  EXPECT_GT(herds["Cow"], 0);
  EXPECT_GT(herds["Sheep"], 0);
  EXPECT_GT(herds["Chicken"], 0);

  // The viewer shows them all; with a tractor only the herd it is near shows.
  ASSERT_NE(near_herd, nullptr);
  // All start hidden, so whatever shows afterwards was shown by the tractor's arrival.
  for (ObjectsToggle* herd : game.GetEngine().FindAllOfType<ObjectsToggle>(true)) herd->Owner().Child(0).Hide();
  GameObject& tractor = Tractor();
  const glm::vec3 herd_at = near_herd->Owner().GetTransform().WorldPosition();
  MoveTo(tractor, {herd_at.x, herd_at.z});
  EXPECT_TRUE(near_herd->Owner().Child(0).ActiveSelf());
  int shown = 0;
  for (ObjectsToggle* herd : game.GetEngine().FindAllOfType<ObjectsToggle>(true)) shown += herd->Owner().Child(0).ActiveSelf();
  // A few neighbouring herds may be in reach as well, so the limit is not one.
  EXPECT_LT(shown, 4);
  // Four margins along both axes is about 5.7 margins in a straight line, meant to be well outside
  // the herd's area.
  MoveTo(tractor, {herd_at.x + AnimalBuilder::kZoneMargin * 4.0f, herd_at.z + AnimalBuilder::kZoneMargin * 4.0f});
  EXPECT_FALSE(near_herd->Owner().Child(0).ActiveSelf());
}

}  // namespace
}  // namespace fm
