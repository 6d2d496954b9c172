/*
 * Checks how a trailer's loads are previewed, chosen and, in easy mode, fixed in place. ShowCargo
 * switches between loads and keeps them all, while SetupCargo removes every load but the named
 * one. The static ToughOrEasyMode then decides whether the remaining load keeps its rigid bodies
 * or loses them after two real seconds. The tests prove the difference by rolling the trailer over
 * and comparing the places of the load's pieces before and after.
 */
#include "game/drive/VehicleCargoSetup.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "game/data/GameController.h"
#include "game/drive/DriveWorldFixture.h"

namespace fm {
namespace {

/// Trailer 2 (a flatbed) parked in the air, kinematic as an uncoupled trailer is, so it can be
/// rolled over by hand and its loads drop onto the yard below.
class VehicleCargoSetupTest : public ::testing::Test {
 protected:
  VehicleCargoSetupTest() {
    trailer = world.GetEngine().Templates().Create(TrailerTemplatePath(2), {0.0f, 3.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    setup = trailer->GetComponent<VehicleCargoSetup>();
    // Loads are hidden during start-up, so the frames have to run before a test looks at them.
    world.game.RunFrames(2);
  }
  // The mode is static and outlives the fixture, so it is set back to "Tough" for whatever test
  // runs next.
  ~VehicleCargoSetupTest() override { GameController::ToughOrEasyMode = "Tough"; }

  GameObject* Load(std::string_view name) const {
    for (const Ref<GameObject>& item : setup->MyCargoItems) {
      if (item && item->Name() == name) return item.Get();
    }
    return nullptr;
  }
  std::vector<GameObject*> Shown() const {
    std::vector<GameObject*> shown;
    for (const Ref<GameObject>& item : setup->MyCargoItems) {
      if (item && item->ActiveSelf()) shown.push_back(item.Get());
    }
    return shown;
  }
  int Alive() const {
    int alive = 0;
    // A Ref to a destroyed object tests false, so this counts the loads that SetupCargo has left.
    for (const Ref<GameObject>& item : setup->MyCargoItems) alive += item ? 1 : 0;
    return alive;
  }
  /// Rolls the trailer onto its side and past it over `seconds`, about its length.
  void Tip(float degrees, double seconds) {
    auto& body = *trailer->GetComponent<RigidBody>();
    const int frames = static_cast<int>(seconds * 60.0);
    for (int i = 1; i <= frames; ++i) {
      // The angle is worked out from the start each frame, so no error builds up and the last
      // frame lands exactly on the target. 170 degrees over 2 s is 120 frames of about 1.4
      // degrees.
      const float angle = glm::radians(degrees * static_cast<float>(i) / static_cast<float>(frames));
      body.MoveRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
      world.game.RunFrames(1);
    }
    // Loose pieces need this time to fall clear before their places are read.
    world.game.RunSeconds(1.5);
  }
  static std::vector<glm::vec3> Places(const GameObject& load) {
    std::vector<glm::vec3> places;
    // Local positions turn with the trailer, so a fixed piece keeps its place however far the
    // trailer rolls, while a fallen one moves away from it.
    for (std::size_t i = 0; i < load.ChildCount(); ++i) places.push_back(load.Child(i).GetTransform().LocalPosition());
    return places;
  }

  DriveWorld world;
  GameObject* trailer = nullptr;
  VehicleCargoSetup* setup = nullptr;
};

TEST_F(VehicleCargoSetupTest, LoadsStartHiddenAndShowCargoPreviewsOneKindWithoutRemovingAny) {
  ASSERT_NE(setup, nullptr);
  const int count = Alive();
  EXPECT_TRUE(Shown().empty());
  setup->ShowCargo("Bricks");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->Name(), "Bricks");
  setup->ShowCargo("OilBarrel");
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->Name(), "OilBarrel");
  setup->ShowCargo("Pig");  // not on a flatbed
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Alive(), count);
}

TEST_F(VehicleCargoSetupTest, SetupCargoKeepsOnlyTheChosenLoadAndToughLeavesItLoose) {
  GameController::ToughOrEasyMode = "Tough";
  // A preview of another load comes first, so SetupCargo also has to remove one that is on show.
  setup->ShowCargo("Apple");
  setup->SetupCargo("WoodenCrate");
  EXPECT_EQ(Alive(), 1);
  GameObject* load = Load("WoodenCrate");
  ASSERT_NE(load, nullptr);
  EXPECT_TRUE(load->ActiveSelf());
  const std::size_t bodies = load->GetComponentsInChildren<RigidBody>().size();
  EXPECT_GT(bodies, 0u);
  // Three seconds is longer than easy mode's two-second delay, so a fix applied by mistake would
  // show here.
  world.game.RunSeconds(3.0);
  EXPECT_EQ(load->GetComponentsInChildren<RigidBody>().size(), bodies) << "a tough load keeps its physics";

  const std::vector<glm::vec3> before = Places(*load);
  Tip(170.0f, 2.0f);
  const std::vector<glm::vec3> after = Places(*load);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_GT(glm::length(after[i] - before[i]), 1.0f) << load->Child(i).Name() << " should have fallen off";
  }
}

TEST_F(VehicleCargoSetupTest, EasyFixesTheLoadTwoRealSecondsAfterTheChoiceEvenWhilePausedAndThenItCannotFall) {
  GameController::ToughOrEasyMode = "Easy";
  setup->SetupCargo("SimpleBarrel");
  GameObject* load = Load("SimpleBarrel");
  ASSERT_NE(load, nullptr);
  const std::size_t bodies = load->GetComponentsInChildren<RigidBody>().size();
  ASSERT_GT(bodies, 0u);
  // Scale 0 stops game time, so only a delay counted in real time can end. The checks fall at 1.9
  // s and 2.1 s, on either side of the two seconds.
  world.GetEngine().GetTime().SetScale(0.0f);
  world.game.RunSeconds(1.9);
  EXPECT_EQ(load->GetComponentsInChildren<RigidBody>().size(), bodies) << "the load keeps its physics at first";
  world.game.RunSeconds(0.2);
  EXPECT_TRUE(load->GetComponentsInChildren<RigidBody>(true).empty());
  world.GetEngine().GetTime().SetScale(1.0f);

  const std::vector<glm::vec3> before = Places(*load);
  // With no pieces the loop below would check nothing and still pass.
  ASSERT_FALSE(before.empty());
  Tip(170.0f, 2.0f);
  const std::vector<glm::vec3> after = Places(*load);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_LT(glm::length(after[i] - before[i]), 0.01f) << load->Child(i).Name() << " rides fixed to the trailer";
  }
}

TEST_F(VehicleCargoSetupTest, AnUnknownLoadNameLeavesAnEmptyTrailer) {
  GameController::ToughOrEasyMode = "Easy";
  setup->SetupCargo("Anvil");
  EXPECT_EQ(Alive(), 0);
  // This runs past the two-second delay, so the pending easy-mode fix has to cope with there being
  // no load.
  world.game.RunSeconds(2.5);
}

}  // namespace
}  // namespace fm
