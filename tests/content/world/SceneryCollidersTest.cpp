/*
 * Checks the solid boxes that stand in for trees, fences, hedges and buildings in the content
 * country. The fixture creates the environment and the scenery of the zones, and the tests then
 * find the box sets in the engine and compare them with the country's scenery plan. One test
 * checks their set-up and number, one that they keep clear of roads and standing places, and one
 * drives a tractor against a barn and reads the knock from a recorder component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/SceneryColliders.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxSetCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// Keeps the hardest knock its object's body has taken.
class KnockRecorder final : public Component {
 public:
  int knocks = 0;
  float hardest = 0.0f;

 protected:
  void OnCollisionEnter(const Collision& collision) override {
    // A collision without contact points is not counted as a knock.
    if (collision.contact_count < 1) return;
    ++knocks;
    // Keeps the highest relative speed of the run, so later light touches against the same wall do
    // not hide the first hit.
    hardest = std::max(hardest, collision.relative_speed);
  }
};

/// The content country with its environment and every zone's scenery in place.
class SceneryCollidersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AddPhysics();
    content.Register(game.GetEngine());
    game.GetEngine().Templates().Create(kEnvironmentTemplate);
    CreateEveryZonePiece(game.GetEngine(), content.country->Layout());
    // One frame passes so the new objects are running before a test looks for them.
    game.RunFrames(1);
    country = &content.country->Get();
  }

  /// The scenery's solid box sets.
  std::vector<BoxSetCollider*> SolidScenery() { return game.GetEngine().FindAllOfType<BoxSetCollider>(); }

  GameHarness game;
  // The country pointer below refers to data owned by this content, so the content has to stay in
  // place for the whole test.
  GameContent content = GameContent::Load(FURROWMARK_CONTENT_DIR);
  const Country* country = nullptr;
};

TEST_F(SceneryCollidersTest, TreesFencesHedgesAndBuildingsAreStaticBoxesOnTheDefaultLayer) {
  const SceneryPlan& plan = country->Scenery();
  int fenced = 0;
  for (const SceneryPlan::Field& field : plan.fields) fenced += field.fenced ? 1 : 0;
  // Without a fenced field the bounds on fence boxes further down would both be zero and prove
  // nothing.
  ASSERT_GT(fenced, 0);
  ASSERT_FALSE(plan.buildings.empty());
  int boxes = 0;
  for (BoxSetCollider* set : SolidScenery()) {
    boxes += static_cast<int>(set->boxes.size());
    EXPECT_FALSE(set->IsTrigger()) << set->Owner().Path();
    // No rigid body attached means the boxes never move and cost the simulation no moving bodies.
    EXPECT_EQ(set->AttachedBody(), nullptr) << "static: " << set->Owner().Path();
    EXPECT_EQ(set->Owner().Layer(), Layers::kDefault) << set->Owner().Path();
    EXPECT_EQ(set->Owner().Name(), "Colliders");
  }
  int building_boxes = 0;
  // A silo takes two boxes and the other kinds one, so a barn and a silo together count three.
  for (const SceneryPlan::Building& b : plan.buildings) building_boxes += b.kind == SceneryPlan::BuildingKind::Silo ? 2 : 1;
  // Each side of a field fence is a few long boxes, not a body per rail; a hedge piece is one.
  ASSERT_FALSE(plan.hedges.empty());
  // Fence boxes are not marked as such, so they are found by taking away what the trees, buildings
  // and hedges account for. A change in the number of boxes for one of those shifts this result.
  const int fence_boxes = boxes - static_cast<int>(plan.trees.size()) - building_boxes - static_cast<int>(plan.hedges.size());
  EXPECT_GE(fence_boxes, fenced * 2);
  // Over all fenced fields together the average must lie between 2 and 10 boxes a field; four
  // fenced fields allow 8 to 40.
  EXPECT_LE(fence_boxes, fenced * 2 * 5);
  // The limit has room for one more collider object than there are zones.
  EXPECT_LE(static_cast<int>(SolidScenery().size()), static_cast<int>(country->Layout().zones.size()) + 1)
      << "one collider per zone";
}

TEST_F(SceneryCollidersTest, NothingSolidStandsOnARoadOrWhereATractorStartsOrParks) {
  const float road = country->Layout().terrain.road_flat_half_width;
  // Collects the places where a tractor or trailer stands: starts, finishes, the trailer point and
  // the cargo selection.
  std::vector<glm::vec2> stands;
  for (const CountryLocation& location : country->Layout().locations) {
    for (const GroundPose& p : location.starts) stands.push_back(p.position);
    for (const GroundPose& p : location.finishes) stands.push_back(p.position);
    stands.push_back(location.trailer_point.position);
    stands.push_back(location.select_cargo.position);
  }
  for (BoxSetCollider* set : SolidScenery()) {
    for (const BoxSetCollider::Box& box : set->boxes) {
      const glm::vec3 half = box.size * 0.5f;
      for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
          // The sets sit at the world's origin, so their boxes are placed in world space.
          const glm::vec3 corner = box.position + box.rotation * glm::vec3(x * half.x, 0.0f, z * half.z);
          const glm::vec2 ground{corner.x, corner.z};
          ASSERT_GT(country->Roads().OffsetWithin(ground, road + 1.0f), road) << set->Owner().Path() << " on a road";
          for (const glm::vec2& stand : stands) {
            // The distance is measured from the corners, so 8 m of free ground has to remain
            // around each standing place.
            ASSERT_GT(glm::distance(ground, stand), 8.0f) << set->Owner().Path() << " where a tractor stands";
          }
        }
      }
    }
  }
}

TEST_F(SceneryCollidersTest, ATractorDrivenIntoABarnStopsAtItsWallAndFeelsTheKnock) {
  const SceneryPlan::Building* barn = nullptr;
  for (const SceneryPlan::Building& b : country->Scenery().buildings) {
    // With several barns the last one in the plan is used.
    if (b.kind == SceneryPlan::BuildingKind::Barn) barn = &b;
  }
  ASSERT_NE(barn, nullptr);
  // In the yard in front of the barn, facing its gable end.
  const glm::vec2 front = HeadingDirection(barn->heading);
  // 25 m from the barn's centre leaves 18 m to the wall at 7 m, enough to gather speed before the
  // hit.
  const glm::vec2 at = barn->position + front * 25.0f;
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  GameObject& tractor = BuildTractor(game.GetEngine(), figures.tractors.front(), figures.trailers);
  auto& knocks = tractor.AddComponent<KnockRecorder>();
  // The opposite of the barn's front, so the tractor looks at the wall. For a front of (1, 0) the
  // yaw is minus 90 degrees, which turns a tractor facing +z towards -x.
  const float yaw = std::atan2(-front.x, -front.y);
  // The pose is set on the body itself, 0.6 m above the ground, and the tractor settles during the
  // first 1.5 seconds.
  tractor.GetComponent<RigidBody>()->SetPose(country->GroundPoint(at) + glm::vec3(0.0f, 0.6f, 0.0f),
                                             glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  auto* vehicle = tractor.GetComponent<VehicleController>();
  vehicle->can_control = false;
  vehicle->StartEngine();
  game.RunSeconds(1.5);
  vehicle->throttle_input = 1.0f;
  game.RunSeconds(14.0);

  const glm::vec3 p = tractor.GetTransform().WorldPosition();
  // How far the tractor is from the barn's centre along its front: 25 at the start, falling as it
  // nears, and negative if it came out at the far side.
  const float out = glm::dot(glm::vec2(p.x, p.z) - barn->position, front);
  // The barn is 14 m long: its end wall stands 7 m out; the tractor's nose stops there.
  EXPECT_GT(out, 7.5f) << "not through the wall";
  EXPECT_LT(out, 11.0f) << "reached the wall";
  EXPECT_LT(vehicle->Speed(), 2.0f) << "pushing against the wall, not driving on";
  ASSERT_GT(knocks.knocks, 0);
  // Compared with the vehicle's own threshold, so the test follows if that setting changes.
  EXPECT_GT(knocks.hardest, vehicle->minimum_collision_force) << "hard enough to count as reckless";
}

}  // namespace
}  // namespace fm
