/*
 * Runs the trailer script on a hand-built trailer without gravity and checks its start-up, its
 * anti-roll forces, the placing of wheel models and its reaction to a missing model. TestTrailer
 * assembles the body, joint, wheels and script, while WeightlessField owns the game and can put
 * ground under single wheels. The tests share one order of calls: build the trailer, run a frame
 * so that start-up freezes it, release it if it has to move, then run further frames before
 * reading results.
 */
#include "game/drive/TrailerScriptUpdated.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// A wheel's mount sits at 10 + 0.6 = 10.6 in the world. At full droop the suspension adds 0.2 and
// the radius 0.4, so the lowest point of the wheel is at 10.0.
constexpr float kRadius = 0.4f;
constexpr float kSuspension = 0.2f;
constexpr float kMountHeight = 0.6f;
constexpr float kTrailerY = 10.0f;

/// A bare trailer: one body, a joint, wheel colliders at the given x and optionally their models.
struct TestTrailer {
  TestTrailer(GameHarness& game, std::initializer_list<float> wheel_x, bool models = true,
              RigidBody* connected = nullptr) {
    Engine& engine = game.GetEngine();
    GameObject& root = engine.CreateObject("Wagon");
    root.GetTransform().SetLocalPosition({0.0f, kTrailerY, 0.0f});
    // The wheel list is filled after the script has been added, so the whole assembly sits inside
    // one creation batch.
    engine.BeginCreationBatch();
    body = &root.AddComponent<RigidBody>();
    body->SetMass(100000.0f);
    GameObject& bed = root.CreateChild("Bed");
    bed.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    bed.AddComponent<BoxCollider>().size = {2.4f, 0.2f, 3.0f};
    joint = &root.AddComponent<ConfigurableJoint>();
    // Index 4 is the axis that the start-up test reads back as angularMotionY, and index 0 is
    // motionX, which is left at its default and read back as Locked.
    joint->motions[4] = {JointMotion::Limited, -60.0f, 60.0f};
    joint->connected_body = connected;
    script = &root.AddComponent<TrailerScriptUpdated>();
    int i = 0;
    for (float x : wheel_x) {
      GameObject& holder = root.CreateChild("Wheel" + std::to_string(++i));
      holder.GetTransform().SetLocalPosition({x, kMountHeight, 0.0f});
      auto& wheel = holder.AddComponent<WheelCollider>();
      wheel.radius = kRadius;
      wheel.suspension_distance = kSuspension;
      // Passing models = false leaves the wheel entry with a null model, which is the input of the
      // missing-model test.
      GameObject* model = models ? &root.CreateChild("Model" + std::to_string(i)) : nullptr;
      script->trailerWheels.push_back({&wheel, model});
      wheels.push_back(&wheel);
    }
    engine.EndCreationBatch();
  }

  RigidBody* body = nullptr;
  ConfigurableJoint* joint = nullptr;
  TrailerScriptUpdated* script = nullptr;
  std::vector<WheelCollider*> wheels;
};

/// A headless game with physics and no gravity, so forces and poses stay exactly as set.
struct WeightlessField {
  explicit WeightlessField(double frame_seconds = 1.0 / 50.0) : game(frame_seconds) {
    game.AddPresentation();
    game.AddPhysics();
    PhysicsWorld::CurrentOrNull()->SetGravity(glm::vec3(0.0f));
  }

  /// A static block whose top is `travel` of the suspension below a wheel's mount at `x`.
  void BlockUnder(float x, float travel) {
    GameObject& block = game.GetEngine().CreateObject("Block");
    // For a travel of 0.5 the top is 10.6 - (0.4 + 0.1) = 10.1. The block is 1 high, so its centre
    // goes 0.5 lower, to 9.6.
    const float top = kTrailerY + kMountHeight - (kRadius + travel * kSuspension);
    block.GetTransform().SetLocalPosition({x, top - 0.5f, 0.0f});
    // Blocks at x = -1 and x = 1 are 0.8 wide and leave a gap of 1.2 between them, so each one
    // carries a single wheel.
    block.AddComponent<BoxCollider>().size = {0.8f, 1.0f, 0.8f};
  }

