/*
 * Checks the mini map's follower, which hovers over the vehicle, and its camera, which takes one
 * of three placements. The camera and the placements are children of the follower, so moving the
 * follower carries them along together and the framing holds. SetPlayer starts the following and
 * steps the framing from Far to Top; each SetMiniMapPos then steps it on through Near, Far and
 * back to Top. The position is brought up to date by running frames, so tests that move the
 * vehicle run at least one before comparing.
 */
#include "game/drive/MiniMapFollower.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

/// A follower with a camera and three placements that differ in height and tilt, and a vehicle.
class MiniMapFollowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine& engine = game.GetEngine();
    GameObject& root = engine.CreateObject("MiniMapFollower");
    follower = &root.AddComponent<MiniMapFollower>();
    camera = &root.CreateChild("MiniMapCamera");
    follower->MiniMapCamera = camera;
    // The placements differ in both height and pitch, so a camera left on the wrong one fails the
    // comparison whichever framing was expected.
    follower->MiniMapTop = &Placement(root, "Top", {0, 0, 0}, 90.0f);
    follower->MiniMapNear = &Placement(root, "Near", {0, -10, -12}, 60.0f);
    follower->MiniMapFar = &Placement(root, "Far", {0, 40, 0}, 85.0f);
    vehicle = &engine.CreateObject("Vehicle");
  }

  static GameObject& Placement(GameObject& root, const char* name, glm::vec3 at, float pitch) {
    GameObject& p = root.CreateChild(name);
    p.GetTransform().SetLocalPosition(at);
    p.GetTransform().SetLocalEulerAngles({pitch, 0, 0});
    return p;
  }

  /// The camera sits where `placement` is, turned as it is.
  void ExpectCameraAt(const Ref<GameObject>& placement) {
    ExpectNear(camera->GetTransform().WorldPosition(), placement->GetTransform().WorldPosition());
    // A quaternion and its negative describe the same rotation, so the dot product may come out as
    // 1 or -1. Taking the absolute value accepts both.
    const float dot = std::abs(glm::dot(camera->GetTransform().WorldRotation(), placement->GetTransform().WorldRotation()));
    EXPECT_NEAR(dot, 1.0f, 1e-4f);
  }

  GameHarness game;
  MiniMapFollower* follower = nullptr;
  GameObject* camera = nullptr;
  GameObject* vehicle = nullptr;
};

TEST_F(MiniMapFollowerTest, FollowingStartsOnTopAndThreeSwitchesComeBackToIt) {
  // A new follower reports Far before it has placed the camera anywhere, which makes Top the next
  // step when SetPlayer advances the framing.
  EXPECT_EQ(follower->CurrentFraming(), "Far");
  follower->SetPlayer(*vehicle);
  EXPECT_TRUE(follower->IsStartFollowing);
  EXPECT_EQ(follower->Player.Get(), vehicle);
  EXPECT_EQ(follower->CurrentFraming(), "Top");
  ExpectCameraAt(follower->MiniMapTop);

  const struct {
    const char* framing;
    // A pointer to member lets the table name a placement without a follower at hand; it is
    // resolved against the fixture's follower inside the loop.
    Ref<GameObject> MiniMapFollower::*placement;
  } cycle[] = {{"Near", &MiniMapFollower::MiniMapNear},
               {"Far", &MiniMapFollower::MiniMapFar},
               {"Top", &MiniMapFollower::MiniMapTop}};
  for (const auto& step : cycle) {
    SCOPED_TRACE(step.framing);
    follower->SetMiniMapPos();
    EXPECT_EQ(follower->CurrentFraming(), step.framing);
    ExpectCameraAt(follower->*step.placement);
  }
}

TEST_F(MiniMapFollowerTest, TheCameraKeepsItsFramingWhileTheFollowerMoves) {
  follower->SetPlayer(*vehicle);
  follower->SetMiniMapPos();  // Near
  vehicle->GetTransform().SetLocalPosition({120, 3, -40});
  vehicle->GetTransform().SetLocalEulerAngles({0, 90, 0});
  game.RunFrames(1);
  ExpectCameraAt(follower->MiniMapNear);
}

TEST_F(MiniMapFollowerTest, HoversAtItsOwnHeightBehindTheVehicleAndTurnsWithItsHeadingOnly) {
  // Set before following starts. The last steps of the next test leave it at its default, and
  // there the follower ends straight above the vehicle, with no offset in z.
  follower->Distance_Between_Player_And_Follower = 5.0f;
  // The pitch of 10 and the roll of 4 belong to the follower and must survive the turning; the
  // vehicle's own pitch and roll must not replace them.
  follower->Owner().GetTransform().SetLocalEulerAngles({10, 0, 4});
  follower->SetPlayer(*vehicle);
  struct Case {
    glm::vec3 position;
    glm::vec3 euler;
  };
  // On the flat, up a steep hill nose up, and tilted over sideways: only x, z and the heading count.
  const Case cases[] = {{{10, 0, 20}, {0, 30, 0}}, {{-50, 35, 80}, {-20, 135, 0}}, {{200, 12, -300}, {5, -60, 15}}};
  for (const Case& c : cases) {
    vehicle->GetTransform().SetLocalPosition(c.position);
    vehicle->GetTransform().SetLocalEulerAngles(c.euler);
    game.RunFrames(1);
    const Transform& own = follower->GetTransform();
    // The offset is taken along world z whatever the heading, and the height ignores the
    // vehicle's. For the second case, a vehicle at (-50, 35, 80) gives (-50, 46.1, 75).
    ExpectNear(own.WorldPosition(), {c.position.x, 46.1f, c.position.z - 5.0f});
    const glm::vec3 euler = own.LocalEulerAngles();
    EXPECT_NEAR(euler.x, 10.0f, 1e-2f);
    EXPECT_NEAR(euler.z, 4.0f, 1e-2f);
    // Euler angles may come back in another turn. A heading of -60 read as 300 differs by 360, and
    // the remainder brings that to 0.
    const float heading_error = std::remainder(euler.y - c.euler.y, 360.0f);
    EXPECT_NEAR(heading_error, 0.0f, 1e-2f);
  }
}

TEST_F(MiniMapFollowerTest, StaysPutUntilGivenAVehicleAndWhenTheVehicleIsGone) {
  const glm::vec3 start{3, 46.1f, 7};
  follower->Owner().GetTransform().SetLocalPosition(start);
  vehicle->GetTransform().SetLocalPosition({100, 0, 100});
  game.RunFrames(2);
  ExpectNear(follower->GetTransform().WorldPosition(), start);

  follower->SetPlayer(*vehicle);
  game.RunFrames(1);
  game.GetEngine().Destroy(*vehicle);
  // With its vehicle destroyed the follower must hold the last position it reached, (100, 46.1,
  // 100), rather than jump back to where it started.
  game.RunFrames(2);
  ExpectNear(follower->GetTransform().WorldPosition(), {100, 46.1f, 100});
}

TEST_F(MiniMapFollowerTest, MissingPlacementsChangeTheFramingNameButLeaveTheCamera) {
  // An empty Ref takes the place of Top, the framing that the first step from Far selects.
  follower->MiniMapTop = Ref<GameObject>();
  camera->GetTransform().SetLocalPosition({1, 2, 3});
  follower->SetMiniMapPos();
  EXPECT_EQ(follower->CurrentFraming(), "Top");
  ExpectNear(camera->GetTransform().LocalPosition(), {1, 2, 3});
}

}  // namespace
}  // namespace fm
