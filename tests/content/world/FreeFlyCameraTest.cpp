/*
 * Holds keys down for one simulated second and compares how far the camera moved and turned with
 * the figures of each case. The camera starts 10 m up and gets one frame before any key goes down.
 */
#include <gtest/gtest.h>

#include "content/world/FreeFlyCamera.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// One case: the keys held together, the expected shift from the start position and the expected
// turn in degrees.
struct FlyCase {
  const char* name;
  std::vector<const char*> keys;
  glm::vec3 moved;
  float turned;
};

class FreeFlyCameraTest : public ::testing::TestWithParam<FlyCase> {};

TEST_P(FreeFlyCameraTest, KeysFlyTheCameraForOneSecond) {
  GameHarness game;
  game.AddPresentation();
  GameObject& camera = game.GetEngine().CreateObject("Camera");
  camera.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
  camera.AddComponent<FreeFlyCamera>();
  game.RunFrames(1);
  // The keys are not released, so they act for the whole second. A name the input does not accept
  // fails here.
  for (const char* key : GetParam().keys) ASSERT_TRUE(game.Input().InjectKey(key, true)) << key;
  game.RunSeconds(1.0);
  const glm::vec3 moved = camera.GetTransform().LocalPosition() - glm::vec3(0.0f, 10.0f, 0.0f);
  // At a speed of 40 per second, a tolerance of 2 is 0.05 s of flight.
  EXPECT_NEAR(moved.x, GetParam().moved.x, 2.0f);
  EXPECT_NEAR(moved.y, GetParam().moved.y, 2.0f);
  EXPECT_NEAR(moved.z, GetParam().moved.z, 2.0f);
  float yaw = camera.GetTransform().LocalEulerAngles().y;
  // Brings the angle into the range around zero, so that 350 degrees reads as -10.
  if (yaw > 180.0f) yaw -= 360.0f;
  EXPECT_NEAR(yaw, GetParam().turned, 3.0f);
}

// Space makes W five times as fast, 200 instead of 40. Sinking at the climbing speed would cover
// 40, but from a height of 10 the floor at 2 cuts it to 8.
INSTANTIATE_TEST_SUITE_P(Keys, FreeFlyCameraTest,
                         ::testing::Values(FlyCase{"Forward", {"W"}, {0, 0, 40}, 0},
                                           FlyCase{"Back", {"S"}, {0, 0, -40}, 0},
                                           FlyCase{"FastForward", {"W", "Space"}, {0, 0, 200}, 0},
                                           FlyCase{"TurnRight", {"D"}, {0, 0, 0}, 70},
                                           FlyCase{"Climb", {"E"}, {0, 40, 0}, 0},
                                           // Sinking stops at the floor height of 2 m.
                                           FlyCase{"SinkToTheFloor", {"Q"}, {0, -8, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fm
