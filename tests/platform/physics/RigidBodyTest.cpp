/*
 * These tests drop, push, spin and teleport rigid bodies in a small scene and compare the
 * simulated poses and velocities with values worked out by hand. Objects are built first, then
 * RunSteps advances the simulation, and only then are transforms and velocities read back, because
 * a pose changes by stepping. The expected numbers rest on a step of 0.02 s, so 50 steps make one
 * second. The fixture gives each test its own scene; tests that loop over cases or need another
 * frame rate build theirs locally.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/LogCapture.h"
#include "PhysicsTestScene.h"

namespace fm {
namespace {

class RigidBodyTest : public ::testing::Test {
 protected:
  PhysicsTestScene scene;
};

// The box is a 1 m cube, so its centre settles at half its height, 0.5, above the ground's top at
// zero.
TEST_F(RigidBodyTest, FallingBoxLandsOnAPlaneAndRests) {
  scene.Ground();
  RigidBody& box = scene.Box("Box", {0.0f, 5.0f, 0.0f});
  scene.RunSteps(200);
  EXPECT_NEAR(box.GetTransform().WorldPosition().y, 0.5f, 0.02f);
  EXPECT_LT(glm::length(box.LinearVelocity()), 0.01f);
}

TEST_F(RigidBodyTest, FallingBoxLandsOnAHeightfieldAtTheTerrainHeight) {
  // A ramp rising along x by 0.1 per cell, 1 m cells, first sample at (-5, 0, -5).
  std::vector<float> heights;
  // Samples go row by row, and each row repeats the same rise along x. Column 5 stands at x = -5 +
  // 5 = 0 with height 2.0 + 0.5 = 2.5.
  for (int r = 0; r < 11; ++r) {
    for (int c = 0; c < 11; ++c) heights.push_back(2.0f + 0.1f * static_cast<float>(c));
  }
  GameObject& terrain = scene.engine.CreateObject("Terrain");
  terrain.GetTransform().SetLocalPosition({-5.0f, 0.0f, -5.0f});
  terrain.AddComponent<HeightfieldCollider>().SetHeights(heights, 11, 11, 1.0f);
  GameObject& ball = scene.engine.CreateObject("Ball");
  ball.GetTransform().SetLocalPosition({0.0f, 6.0f, 0.0f});
  ball.AddComponent<SphereCollider>().radius = 0.5f;
  RigidBody& body = ball.AddComponent<RigidBody>();
  body.SetAngularDamping(0.9f);
  scene.RunSteps(60);
  // Terrain under x = 0 is at 2.5; the ball rests half a metre above it, rolling down the ramp.
  const glm::vec3 p = ball.GetTransform().WorldPosition();
  // The ball has moved by now, so the ground height is taken under its present x and not under the
  // drop point.
  const float ground = 2.0f + 0.1f * (p.x + 5.0f);
  // The ball touches the slope along its normal, so straight up the centre is radius / cos(slope)
  // above the ground: 0.5 / cos(atan(0.1)) is about 0.5025, slightly more than the radius.
  EXPECT_NEAR(p.y, ground + 0.5f / std::cos(std::atan(0.1f)), 0.03f);
  EXPECT_LT(p.x, 0.0f);
}

TEST(RigidBodyOnAHeightfieldTest, ABoxDroppedOverAPeakOfTheGroundLandsOnItWhereverThePeakStands) {
  // A flat grid at 1 m with the four samples of one cell raised to 4 m; 2 m cells, more columns
  // than rows, so a mixed-up row or column, cell or origin drops the box past the raised top.
  constexpr int kColumns = 13;
  constexpr int kRows = 7;
  constexpr float kCell = 2.0f;
  const struct {
    // With 13 columns and 7 rows the last cell is column 11, row 5. The cases take a middle cell,
    // one in the last row, one in the last column and the first corner.
    int column, row;
  } peaks[] = {{6, 3}, {2, 5}, {11, 1}, {0, 0}};
  for (const auto& peak : peaks) {
    SCOPED_TRACE(::testing::Message() << "peak at column " << peak.column << ", row " << peak.row);
    // Each peak gets a new scene, so no terrain or box from the round before can catch the falling
    // box.
    PhysicsTestScene scene;
    std::vector<float> heights(kColumns * kRows, 1.0f);
    for (int row : {peak.row, peak.row + 1}) {
      // Rows follow one another in the array, so the peak at column 6, row 3 raises samples 45,
      // 46, 58 and 59.
      for (int column : {peak.column, peak.column + 1}) heights[static_cast<std::size_t>(row * kColumns + column)] = 4.0f;
    }
    GameObject& terrain = scene.engine.CreateObject("Terrain");
    terrain.GetTransform().SetLocalPosition({10.0f, 0.0f, -20.0f});
    terrain.AddComponent<HeightfieldCollider>().SetHeights(heights, kColumns, kRows, kCell);
    // The half added to column and row aims at the middle of the raised cell: for column 6, row 3
    // that is x = 10 + 2 * 6.5 = 23 and z = -20 + 2 * 3.5 = -13.
    const glm::vec3 top{10.0f + kCell * (static_cast<float>(peak.column) + 0.5f), 4.0f,
                        -20.0f + kCell * (static_cast<float>(peak.row) + 0.5f)};
    // A 0.2 m box stays well inside the 2 m cell and rests at 4 + 0.1 = 4.1. Over the flat ground
    // it would end near 1.1 instead.
    RigidBody& box = scene.Box("Box", top + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.2f));
    scene.RunSteps(60);
    EXPECT_NEAR(box.GetTransform().WorldPosition().y, 4.1f, 0.02f) << "not resting on the raised cell";
  }
}

TEST_F(RigidBodyTest, KinematicBodyIgnoresGravityAndPushesADynamicOne) {
  scene.Ground();
  RigidBody& pusher = scene.Box("Pusher", {-2.0f, 0.5f, 0.0f});
  pusher.SetKinematic(true);
  RigidBody& crate = scene.Box("Crate", {0.0f, 0.5f, 0.0f});
  scene.RunSteps(10);
  for (int i = 0; i < 50; ++i) {
    // The target is counted from the present position, so exactly one step must follow each call.
    // Fifty moves of 0.04 m carry the pusher 2 m, from x = -2 to 0.
    pusher.MovePosition(pusher.GetTransform().WorldPosition() + glm::vec3(0.04f, 0.0f, 0.0f));
    scene.RunSteps(1);
  }
  EXPECT_NEAR(pusher.GetTransform().WorldPosition().x, 0.0f, 1e-4f);
  EXPECT_NEAR(pusher.GetTransform().WorldPosition().y, 0.5f, 1e-4f);
  // The pusher's front face ends at x = 0.5, so a 1 m crate in front of it has its centre at about
  // 1.0 or beyond; 0.9 leaves room for slight overlap.
  EXPECT_GT(crate.GetTransform().WorldPosition().x, 0.9f);
}

TEST(RigidBodyDragTest, DragSlowsAFreeBodyByOneOverOnePlusDragTimesTheStepEachStep) {
  // Drags of 2 and 10 are included so that a limit at 1 would show, both in the speed and in the
  // value read back.
  for (const float drag : {0.0f, 0.05f, 0.5f, 1.0f, 2.0f, 10.0f}) {
    SCOPED_TRACE(drag);
    PhysicsTestScene scene;
    scene.physics.SetGravity({0.0f, 0.0f, 0.0f});
    RigidBody& body = scene.Box("Body", {0.0f, 0.0f, 0.0f});
    body.SetLinearDamping(drag);
    body.SetLinearVelocity({5.0f, 0.0f, 0.0f});
    scene.RunSteps(50);
    // With drag 1 each step divides the speed by 1.02, so 5 m/s falls to about 1.86 after 50
    // steps; with drag 0 it stays 5.
    const float expected = 5.0f * std::pow(1.0f / (1.0f + drag * 0.02f), 50.0f);
    // The fixed 0.01 matters at drag 10, where the expected speed is only about 0.0005 and one per
    // cent of it would be too strict.
    EXPECT_NEAR(body.LinearVelocity().x, expected, 0.01f + expected * 0.01f);
    EXPECT_EQ(body.LinearDamping(), drag);
  }
}

TEST_F(RigidBodyTest, ForceAtAnOffCentrePointSpinsAndCentralForceDoesNot) {
  scene.physics.SetGravity({0.0f, 0.0f, 0.0f});
  RigidBody& spun = scene.Box("Spun", {0.0f, 0.0f, 0.0f});
  RigidBody& pushed = scene.Box("Pushed", {0.0f, 0.0f, 10.0f});
  // The first argument is the force, the second the world point it acts on. The arm (0.5, 0, 0)
  // crossed with (0, 0, 10) gives a torque of (0, -5, 0).
  spun.AddForceAtPosition({0.0f, 0.0f, 10.0f}, {0.5f, 0.0f, 0.0f});
  // The point is this body's own centre, so the arm is zero and there is no torque.
  pushed.AddForceAtPosition({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 10.0f});
  scene.RunSteps(1);
  // Force +z at +x about the centre: torque along -y.
  EXPECT_LT(spun.AngularVelocity().y, -0.1f);
  EXPECT_NEAR(glm::length(pushed.AngularVelocity()), 0.0f, 1e-5f);
  // Where a force acts changes the spin but not the push: both bodies gain the same speed along z.
  EXPECT_NEAR(spun.LinearVelocity().z, pushed.LinearVelocity().z, 1e-4f);
}

TEST_F(RigidBodyTest, ChildCollidersFormOneBodyAroundTheCentreOfMass) {
  GameObject& root = scene.engine.CreateObject("Dumbbell");
  scene.engine.BeginCreationBatch();
  // The body is added before its root has any collider; the spheres arrive on child objects while
  // the creation batch is still open.
  RigidBody& body = root.AddComponent<RigidBody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject& end = root.CreateChild("End");
    end.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
    end.AddComponent<SphereCollider>().radius = 0.25f;
  }
  scene.engine.EndCreationBatch();
  // This puts the centre of mass at the centre of the right-hand sphere, away from the root's
  // origin, so mixing up the two would show in the pose.
  body.SetCenterOfMass({1.0f, 0.0f, 0.0f});
  scene.Ground(-10.0f);
  scene.RunSteps(1);
  EXPECT_NEAR(body.WorldCenterOfMass().x, 1.0f, 1e-4f);
  scene.RunSteps(300);
  // Resting on both spheres.
  EXPECT_NEAR(root.GetTransform().WorldPosition().y, -9.75f, 0.02f);
  // The bar must not have tipped or turned: its right axis still points along world x.
  EXPECT_NEAR(glm::dot(root.GetTransform().Right(), glm::vec3(1, 0, 0)), 1.0f, 1e-3f);
}

TEST_F(RigidBodyTest, EditingTheTransformTeleportsAndDisablingLeavesTheWorld) {
  RigidBody& box = scene.Box("Box", {0.0f, 0.0f, 0.0f});
  scene.RunSteps(5);
  // The edit is made on the transform, not on the body, and the next step must start from it
  // instead of writing the old pose back.
  box.GetTransform().SetLocalPosition({3.0f, 100.0f, 0.0f});
  scene.RunSteps(1);
  EXPECT_NEAR(box.GetTransform().WorldPosition().x, 3.0f, 1e-4f);
  // One step of falling costs only centimetres, so anything above 99 shows that the teleport held.
  EXPECT_GT(box.GetTransform().WorldPosition().y, 99.0f);
  box.SetEnabled(false);
  // No step runs between disabling and this check: the body must leave the world at once.
  EXPECT_EQ(scene.physics.BodyCount(), 0u);
  const float y = box.GetTransform().WorldPosition().y;
  scene.RunSteps(5);
  // Exact equality is meant, since a disabled body must not be moved at all.
  EXPECT_EQ(box.GetTransform().WorldPosition().y, y);
  scene.engine.DestroyImmediate(box.Owner());
  EXPECT_EQ(scene.physics.ObjectCount(), 0);
}

TEST(RigidBodyInterpolationTest, InterpolatedBodyMovesEveryRenderedFrameAndTheStepPoseStaysTrue) {
  // 60 frames a second against 50 steps: every sixth frame runs no step.
  PhysicsTestScene scene(1.0 / 60.0);
  // Both bodies start at the same height and fall alike, 5 m apart, so a difference in y comes
  // from interpolation alone.
  RigidBody& plain = scene.Box("Plain", {0.0f, 10.0f, 0.0f});
  RigidBody& smooth = scene.Box("Smooth", {5.0f, 10.0f, 0.0f});
  smooth.interpolate = true;
  scene.RunSteps(2);
  int plain_still = 0;
  int smooth_still = 0;
  float plain_y = plain.GetTransform().WorldPosition().y;
  float smooth_y = smooth.GetTransform().WorldPosition().y;
  for (int i = 0; i < 60; ++i) {
    scene.RunSteps(1);
    const float p = plain.GetTransform().WorldPosition().y;
    const float s = smooth.GetTransform().WorldPosition().y;
    // The plain body stands still in exactly those frames that ran no step, so this counts them.
    plain_still += p == plain_y ? 1 : 0;
    smooth_still += s == smooth_y ? 1 : 0;
    EXPECT_LE(s, smooth_y);
    // Shown up to one step behind the simulation.
    EXPECT_GE(s, p - 1e-4f);
    // The smooth body may lag by no more than the fall of one step: at 10 m/s that is 0.2 m. The
    // velocity is negated because falling is negative y.
    EXPECT_LT(s - p, 0.02f * (-plain.LinearVelocity().y) + 1e-3f);
    plain_y = p;
    smooth_y = s;
  }
  // Sixty frames hold about ten without a step; nine allows for where the count begins.
  EXPECT_GE(plain_still, 9);
  EXPECT_EQ(smooth_still, 0);
}

TEST_F(RigidBodyTest, BadInputIsLoggedAndReplaced) {
  LogCapture log;
  // Two faults at once: a width of zero and a mass of -2. Each must be logged and replaced on its
  // own.
  RigidBody& body = scene.Box("Flat", {0.0f, 3.0f, 0.0f}, {0.0f, 1.0f, 1.0f}, -2.0f);
  EXPECT_EQ(body.Mass(), 1.0f);
  EXPECT_TRUE(log.Contains("mass -2"));
  EXPECT_TRUE(log.Contains("using a 1 m cube"));
  GameObject& terrain = scene.engine.CreateObject("Terrain");
  // A 2x2 grid needs four heights and gets three.
  terrain.AddComponent<HeightfieldCollider>().SetHeights({1.0f, 2.0f, 3.0f}, 2, 2, 1.0f);
  EXPECT_TRUE(log.Contains("using a flat 2x2 grid"));
  scene.RunSteps(5);
  // The replaced values must still make a working body, so it has to fall.
  EXPECT_LT(body.GetTransform().WorldPosition().y, 3.0f);
}

}  // namespace
}  // namespace fm
