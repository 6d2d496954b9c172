#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Moves its object in the per-frame hook, as a rigid body or a script would before the camera.
class FrameMover final : public Component {
 public:
  glm::vec3 step{0.0f};
  float turn_degrees = 0.0f;

 protected:
  void OnFrame() override {
    Transform& t = GetTransform();
    t.SetWorldPosition(t.WorldPosition() + step);
    t.SetWorldRotation(Yaw(turn_degrees) * t.WorldRotation());
  }
};

class VehicleCameraTest : public ::testing::Test {
 protected:
  GameHarness harness;

  VehicleCameraTest() {
    harness.AddPhysics();
    VehicleSceneManager::Clear();
  }
  ~VehicleCameraTest() override { VehicleSceneManager::Clear(); }

  Engine& GetEngine() { return harness.GetEngine(); }

  // A box tractor on a kinematic body with a rear linkage sticking out behind, across the chase
  // camera's ray: its own colliders must not pull the view in.
  GameObject& MakeTractor(glm::vec3 position, float yaw_degrees = 0.0f, bool with_points = true) {
    GameObject& tractor = GetEngine().CreateObject("Tractor");
    tractor.GetTransform().SetLocalPosition(position);
    tractor.GetTransform().SetLocalRotation(Yaw(yaw_degrees));
    GetEngine().BeginCreationBatch();
    auto& box = tractor.AddComponent<BoxCollider>();
    box.size = {2.4f, 2.6f, 4.0f};
    box.center = {0.0f, 1.3f, 0.0f};
    GameObject& linkage = tractor.CreateChild("RearLinkage");
    linkage.GetTransform().SetLocalPosition({0.0f, 1.5f, -2.6f});
    linkage.AddComponent<BoxCollider>().size = {2.0f, 0.8f, 1.2f};
    tractor.AddComponent<RigidBody>().SetKinematic(true);
    GetEngine().EndCreationBatch();
    if (with_points) {
      GameObject& cab = tractor.CreateChild("Cab");
      cab.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      cab.CreateChild("CockpitCameraPoint").GetTransform().SetLocalPosition({-0.3f, 1.2f, 0.4f});
      GameObject& wheel = tractor.CreateChild("WheelCameraPosition");
      wheel.GetTransform().SetLocalPosition({1.6f, 0.6f, 1.2f});
      wheel.GetTransform().SetLocalRotation(Yaw(-30.0f) * glm::angleAxis(glm::radians(10.0f), kRight));
    }
    return tractor;
  }

  VehicleCamera& MakeCamera(const std::string& name = "CameraRig") {
    GameObject& rig = GetEngine().CreateObject(name);
    rig.CreateChild("View").AddComponent<Camera>();
    return rig.AddComponent<VehicleCamera>();
  }

  GameObject& StaticBox(const std::string& name, glm::vec3 position, glm::vec3 size, glm::quat rotation = {1, 0, 0, 0},
                        int layer = 0) {
    GameObject& object = GetEngine().CreateObject(name);
    object.SetLayer(layer);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalRotation(rotation);
    object.AddComponent<BoxCollider>().size = size;
    return object;
  }

  static glm::vec3 ViewPosition(VehicleCamera& camera) { return camera.ViewCamera()->GetTransform().WorldPosition(); }
  static glm::vec3 ViewForward(VehicleCamera& camera) { return camera.ViewCamera()->GetTransform().Forward(); }

  // Chase distance and height as measured from the target.
  static void ExpectChaseSpot(VehicleCamera& camera, const GameObject& target, float tolerance = 1e-3f) {
    const glm::vec3 origin = target.GetTransform().WorldPosition();
    const glm::vec3 forward = target.GetTransform().Forward();
    const glm::vec3 behind = -glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
    ExpectNear(ViewPosition(camera), origin + behind * camera.chase_distance + kUp * camera.chase_height, tolerance);
  }
};

