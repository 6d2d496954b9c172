/*
 * Builds the display model of every tractor and trailer in the shipped figures under one holder
 * object and checks that each is pure scenery standing on the ground. The fixture loads the
 * figures and offers the shared check; the test runs it on each model and then compares the
 * tractors' wheel heights.
 */
#include <gtest/gtest.h>

#include <set>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/vehicles/TrailerBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshRenderer.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class ShowroomModelsTest : public ::testing::Test {
 protected:
  /// Nothing of it takes part in physics, and it stands on the ground at its origin.
  static void ExpectDisplayOnly(GameObject& model) {
    SCOPED_TRACE(model.Name());
    EXPECT_TRUE(model.GetComponentsInChildren<RigidBody>(true).empty());
    EXPECT_TRUE(model.GetComponentsInChildren<Collider>(true).empty());
    EXPECT_TRUE(model.GetComponentsInChildren<WheelCollider>(true).empty());
    const auto meshes = model.GetComponentsInChildren<MeshRenderer>(true);
    // A failed ASSERT leaves only this helper, so the calling test goes on to the next model.
    // Passing it also means that the search below has meshes to replace its huge starting value.
    ASSERT_GE(meshes.size(), 4u) << "a body and its wheels";
    float lowest = 1e9f;
    for (const MeshRenderer* mesh : meshes) lowest = std::min(lowest, mesh->WorldBounds().min.y);
    EXPECT_NEAR(lowest, 0.0f, 0.02f) << "the wheels touch the ground";
  }

  GameHarness game;
  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
};

TEST_F(ShowroomModelsTest, EveryTractorAndTrailerHasALookOnlyModelOnTheGround) {
  GameObject& holder = game.GetEngine().CreateObject("Holder");
  // A set drops equal values, so two tractors with the same wheel height would leave it smaller
  // than the number of tractors.
  std::set<float> heights;
  for (std::size_t n = 0; n < figures.tractors.size(); ++n) {
    GameObject& model = BuildTractorModel(holder, figures.tractors[n], "Tractor" + std::to_string(n));
    ExpectDisplayOnly(model);
    EXPECT_NE(model.FindChild("Body"), nullptr);
    EXPECT_NE(model.FindChild("WheelRLModel"), nullptr);
    heights.insert(model.FindChild("WheelRLModel")->GetTransform().LocalPosition().y);
  }
  EXPECT_EQ(heights.size(), figures.tractors.size()) << "each tractor stands on wheels of its own size";
  for (std::size_t n = 0; n < figures.trailers.size(); ++n) {
    ExpectDisplayOnly(BuildTrailerModel(holder, figures.trailers[n], "Trailer" + std::to_string(n + 1)));
  }
}

}  // namespace
}  // namespace fm
