#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/OrbitCameraScene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/RigidBody.h"

namespace fm {
namespace {

constexpr float kSlope = 0.3f;  // metres up per metre along +x

class OrbitCameraGroundTest : public ::testing::Test {
 protected:
  Engine& GetEngine() { return scene.harness.GetEngine(); }

  /// A heightfield 100 m square round the origin, rising along +x through height 0 at x = 0.
  void SlopedTerrain() {
    GameObject& terrain = GetEngine().CreateObject("Terrain");
    terrain.GetTransform().SetLocalPosition({-50.0f, 0.0f, -50.0f});
    constexpr int kSide = 101;
    std::vector<float> heights;
    for (int row = 0; row < kSide; ++row) {
      for (int column = 0; column < kSide; ++column) heights.push_back(kSlope * static_cast<float>(column - 50));
    }
    terrain.AddComponent<HeightfieldCollider>().SetHeights(std::move(heights), kSide, kSide, 1.0f);
  }
  /// A floor box whose top is at height 0.
  void BoxFloor() {
    GameObject& floor = GetEngine().CreateObject("Floor");
    floor.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    floor.AddComponent<BoxCollider>().size = {200.0f, 2.0f, 200.0f};
  }
  GameObject& Wall(const std::string& name, glm::vec3 centre, glm::vec3 size) {
    GameObject& wall = GetEngine().CreateObject(name);
    wall.GetTransform().SetLocalPosition(centre);
    wall.AddComponent<BoxCollider>().size = size;
    return wall;
  }

  /// Every height and side the view can be asked to stand at, with the ground height under each
  /// place the camera reached; `ground` gives the true height at a world x, z.
  void ExpectAboveGroundEverywhere(const std::function<float(float, float)>& ground) {
    OrbitCamera& camera = *scene.camera;
    camera.min_pitch = -85.0f;
    camera.max_pitch = 85.0f;
    int below_pivot = 0;
    for (float distance : {3.0f, 9.0f, 20.0f}) {
      for (float yaw = -180.0f; yaw < 180.0f; yaw += 30.0f) {
        for (float pitch = -85.0f; pitch <= 85.0f; pitch += 10.0f) {
          camera.SetView({yaw, pitch, distance});
          scene.RunFrames(1);
          const glm::vec3 at = scene.CameraPosition();
          const float floor = ground(at.x, at.z) + camera.clearance.ground_clearance;
          EXPECT_GE(at.y, floor - 1e-3f) << "yaw " << yaw << " pitch " << pitch << " distance " << distance;
          if (at.y < camera.Pivot().y) ++below_pivot;
        }
      }
    }
    EXPECT_GT(below_pivot, 0) << "some views look up at the target";
  }

  OrbitCameraScene scene;
};

TEST_F(OrbitCameraGroundTest, NeverBelowASlopedHeightfieldFromAnyPitch) {
  SlopedTerrain();
  ExpectAboveGroundEverywhere([](float x, float) { return kSlope * x; });
}

TEST_F(OrbitCameraGroundTest, NeverBelowABoxFloorFromAnyPitch) {
  BoxFloor();
  ExpectAboveGroundEverywhere([](float, float) { return 0.0f; });
}

TEST_F(OrbitCameraGroundTest, AGroundQueryHoldsItUpWhereNoColliderIs) {
  scene.camera->clearance.ground_height = [](glm::vec2 xz) -> std::optional<float> {
    if (xz.x < 0.0f) return std::nullopt;  // knows only the half of the world east of the target
    return 3.0f;
  };
  scene.camera->SetView({90.0f, 5.0f, 8.0f});  // east
  EXPECT_NEAR(scene.CameraPosition().y, 3.5f, 1e-4f);
  scene.camera->SetView({-90.0f, 5.0f, 8.0f});  // west
  EXPECT_NEAR(scene.CameraPosition().y, 1.0f + 8.0f * std::sin(glm::radians(5.0f)), 1e-4f);
}

TEST_F(OrbitCameraGroundTest, PullsInFrontOfAColliderBetweenItAndTheTarget) {
  BoxFloor();
  OrbitCamera& camera = *scene.camera;
  camera.min_pitch = 0.0f;
  camera.SetView({0.0f, 0.0f, 12.0f});  // level, on the +z side
  GameObject& wall = Wall("BarnWall", {0.0f, 2.0f, 6.0f}, {20.0f, 4.0f, 1.0f});  // near face at z = 5.5
  scene.RunFrames(1);
  EXPECT_NEAR(scene.CameraPosition().z, 5.5f - camera.clearance.obstacle_margin, 1e-3f);
  EXPECT_NEAR(scene.CameraPosition().x, 0.0f, 1e-4f);

  // Turning brings it round the end of the wall and back out to its distance.
  scene.MouseDrag({400, 300}, {90.0f / camera.drag_degrees_per_pixel, 0});
  scene.Settle();
  EXPECT_NEAR(glm::distance(scene.CameraPosition(), camera.Pivot()), 12.0f, 1e-3f);

  GetEngine().DestroyImmediate(wall);
  camera.SetView({0.0f, 0.0f, 12.0f});
  scene.RunFrames(1);
  EXPECT_NEAR(scene.CameraPosition().z, 12.0f, 1e-3f);
}

TEST_F(OrbitCameraGroundTest, TheTargetsOwnCollidersAndMovingBodiesDoNotPushItIn) {
  BoxFloor();
  OrbitCamera& camera = *scene.camera;
  camera.min_pitch = 0.0f;
  camera.SetView({0.0f, 0.0f, 10.0f});  // level along +z, through all three
  GameObject& showroom = *scene.target;
  // On the target: a kinematic tractor body and a static plinth, both on the way out.
  GameObject& tractor = showroom.CreateChild("Tractor");
  tractor.GetTransform().SetLocalPosition({0.0f, 1.0f, 3.0f});
  GetEngine().BeginCreationBatch();
  tractor.AddComponent<BoxCollider>().size = {2.0f, 2.0f, 2.0f};
  tractor.AddComponent<RigidBody>().SetKinematic(true);
  GetEngine().EndCreationBatch();
  GameObject& plinth = showroom.CreateChild("Plinth");
  plinth.GetTransform().SetLocalPosition({0.0f, 1.0f, 6.0f});
  plinth.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
  // A calf walking past between the view and the tractor.
  GameObject& calf = GetEngine().CreateObject("Calf");
  calf.GetTransform().SetLocalPosition({0.0f, 1.0f, 8.0f});
  GetEngine().BeginCreationBatch();
  calf.AddComponent<BoxCollider>().size = {1.5f, 1.0f, 1.0f};
  calf.AddComponent<RigidBody>().SetMass(80.0f);
  GetEngine().EndCreationBatch();

  scene.RunFrames(1);
  EXPECT_NEAR(scene.CameraPosition().z, 10.0f, 1e-3f);
  EXPECT_NEAR(scene.CameraPosition().y, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace fm