TEST_F(VehicleCameraTest, ChaseSitsBehindAndAboveFromTheFirstFrameAndLooksAtTheTarget) {
  GameObject& tractor = MakeTractor({40.0f, 0.0f, -25.0f}, 90.0f);
  VehicleCamera& camera = MakeCamera();
  camera.chase_distance = 7.0f;
  camera.chase_height = 2.5f;

  camera.SetTarget(&tractor);
  // No swoop from the origin: in place as soon as the target is set, and still after a frame.
  ExpectChaseSpot(camera, tractor);
  harness.RunFrames(1);
  ExpectChaseSpot(camera, tractor);
  ExpectNear(ViewPosition(camera), {33.0f, 2.5f, -25.0f});
  const glm::vec3 to_look = glm::normalize(glm::vec3(40.0f, camera.look_height, -25.0f) - ViewPosition(camera));
  ExpectNear(ViewForward(camera), to_look);
  EXPECT_GT(camera.ViewCamera()->GetTransform().Up().y, 0.9f);
  EXPECT_NEAR(camera.ViewCamera()->GetTransform().Right().y, 0.0f, 1e-4f);  // no roll
}

TEST_F(VehicleCameraTest, ChaseFollowsATurnSmoothlyAndSettlesBehindTheNewHeading) {
  GameObject& tractor = MakeTractor({0.0f, 0.0f, 0.0f});
  VehicleCamera& camera = MakeCamera();
  camera.SetTarget(&tractor);
  harness.RunFrames(1);

  tractor.GetTransform().SetLocalRotation(Yaw(90.0f));
  harness.RunFrames(1);
  // Part of the way round, never past it, and always at the chase distance.
  const glm::vec3 first = ViewPosition(camera);
  EXPECT_LT(first.x, 0.0f);
  EXPECT_GT(first.x, -3.0f);
  EXPECT_NEAR(glm::length(glm::vec2(first.x, first.z)), camera.chase_distance, 1e-3f);
  float previous_x = first.x;
  for (int i = 0; i < 20; ++i) {
    harness.RunFrames(1);
    EXPECT_LE(ViewPosition(camera).x, previous_x + 1e-5f);
    previous_x = ViewPosition(camera).x;
  }
  harness.RunSeconds(4.0);
  ExpectChaseSpot(camera, tractor, 1e-2f);

  // Driving on: the view keeps its distance rather than trailing further behind.
  tractor.AddComponent<FrameMover>().step = {0.2f, 0.0f, 0.0f};
  harness.RunSeconds(2.0);
  ExpectChaseSpot(camera, tractor, 1e-2f);
}

TEST_F(VehicleCameraTest, ObstaclesBetweenTargetAndViewPullTheViewInFrontOfThemOnlyWhenTheyCount) {
  constexpr int kScenery = 3;
  struct Case {
    const char* what;
    bool moving_body;
    int layer;
    bool moving_bodies_block;
    bool pulled;
  };
  const Case cases[] = {
      {"a wall", false, 0, false, true},
      {"a wall on a layer the camera ignores", false, kScenery, false, false},
      {"a trailer", true, 0, false, false},
      {"a trailer when moving bodies block", true, 0, true, true},
  };
  StaticBox("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& tractor = MakeTractor({0.0f, 0.0f, 0.0f});
    GameObject* obstacle = nullptr;
    if (c.moving_body) {
      obstacle = &GetEngine().CreateObject("Trailer");
      obstacle->GetTransform().SetLocalPosition({0.0f, 1.5f, -3.5f});
      GetEngine().BeginCreationBatch();
      obstacle->AddComponent<BoxCollider>().size = {2.4f, 3.0f, 1.0f};
      obstacle->AddComponent<RigidBody>().SetMass(800.0f);
      GetEngine().EndCreationBatch();
    } else {
      obstacle = &StaticBox("Wall", {0.0f, 3.0f, -3.5f}, {10.0f, 6.0f, 1.0f}, {1, 0, 0, 0}, c.layer);
    }
    VehicleCamera& camera = MakeCamera();
    camera.obstacle_layers = ~(1u << kScenery);
    camera.moving_bodies_block = c.moving_bodies_block;
    camera.SetTarget(&tractor);
    harness.RunFrames(2);

    const glm::vec3 view = ViewPosition(camera);
    if (c.pulled) {
      EXPECT_GT(view.z, -3.0f);  // the obstacle's near face
      EXPECT_LT(view.z, -2.0f);  // and not further in than the margin needs
      // Still on the line from above the tractor, so it keeps looking at it.
      EXPECT_NEAR(view.x, 0.0f, 1e-3f);
    } else {
      ExpectChaseSpot(camera, tractor);
    }
    GetEngine().DestroyImmediate(camera.Owner());
    GetEngine().DestroyImmediate(*obstacle);
    GetEngine().DestroyImmediate(tractor);
  }
}

