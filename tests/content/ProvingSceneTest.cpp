/*
 * Drives the proving scene's tractor without a window and checks coupling, towing, parking on a
 * slope, keyboard control and repeatability. Every test builds its own ProvingField, which loads
 * the scene, looks up the vehicles and camera, and lets the test write pedal values while the
 * harness advances the frames. The order matters: the engine needs its start time first, then the
 * tractor backs up until AttachedTrailer() is non-null, and towing can begin only once the freeze
 * after coupling has run out.
 */
#include "content/scenes/ProvingScene.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/scenes/ProvingGround.h"
#include "content/vehicles/VehicleGeometry.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "game/drive/TruckPlayer.h"
#include "platform/core/Layers.h"
#include "platform/input/InputModule.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// The test field loaded headless, with the tractor driven by setting its pedals directly.
class ProvingField {
 public:
  // Content has to be registered before the scene is loaded by name, and two frames run before the
  // lookups. A lookup that finds nothing leaves a null pointer here, which the first test asserts
  // against.
  ProvingField() {
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    game.LoadScene(kProvingSceneName);
    game.RunFrames(2);
    Engine& engine = game.GetEngine();
    tractor = engine.FindFirstOfType<VehicleController>();
    trailer = engine.FindFirstOfType<TrailerScriptUpdated>();
    truck = engine.FindFirstOfType<TruckPlayer>();
    camera = engine.FindFirstOfType<VehicleCamera>();
  }

  // Turns off can_control so the values written here stand in for the player's input, and nothing
  // in this class turns it on again. An omitted steer or hand brake goes back to zero, so
  // Pedals(0.8f, 0.0f) also straightens the wheels and releases the hand brake.
  void Pedals(float gas, float brake, float steer = 0.0f, float hand_brake = 0.0f) {
    tractor->can_control = false;
    tractor->throttle_input = gas;
    tractor->brake_input = brake;
    tractor->steer_input = steer;
    tractor->hand_brake_input = hand_brake;
  }

  /// Runs until `done` or `seconds` have passed; true when done.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    // Time is counted at 1/60 s a frame, so a limit of 10 seconds allows about 600 frames. The
    // condition is asked before each frame, so one that already holds costs no frame.
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
      if (done()) return true;
      game.RunFrames(1);
    }
    // The last frame may be the one that meets the condition, so it is asked once more.
    return done();
  }

  /// Reverses onto the hitch and waits out the coupling freeze.
  bool Couple() {
    game.RunSeconds(2.5);  // the engine's start
    // Brake without gas backs the standing tractor up towards the trailer.
    Pedals(0.0f, 0.4f);
    const bool coupled = RunUntil([&] { return tractor->AttachedTrailer() != nullptr; }, 10.0);
    Pedals(0.0f, 0.0f);
    // Outlasts the half-second freeze, so the caller's next pedals act on a tractor that is free
    // to move.
    game.RunSeconds(0.6);
    return coupled;
  }

  // Picks bodies by their owner's tag, which leaves out the tractor and the trailer. The scene
  // keeps ownership of what is returned.
  std::vector<RigidBody*> Loads() const {
    std::vector<RigidBody*> loads;
    for (RigidBody* body : game_engine().FindAllOfType<RigidBody>()) {
      if (body->Owner().CompareTag("Cargo")) loads.push_back(body);
    }
    return loads;
  }

  /// Where the tractor's hitch and the trailer's drawbar eye are now.
  float HitchGap() const {
    // The joint's anchor is in the trailer's space and the hitch in the tractor's, so both are
    // taken to world space before the distance is measured.
    const glm::vec3 eye = trailer->GetTransform().TransformPoint(trailer->Joint()->anchor);
    const glm::vec3 hitch = tractor->GetTransform().TransformPoint(
        TractorLayout::For(content_tractor()).hitch);
    return glm::length(eye - hitch);
  }

  // Lets const helpers such as Loads() reach the engine. The cast is well defined as long as no
  // ProvingField is itself declared const.
  Engine& game_engine() const { return const_cast<GameHarness&>(game).GetEngine(); }
  static TractorFigures content_tractor() {
    return VehicleFigures::Load(GameContent::DefaultFolder()).tractors.front();
  }

  // The pointers below refer to objects in this harness's loaded scene, so they must not be used
  // after another scene is loaded.
  GameHarness game;
  VehicleController* tractor = nullptr;
  TrailerScriptUpdated* trailer = nullptr;
  TruckPlayer* truck = nullptr;
  VehicleCamera* camera = nullptr;
};

