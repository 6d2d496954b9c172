/*
 * Builds a vehicle from its template for the tractors in the loaded content and compares its
 * lamps, beacon and eagle with the figures of the same entry. A table counts the combinations met
 * on the way. It is read after the loop, so a content set lacking one of the expected kinds fails
 * too.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/GameContent.h"
#include "content/vehicles/VehicleTemplates.h"
#include "content/world/EagleModel.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/LampLight.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

TEST(TractorNightLights, EveryTractorCarriesHiddenHeadLampsAndTheWorkLampsAndBeaconItsFiguresGiveIt) {
  GameHarness game;
  game.RegisterContent();
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  int kinds[2][2] = {};  // by work lamps, by beacon
  for (std::size_t i = 0; i < content.vehicles.tractors.size(); ++i) {
    const TractorFigures& figures = content.vehicles.tractors[i];
    // Template numbers start at one while the list starts at zero: entry 0 is looked up as vehicle
    // 1.
    const std::string path = VehicleTemplatePath(static_cast<int>(i) + 1);
    SCOPED_TRACE(path + " " + figures.name);
    ++kinds[figures.work_lamps ? 1 : 0][figures.beacon ? 1 : 0];
    GameObject* vehicle = game.GetEngine().Templates().Create(path);
    ASSERT_NE(vehicle, nullptr);
    GameObject* lights = vehicle->FindChild("VehicleLights");
    ASSERT_NE(lights, nullptr);
    EXPECT_FALSE(lights->ActiveSelf()) << "off until night or heavy weather";
    // The group was just found inactive, so the lamps are asked for with true and have to turn up
    // while hidden.
    const auto lamps = lights->GetComponentsInChildren<LampLight>(true);
    EXPECT_EQ(lamps.size(), figures.work_lamps ? 4u : 2u) << "two head lamps, and two work lamps where the cab has them";
    int head = 0;
    int work = 0;
    for (const LampLight* lamp : lamps) {
      const std::string& name = lamp->Owner().Name();
      // A match at position 0 is a prefix test, so a numbered name such as "WorkLamps2" counts as
      // well.
      head += name.rfind("LowHeadLightHodler", 0) == 0 ? 1 : 0;
      work += name.rfind("WorkLamps", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(head, 2);
    EXPECT_EQ(work, figures.work_lamps ? 2 : 0);
    EXPECT_EQ(vehicle->FindChild("WorkLamps") != nullptr, figures.work_lamps);
    for (const LampLight* lamp : lamps) {
      const glm::vec3 ahead = lamp->GetTransform().Forward();
      // For a unit direction, 0.8 allows about 37 degrees off the z axis, and -0.05 asks for a dip
      // of roughly 3 degrees or more.
      EXPECT_GT(ahead.z, 0.8f) << "the beams look the way the tractor drives";
      EXPECT_LT(ahead.y, -0.05f) << "and down at the road";
      EXPECT_GE(lamp->range, 20.0f);
    }
    EXPECT_EQ(lights->FindChild("BeaconFlash") != nullptr, figures.beacon);
    EXPECT_EQ(vehicle->FindChild("Beacon") != nullptr, figures.beacon);
    GameObject* eagle = vehicle->FindChild("MyEagle/Eagle");
    ASSERT_NE(eagle, nullptr);
    EXPECT_NE(eagle->GetComponent<Animator>(), nullptr);
    EXPECT_NE(eagle->GetComponent<EagleFlight>(), nullptr);
    game.GetEngine().DestroyImmediate(*vehicle);
  }
  EXPECT_GT(kinds[0][0], 0) << "a tractor with head lamps alone";
  EXPECT_GT(kinds[1][0] + kinds[1][1], 0) << "a tractor with work lamps";
  EXPECT_GT(kinds[1][1] + kinds[0][1], 0) << "a tractor with a beacon";
}

}  // namespace
}  // namespace fm