TEST_F(VehicleCameraTest, OnASlopeTheViewStaysAboveTheGroundBehindTheTarget) {
  // The gentle slope leaves the ray clear but the view too near the ground; the steep one buries
  // the wanted spot, so the ray meets the slope first.
  for (const float degrees : {17.0f, 30.0f}) {
    SCOPED_TRACE(degrees);
    const float slope = glm::radians(degrees);
    const glm::quat tilt = glm::angleAxis(slope, kRight);  // rises towards -z
    const glm::vec3 normal = tilt * kUp;
    GameObject& hill = StaticBox("Hill", -0.5f * normal, {100.0f, 1.0f, 100.0f}, tilt);
    GameObject& tractor = MakeTractor({0.0f, 0.0f, 0.0f}, 0.0f, false);
    tractor.GetTransform().SetLocalRotation(tilt);  // facing downhill
    VehicleCamera& camera = MakeCamera();
    camera.SetTarget(&tractor);
    harness.RunFrames(2);

    const glm::vec3 view = ViewPosition(camera);
    const float ground = -std::tan(slope) * view.z;
    EXPECT_GE(view.y, ground + camera.ground_clearance - 1e-3f);
    EXPECT_LT(view.z, -1.0f);  // still behind the tractor
    GetEngine().DestroyImmediate(camera.Owner());
    GetEngine().DestroyImmediate(tractor);
    GetEngine().DestroyImmediate(hill);
  }
}

TEST_F(VehicleCameraTest, WheelModeFollowsItsPointExactlyWithThePoseOfTheSameFrame) {
  GameObject& tractor = MakeTractor({5.0f, 0.0f, 5.0f}, 20.0f);
  VehicleCamera& camera = MakeCamera();
  camera.mode = VehicleCameraMode::Wheel;
  camera.SetTarget(&tractor);
  // Made after the camera, so it moves the tractor after any per-frame hook of the camera.
  FrameMover& mover = tractor.AddComponent<FrameMover>();
  mover.step = {0.3f, 0.01f, -0.2f};
  mover.turn_degrees = 3.0f;

  const Transform& point = tractor.FindChild("WheelCameraPosition")->GetTransform();
  for (int i = 0; i < 30; ++i) {
    harness.RunFrames(1);
    ExpectNear(ViewPosition(camera), point.WorldPosition());
    ExpectNear(ViewForward(camera), point.Forward());
    ExpectNear(camera.ViewCamera()->GetTransform().Up(), point.Up());
  }

  // A point set on the camera wins over the one found by name (the fixed views of a game).
  GameObject& top = tractor.CreateChild("TopView");
  top.GetTransform().SetLocalPosition({0.0f, 8.0f, -2.0f});
  camera.wheel_point = &top;
  harness.RunFrames(1);
  ExpectNear(ViewPosition(camera), top.GetTransform().WorldPosition());
}