TEST(ProvingSceneTest, ReversingOntoTheHitchCouplesFreezesHalfASecondAndThenTows) {
  ProvingField field;
  ASSERT_TRUE(field.tractor && field.trailer && field.truck && field.camera);
  RigidBody& trailer_body = *field.trailer->Owner().GetComponent<RigidBody>();
  EXPECT_TRUE(trailer_body.IsKinematic());
  EXPECT_TRUE(field.game.Find("PointerArrowAndLines")->ActiveSelf());
  EXPECT_EQ(field.trailer->Joint()->motions[4].motion, JointMotion::Free);
  EXPECT_FLOAT_EQ(field.camera->chase_distance, field.truck->CamDistance);

  // The steps of Couple() are written out here because that helper would wait out the very freeze
  // that is checked next.
  field.game.RunSeconds(2.5);
  field.Pedals(0.0f, 0.4f);
  ASSERT_TRUE(field.RunUntil([&] { return field.tractor->AttachedTrailer() != nullptr; }, 10.0));
  field.Pedals(0.0f, 0.0f);
  // Frozen: the vehicle is held, the camera still as before coupling.
  EXPECT_TRUE(field.tractor->Rigid().IsKinematic());
  // The two bodies swap roles on coupling: the trailer turns dynamic at once, while the tractor is
  // kinematic until the freeze ends.
  EXPECT_FALSE(trailer_body.IsKinematic());
  EXPECT_EQ(field.trailer->Owner().Parent(), &field.tractor->Owner());
  EXPECT_EQ(field.trailer->Owner().Layer(), Layers::NameToLayer("Vehicles"));
  EXPECT_EQ(field.game.Find("HitchMarker"), nullptr);
  EXPECT_EQ(field.game.Find("Anchor"), nullptr);
  EXPECT_FALSE(field.trailer->Owner().FindChild("PointerArrowAndLines")->ActiveSelf());
  const glm::vec3 held = field.tractor->GetTransform().WorldPosition();
  // Together with the 0.2 s below this brackets the half second: still held at 0.4 s, free by 0.6
  // s.
  field.game.RunSeconds(0.4);
  EXPECT_LT(glm::length(field.tractor->GetTransform().WorldPosition() - held), 1e-4f);
  EXPECT_FLOAT_EQ(field.camera->chase_distance, field.truck->CamDistance);
  field.game.RunSeconds(0.2);
  EXPECT_FALSE(field.tractor->Rigid().IsKinematic());
  EXPECT_TRUE(field.trailer->IsTrailerAttached());
  EXPECT_FLOAT_EQ(field.camera->chase_distance, field.truck->_TrailerCameraConfigure[0].TrolleyCamDistance);
  EXPECT_EQ(field.trailer->Joint()->motions[4].motion, JointMotion::Limited);

  // Towed on the flat and round a bend, the hitch holds and the loads ride along.
  const glm::vec3 start = field.trailer->GetTransform().WorldPosition();
  field.Pedals(0.8f, 0.0f);
  field.game.RunSeconds(5.0);
  field.Pedals(0.6f, 0.0f, 0.5f);
  field.game.RunSeconds(3.0);
  EXPECT_GT(glm::length(field.trailer->GetTransform().WorldPosition() - start), 25.0f);
  EXPECT_LT(field.HitchGap(), 0.05f);
  for (RigidBody* load : field.Loads()) {
    // Measured in the trailer's own space, so the height and side limits hold whichever way the
    // trailer faces after the bend.
    const glm::vec3 on_bed = field.trailer->GetTransform().InverseTransformPoint(load->GetTransform().WorldPosition());
    EXPECT_GT(on_bed.y, 1.0f) << load->Owner().Name();
    EXPECT_LT(std::abs(on_bed.x), 1.1f) << load->Owner().Name();
  }
}

TEST(ProvingSceneTest, TrailerWheelsTakeTheThrottleOnlyOnceCoupledAndAPauseHoldsTheFreeze) {
  ProvingField field;
  field.game.RunSeconds(2.5);
  field.Pedals(1.0f, 0.0f);
  field.game.RunSeconds(0.2);
  for (const auto& wheel : field.trailer->trailerWheels) EXPECT_EQ(wheel.wheelCollider->motor_torque, 0.0f);
  // Full brake takes off the speed gained by the short burst of throttle before the tractor backs
  // up.
  field.Pedals(0.0f, 1.0f);
  field.game.RunSeconds(1.0);
  field.Pedals(0.0f, 0.4f);
  ASSERT_TRUE(field.RunUntil([&] { return field.tractor->AttachedTrailer() != nullptr; }, 10.0));
  field.Pedals(0.0f, 0.0f);
  Time& time = field.game.GetEngine().GetTime();
  // At scale zero the harness still runs frames but game time stands still. Two seconds is four
  // times the freeze, so a freeze counted in real time would have ended.
  time.SetScale(0.0f);
  field.game.RunSeconds(2.0);
  EXPECT_TRUE(field.tractor->Rigid().IsKinematic()) << "paused, the half second does not pass";
  time.SetScale(1.0f);
  field.game.RunSeconds(0.6);
  EXPECT_FALSE(field.tractor->Rigid().IsKinematic());
  field.Pedals(0.7f, 0.0f);
  field.game.RunSeconds(0.1);
  for (const auto& wheel : field.trailer->trailerWheels) EXPECT_FLOAT_EQ(wheel.wheelCollider->motor_torque, 0.7f);
}