  /// Lets the trailer move (start-up froze it) and gives it a speed so it is not at rest.
  static void Release(TestTrailer& trailer, const glm::vec3& velocity = glm::vec3(0.0f)) {
    trailer.body->SetKinematic(false);
    trailer.body->SetLinearVelocity(velocity);
  }

  GameHarness game;
};

class TrailerScriptTest : public ::testing::Test {
 protected:
  WeightlessField field;
  // This reference binds to a member of field, so field has to be declared first.
  GameHarness& game = field.game;
};

TEST_F(TrailerScriptTest, StartUpFreezesTheTrailerSortsItsWheelsAndFreesAnUnconnectedJoint) {
  TestTrailer trailer(game, {-1.0f, 0.0f, 1.0f});
  game.RunFrames(1);
  EXPECT_TRUE(trailer.body->IsKinematic());
  EXPECT_TRUE(trailer.body->interpolate);
  EXPECT_TRUE(trailer.joint->configured_in_world_space);
  // A wheel at x = 0 counts as a right wheel.
  EXPECT_EQ(trailer.script->LeftWheelColliders(), std::vector<WheelCollider*>{trailer.wheels[0]});
  EXPECT_EQ(trailer.script->RightWheelColliders(), (std::vector<WheelCollider*>{trailer.wheels[1], trailer.wheels[2]}));
  for (const JointAxis& axis : trailer.joint->motions) EXPECT_EQ(axis.motion, JointMotion::Free);
  // The authored motions are kept for coupling.
  EXPECT_EQ(trailer.script->jointRestrictions.motionX, JointMotion::Locked);
  EXPECT_EQ(trailer.script->jointRestrictions.angularMotionY, JointMotion::Limited);
  EXPECT_EQ(trailer.script->CarController(), nullptr);
}

// Start-up frees the joint's axes only when nothing is connected, so here the authored motions
// survive. Attachment is read from the joint in a later step, while the car controller stays null
// because no coupling took place; the two must not be taken for the same state.
TEST_F(TrailerScriptTest, AJointConnectedAtStartKeepsItsAuthoredMotionsAndStaysUncoupledInLogic) {
  GameObject& post = game.GetEngine().CreateObject("Post");
  post.GetTransform().SetLocalPosition({0.0f, kTrailerY, 5.0f});
  game.GetEngine().BeginCreationBatch();
  post.AddComponent<BoxCollider>();
  RigidBody& post_body = post.AddComponent<RigidBody>();
  game.GetEngine().EndCreationBatch();
  TestTrailer trailer(game, {-1.0f, 1.0f}, true, &post_body);
  game.RunFrames(2);
  EXPECT_EQ(trailer.joint->motions[0].motion, JointMotion::Locked);
  EXPECT_EQ(trailer.joint->motions[4].motion, JointMotion::Limited);
  EXPECT_EQ(trailer.script->CarController(), nullptr);
  EXPECT_TRUE(trailer.script->IsTrailerAttached()) << "the joint is connected, so the step reads it as attached";
}