TEST_F(VehicleCameraTest, ModeChangesLandAtTheNewViewInTheSameFrame) {
  GameObject& tractor = MakeTractor({0.0f, 0.0f, 0.0f});
  VehicleCamera& camera = MakeCamera();
  camera.SetTarget(&tractor);
  harness.RunFrames(1);

  camera.mode = VehicleCameraMode::Cockpit;
  harness.RunFrames(1);
  const Transform& cockpit = tractor.FindChild("Cab/CockpitCameraPoint")->GetTransform();
  ExpectNear(ViewPosition(camera), cockpit.WorldPosition());
  ExpectNear(ViewForward(camera), tractor.GetTransform().Forward());

  // Turned while in the cab: back in chase mode the view is behind the new heading at once,
  // not swinging round from where the chase view was left.
  tractor.GetTransform().SetLocalRotation(Yaw(-120.0f));
  harness.RunFrames(1);
  camera.mode = VehicleCameraMode::Chase;
  harness.RunFrames(1);
  ExpectChaseSpot(camera, tractor);

  camera.mode = VehicleCameraMode::Wheel;
  harness.RunFrames(1);
  ExpectNear(ViewPosition(camera), tractor.FindChild("WheelCameraPosition")->GetTransform().WorldPosition());
}

TEST_F(VehicleCameraTest, AMissingViewPointIsLoggedOnceAndTheViewSitsOnTheTarget) {
  LogCapture log;
  GameObject& tractor = MakeTractor({1.0f, 0.0f, 2.0f}, 0.0f, false);
  VehicleCamera& camera = MakeCamera();
  camera.mode = VehicleCameraMode::Cockpit;
  camera.SetTarget(&tractor);
  harness.RunFrames(5);
  int lines = 0;
  for (const std::string& line : log.Lines()) lines += line.find("CockpitCameraPoint") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1);
  ExpectNear(ViewPosition(camera), glm::vec3(1.0f, camera.look_height, 2.0f));

  // A target that goes away leaves the view where it was.
  const glm::vec3 before = ViewPosition(camera);
  GetEngine().Destroy(tractor);
  harness.RunFrames(2);
  EXPECT_EQ(camera.Target(), nullptr);
  ExpectNear(ViewPosition(camera), before);
}

TEST_F(VehicleCameraTest, TheFirstEnabledCameraBecomesThePlayerCameraUntilItIsDisabled) {
  VehicleCamera& first = MakeCamera("First");
  VehicleCamera& second = MakeCamera("Second");
  EXPECT_EQ(VehicleSceneManager::ActivePlayerCamera(), &first);

  first.SetEnabled(false);
  EXPECT_EQ(VehicleSceneManager::ActivePlayerCamera(), nullptr);
  second.SetEnabled(false);
  second.SetEnabled(true);
  EXPECT_EQ(VehicleSceneManager::ActivePlayerCamera(), &second);
  first.SetEnabled(true);  // one is set already: it stays
  EXPECT_EQ(VehicleSceneManager::ActivePlayerCamera(), &second);

  GetEngine().DestroyImmediate(second.Owner());
  EXPECT_EQ(VehicleSceneManager::ActivePlayerCamera(), nullptr);
}

TEST_F(VehicleCameraTest, ClipSettersReachTheViewCameraAndRefusePlanesWithoutDepth) {
  VehicleCamera& camera = MakeCamera();
  Camera& view = *camera.ViewCamera();
  camera.SetNearClip(0.1f);
  camera.SetFarClip(400.0f);
  EXPECT_FLOAT_EQ(view.near_clip, 0.1f);
  EXPECT_FLOAT_EQ(view.far_clip, 400.0f);

  LogCapture log;
  camera.SetNearClip(0.0f);
  camera.SetNearClip(500.0f);
  camera.SetFarClip(0.05f);
  camera.SetFarClip(std::nanf(""));
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_FLOAT_EQ(view.near_clip, 0.1f);
  EXPECT_FLOAT_EQ(view.far_clip, 400.0f);

  GameObject& bare = GetEngine().CreateObject("BareRig");
  bare.AddComponent<VehicleCamera>().SetFarClip(600.0f);  // no view camera: logged, no crash
  EXPECT_TRUE(log.Contains("no view camera"));
}

}  // namespace
}  // namespace fm
