/*
 * Checks that a box landing on ground that carries a GameOver component ends the drive for the
 * right tags, and ends it once. The fixture builds the ground and a PlayController. The tests drop
 * tagged rigid boxes, let the simulation run for a second and then read the IsGameOver flag and
 * the controller's call count. The flag belongs to the shared GameController instance, so it has
 * to be cleared before another drive is tried.
 */
#include "game/drive/GameOver.h"

#include <gtest/gtest.h>

#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class GameOverTest : public ::testing::Test {
 protected:
  GameOverTest() {
    game.AddPhysics();
    Engine& engine = game.GetEngine();
    GameObject& ground = engine.CreateObject("Ground");
    ground.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {100.0f, 1.0f, 100.0f};
    ground.AddComponent<GameOver>();
    play = &engine.CreateObject("PlayController").AddComponent<PlayController>();
    GameController::Instance().IsGameOver = false;
  }

  /// A box that lands on the ground about `after` seconds from now.
  GameObject& Drop(const std::string& tag, float x, float after = 0.3f) {
    GameObject& box = game.GetEngine().CreateObject(tag + "Box");
    box.SetTag(tag);
    // The ground's top lies at y = 0 and the box is 0.25 high from its centre, so 4.9 * after *
    // after is the free fall. The default 0.3 s gives 0.441 m, a start at y = 0.691.
    box.GetTransform().SetLocalPosition({x, 0.25f + 4.9f * after * after, 0.0f});
    box.AddComponent<RigidBody>().SetMass(50.0f);
    box.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
    return box;
  }

  GameHarness game;
  PlayController* play = nullptr;
};

TEST_F(GameOverTest, OnlyCargoTagsEndTheDrive) {
  Drop("Untagged", 0.0f);
  Drop("Player", 2.0f);
  Drop("CARGO", 4.0f);
  game.RunSeconds(1.0);
  EXPECT_FALSE(GameController::Instance().IsGameOver);
  EXPECT_EQ(play->GameOverCalls(), 0);
  for (const char* tag : {"Cargo", "cargo"}) {
    SCOPED_TRACE(tag);
    GameController::Instance().IsGameOver = false;
    const int before = play->GameOverCalls();
    // The count moves the boxes apart, to x = 6 and then x = 8, so the second lands on the ground
    // and not on the first.
    Drop(tag, 6.0f + static_cast<float>(before) * 2.0f);
    game.RunSeconds(1.0);
    EXPECT_TRUE(GameController::Instance().IsGameOver);
    EXPECT_EQ(play->GameOverCalls(), before + 1);
  }
}

TEST_F(GameOverTest, TwoLoadsLandingInTheSameStepAndLaterOnesEndTheDriveOnce) {
  Drop("Cargo", -2.0f);
  Drop("cargo", 2.0f);
  game.RunSeconds(1.0);
  EXPECT_EQ(play->GameOverCalls(), 1);
  Drop("Cargo", 5.0f);
  game.RunSeconds(1.0);
  EXPECT_EQ(play->GameOverCalls(), 1) << "later contacts in the same drive do nothing";
  EXPECT_TRUE(GameController::Instance().IsGameOver);
}

}  // namespace
}  // namespace fm
