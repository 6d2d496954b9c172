// Rays meet boxes where they are, to the millimetre, however big the box: a wheel's ray on a
// large yard decides whether the tyre touches, and an error of centimetres makes it bounce.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics/BoxSetCollider.h"
#include "platform/physics/PhysicsTestScene.h"

namespace fm {
namespace {

constexpr float kMillimetre = 0.001f;

TEST(RaycastPrecision, ShortRaysDownOntoAFlatBoxHitAtItsTopOrMissJustAbove) {
  const struct {
    float width;  // of the square floor, metres
    glm::vec2 at;
  } floors[] = {{20.0f, {3.0f, -4.0f}}, {200.0f, {60.0f, 0.5f}}, {3000.0f, {0.0f, -1000.0f}},
                {3000.0f, {1234.5f, 876.25f}}};
  for (const auto& f : floors) {
    PhysicsTestScene scene;
    GameObject& floor = scene.engine.CreateObject("Floor");
    floor.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    floor.AddComponent<BoxCollider>().size = {f.width, 1.0f, f.width};
    scene.RunSteps(1);
    for (float height : {0.05f, 0.3f, 0.611f, 0.866f}) {
      SCOPED_TRACE(::testing::Message() << "floor " << f.width << " m, ray from " << height << " m");
      const glm::vec3 from{f.at.x, height, f.at.y};
      RaycastHit hit;
      ASSERT_TRUE(scene.physics.Raycast(from, {0, -1, 0}, height + 0.01f, hit));
      EXPECT_NEAR(hit.distance, height, kMillimetre);
      EXPECT_NEAR(hit.point.y, 0.0f, kMillimetre);
      EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
      EXPECT_FALSE(scene.physics.Raycast(from, {0, -1, 0}, height - 0.01f, hit)) << "reached past its end";
    }
  }
}

TEST(RaycastPrecision, SlantingRaysMeetTurnedBoxesAndBoxesOfASetOnTheirFaces) {
  PhysicsTestScene scene;
  // A ramp turned 30 degrees about x, its top face through the origin.
  GameObject& ramp = scene.engine.CreateObject("Ramp");
  ramp.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
  GameObject& slab = scene.engine.CreateObject("Slab");
  slab.SetParent(&ramp);
  slab.GetTransform().SetLocalPosition({0.0f, -1.0f, 0.0f});
  slab.AddComponent<BoxCollider>().size = {400.0f, 2.0f, 400.0f};
  // A fence of posts as one set, well away from the ramp.
  GameObject& fence = scene.engine.CreateObject("Fence");
  fence.GetTransform().SetLocalPosition({500.0f, 0.0f, 0.0f});
  auto& posts = fence.AddComponent<BoxSetCollider>();
  for (int i = 0; i < 5; ++i) posts.boxes.push_back({{0.0f, 1.0f, 3.0f * i}, glm::quat(1, 0, 0, 0), {0.2f, 2.0f, 0.2f}});
  scene.RunSteps(1);

  const glm::vec3 ramp_up = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) * glm::vec3(0, 1, 0);
  const struct {
    const char* what;
    glm::vec3 from, direction;
    float distance;
    glm::vec3 normal;
  } rays[] = {
      {"straight down onto the ramp's face", ramp_up * 0.75f + glm::vec3(150, 0, 0), -ramp_up, 0.75f, ramp_up},
      {"down at a slant onto the ramp", glm::vec3(-80, 5, 0), glm::normalize(glm::vec3(0.3f, -1, 0.2f)), -1.0f, ramp_up},
      {"level into the third post's side", {499.0f, 1.5f, 6.0f}, {1, 0, 0}, 0.9f, {-1, 0, 0}},
      {"down onto the last post's top", {500.05f, 3.0f, 12.05f}, {0, -1, 0}, 1.0f, {0, 1, 0}},
  };
  for (const auto& r : rays) {
    SCOPED_TRACE(r.what);
    RaycastHit hit;
    ASSERT_TRUE(scene.physics.Raycast(r.from, r.direction, 50.0f, hit));
    // On the ramp's plane, whatever the distance.
    EXPECT_NEAR(glm::dot(hit.normal, r.normal), 1.0f, 1e-4f);
    if (r.distance > 0.0f) {
      EXPECT_NEAR(hit.distance, r.distance, kMillimetre);
    }
    EXPECT_NEAR(glm::length(hit.point - (r.from + r.direction * hit.distance)), 0.0f, kMillimetre);
    if (r.normal == ramp_up) {
      EXPECT_NEAR(glm::dot(hit.point, ramp_up), 0.0f, kMillimetre) << "off the ramp's face";
    }
    EXPECT_NE(hit.collider, nullptr);
  }
}

}  // namespace
}  // namespace fm
