/*
 * Puts the turning component on a child of the camera's object and follows the yaw the camera is
 * asked for as time passes. The one scene runs through showing, pausing, hiding and showing again,
 * so each expected angle builds on the one before.
 */
#include "platform/camera/OrbitAutoTurn.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/camera/OrbitCameraScene.h"

namespace fm {
namespace {

TEST(OrbitAutoTurnTest, TurnsItsParentsViewSteadilyOnlyWhileShownAndAlsoWhilePaused) {
  OrbitCameraScene scene;
  scene.camera->SetView({0.0f, 20.0f, 8.0f});
  GameObject& turntable = scene.camera->Owner().CreateChild("RotateCamera");
  turntable.AddComponent<OrbitAutoTurn>().degrees_per_second = 10.0f;
  scene.RunSeconds(3.0);
  // 3 s at 10 degrees per second; the tolerance of half a degree is a twentieth of a second's
  // turning.
  EXPECT_NEAR(scene.camera->Wanted().yaw, 30.0f, 0.5f);
  scene.harness.GetEngine().GetTime().SetScale(0.0f);
  scene.RunSeconds(1.0);
  EXPECT_NEAR(scene.camera->Wanted().yaw, 40.0f, 0.5f);
  turntable.Hide();
  scene.RunSeconds(2.0);
  EXPECT_NEAR(scene.camera->Wanted().yaw, 40.0f, 0.5f) << "hidden, it leaves the view alone";
  turntable.Show();
  scene.RunSeconds(15.0);
  // 40 degrees plus 15 s of turning is 190, which is kept as -170.
  EXPECT_NEAR(scene.camera->Wanted().yaw, 190.0f - 360.0f, 0.5f) << "past half a turn it carries on from the other side";
}

}  // namespace
}  // namespace fm