TEST(ProvingSceneTest, ClimbsTheRampWithTheLoadedTrailerAndStaysPutThereForAMinuteOnTheHandBrake) {
  ProvingField field;
  ASSERT_TRUE(field.Couple());
  field.Pedals(1.0f, 0.0f);
  const float middle = ProvingGround::RampMiddle().z;
  ASSERT_TRUE(field.RunUntil([&] { return field.tractor->GetTransform().WorldPosition().z > middle; }, 30.0));
  EXPECT_GT(field.tractor->Speed(), 8.0f) << "it should pull the load up a 10-degree ramp";
  // Both brakes stop the climb, then the hand brake holds alone. The four seconds after that let
  // the bodies settle before their poses are recorded.
  field.Pedals(0.0f, 1.0f, 0.0f, 1.0f);
  field.game.RunSeconds(0.5);
  field.Pedals(0.0f, 0.0f, 0.0f, 1.0f);
  field.game.RunSeconds(4.0);

  struct Held {
    Transform* transform;
    glm::vec3 position;
    glm::quat rotation;
  };
  std::vector<Held> held;
  for (RigidBody* body : field.game.GetEngine().FindAllOfType<RigidBody>()) {
    Transform& t = body->GetTransform();
    held.push_back({&t, t.WorldPosition(), t.WorldRotation()});
  }
  // Guards the loop below, which would pass without checking anything if no bodies were found.
  ASSERT_GE(held.size(), 5u);
  field.game.RunSeconds(60.0);
  for (const Held& h : held) {
    SCOPED_TRACE(h.transform->Owner().Name());
    EXPECT_LT(glm::length(h.transform->WorldPosition() - h.position), 0.005f);
    // The absolute value is needed because q and -q are the same rotation. The dot product is the
    // cosine of half the angle between them, so 0.99999 allows a turn of about half a degree.
    EXPECT_GT(std::abs(glm::dot(h.transform->WorldRotation(), h.rotation)), 0.99999f);
  }
  // Asleep or not, it pulls away when asked, and the load comes along.
  const glm::vec3 parked = field.tractor->GetTransform().WorldPosition();
  field.Pedals(1.0f, 0.0f);
  field.game.RunSeconds(4.0);
  EXPECT_GT(glm::length(field.tractor->GetTransform().WorldPosition() - parked), 3.0f);
  for (RigidBody* load : field.Loads()) {
    const glm::vec3 on_bed = field.trailer->GetTransform().InverseTransformPoint(load->GetTransform().WorldPosition());
    EXPECT_GT(on_bed.y, 1.0f) << load->Owner().Name();
  }
}

TEST(ProvingSceneTest, TheKeyboardDrivesTheTractorAndItsOwnKeysWork) {
  ProvingField field;
  field.game.RunSeconds(2.5);
  ASSERT_TRUE(field.tractor->EngineRunning());
  const float z = field.tractor->GetTransform().WorldPosition().z;
  // Pedals() is not used in this test, since it would take control away from the keyboard. An
  // injected key stays down until it is injected as up.
  field.game.Input().InjectKey("W", true);
  field.game.RunSeconds(3.0);
  field.game.Input().InjectKey("W", false);
  EXPECT_GT(field.tractor->GetTransform().WorldPosition().z - z, 5.0f);
  field.game.Input().InjectKey("I", true);
  field.game.RunFrames(1);
  field.game.Input().InjectKey("I", false);
  field.game.RunFrames(1);
  EXPECT_FALSE(field.tractor->EngineRunning());
  field.game.Input().InjectKey("C", true);
  field.game.RunFrames(1);
  EXPECT_EQ(field.camera->mode, VehicleCameraMode::Cockpit);
}

/// Every body's pose, as raw bytes folded together.
std::uint64_t PoseHash(Engine& engine) {
  // Each body adds seven floats, or 28 bytes, and the multiplication after each xor makes the
  // result depend on their order, the order of the bodies included. Overflow is intended, as
  // unsigned arithmetic wraps. Raw bytes make the comparison exact: even 0.0 and -0.0 count as
  // different.
  std::uint64_t hash = 1469598103934665603ull;
  for (RigidBody* body : engine.FindAllOfType<RigidBody>()) {
    const glm::vec3 p = body->GetTransform().WorldPosition();
    const glm::quat q = body->GetTransform().WorldRotation();
    const float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
    unsigned char bytes[sizeof values];
    std::memcpy(bytes, values, sizeof values);
    for (unsigned char b : bytes) hash = (hash ^ b) * 1099511628211ull;
  }
  return hash;
}

TEST(ProvingSceneTest, TheSameDriveFromTheSameStartEndsInTheSamePoses) {
  auto drive = [] {
    // Made anew on each call and destroyed before the next, so the second drive starts from a
    // freshly loaded scene.
    ProvingField field;
    EXPECT_TRUE(field.Couple());
    field.Pedals(0.9f, 0.0f, 0.4f);
    field.game.RunSeconds(6.0);
    field.Pedals(0.0f, 1.0f, -0.3f);
    field.game.RunSeconds(2.0);
    return PoseHash(field.game.GetEngine());
  };
  const std::uint64_t first = drive();
  // Compares two runs in one process rather than a stored hash, so a change in the physics does
  // not break this test as long as it stays repeatable.
  EXPECT_EQ(drive(), first);
}

}  // namespace
}  // namespace fm