TEST(TrailerAntiRollTest, PushesEachGroundedWheelTwiceAStepByTheTravelDifference) {
  struct Case {
    const char* name;
    float left_travel;   // < 0: no ground under the wheel
    float right_travel;
    float force_y;       // in units of antiRoll
    float torque_z;
  };
  // An airborne wheel counts as travel 1. With only the left wheel grounded at 0.5 the difference
  // is 0.5, applied twice, so 1 antiRoll pushes up at x = -1 and the torque is -1 * 1 = -1. With
  // travels of 0.25 and 0.75 the left wheel gets +1 and the right one -1: the forces cancel, but
  // both turn the body the same way and the torques add up to -2.
  const Case cases[] = {
      {"both airborne", -1.0f, -1.0f, 0.0f, 0.0f},
      {"only left grounded", 0.5f, -1.0f, 1.0f, -1.0f},
      {"only right grounded", -1.0f, 0.5f, 1.0f, 1.0f},
      {"level", 0.5f, 0.5f, 0.0f, 0.0f},
      {"left compressed more", 0.25f, 0.75f, 0.0f, -2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WeightlessField field;
    if (c.left_travel >= 0.0f) field.BlockUnder(-1.0f, c.left_travel);
    if (c.right_travel >= 0.0f) field.BlockUnder(1.0f, c.right_travel);
    TestTrailer trailer(field.game, {-1.0f, 1.0f});
    trailer.script->COM = &trailer.body->Owner();
    field.game.RunFrames(1);
    WeightlessField::Release(trailer);
    // The first frame froze the trailer, so a second one after the release lets the wheels find
    // the ground before their contact state is read.
    field.game.RunFrames(1);
    EXPECT_EQ(trailer.wheels[0]->IsGrounded(), c.left_travel >= 0.0f);
    EXPECT_EQ(trailer.wheels[1]->IsGrounded(), c.right_travel >= 0.0f);
    // The step has already queued forces of its own, so the difference before and after isolates
    // what this one direct call adds.
    const glm::vec3 force_before = trailer.body->PendingForce();
    const glm::vec3 torque_before = trailer.body->PendingTorque();
    trailer.script->AntiRollBars();
    const float anti_roll = trailer.script->antiRoll;
    const glm::vec3 force = trailer.body->PendingForce() - force_before;
    const glm::vec3 torque = trailer.body->PendingTorque() - torque_before;
    // The tolerance scales with antiRoll, so retuning that value does not break the table.
    EXPECT_NEAR(force.y, c.force_y * anti_roll, 0.01f * anti_roll);
    EXPECT_NEAR(force.x, 0.0f, 1.0f);
    EXPECT_NEAR(torque.z, c.torque_z * anti_roll, 0.01f * anti_roll);
  }
}

class TrailerWheelAlignTest : public ::testing::TestWithParam<double> {};

TEST_P(TrailerWheelAlignTest, AnAirborneWheelsCompressionMovesTowardsTheSuspensionDistance) {
  const double frame = GetParam();
  WeightlessField field(frame);
  TestTrailer trailer(field.game, {-1.0f, 1.0f});
  field.game.RunFrames(1);
  WeightlessField::Release(trailer, {0.0f, 0.0f, 1.0f});
  field.game.RunFrames(1);
  ASSERT_FALSE(trailer.script->IsSleeping());
  // At 60 frames a second the share is 50/60 = 0.833 and the compression reaches 0.167. At 50 it
  // is exactly 1, and at 30 the raw 1.67 is capped to 1, so both give the full 0.2.
  const float share = std::min(1.0f, 50.0f * static_cast<float>(frame));
  const TrailerScriptUpdated::TrailerWheel& wheel = trailer.script->trailerWheels[0];
  EXPECT_NEAR(wheel.compression, kSuspension * share, 1e-4f);
  // The model hangs (compression - 1) suspension distances along the wheel's up axis.
  const Transform& collider = trailer.wheels[0]->GetTransform();
  // A compression of 0.167 gives (0.167 - 1) * 0.2 = -0.167, so the model hangs that far below the
  // collider.
  const glm::vec3 expected = collider.WorldPosition() + collider.Up() * ((wheel.compression - 1.0f) * kSuspension);
  EXPECT_LT(glm::length(wheel.wheelModel->GetTransform().WorldPosition() - expected), 1e-4f);
}

// The three rates lie on both sides of the cap and exactly on it.
INSTANTIATE_TEST_SUITE_P(FrameRates, TrailerWheelAlignTest, ::testing::Values(1.0 / 60.0, 1.0 / 50.0, 1.0 / 30.0));

// Both wheels lack a model and three frames run after the release, yet one message is expected:
// the first missing model switches the script off before it can report again.
TEST_F(TrailerScriptTest, AMissingWheelModelLogsOnceAndSwitchesTheScriptOff) {
  LogCapture log;
  TestTrailer trailer(game, {-1.0f, 1.0f}, false);
  game.RunFrames(1);
  WeightlessField::Release(trailer, {0.0f, 0.0f, 1.0f});
  game.RunFrames(3);
  int errors = 0;
  for (const std::string& line : log.Lines()) {
    // The comparison with npos gives true or false, which adds 1 or 0 to the count.
    errors += line.find("Wagon wheel of the Wagon is missing wheel model. This wheel is disabled") != std::string::npos;
  }
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(trailer.script->IsEnabled());
}

}  // namespace
}  // namespace fm
