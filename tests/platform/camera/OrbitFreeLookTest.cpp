/*
 * Checks that dragging the mouse turns the orbit camera's wanted yaw only while the object holding
 * the free-look component is shown, and that a view set from code gets through even when it is
 * hidden.
 */
#include "platform/camera/OrbitFreeLook.h"

#include <gtest/gtest.h>

#include "platform/camera/OrbitCameraScene.h"
#include "platform/core/GameObject.h"

namespace fm {
namespace {

TEST(OrbitFreeLookTest, TheViewTurnsByHandOnlyWhileTheFreeLookObjectIsShown) {
  OrbitCameraScene scene;
  scene.camera->SetView({0.0f, 20.0f, 8.0f});
  GameObject& free_look = scene.camera->Owner().CreateChild("FreeLookCameraObj");
  free_look.AddComponent<OrbitFreeLook>();
  const float rate = scene.camera->drag_degrees_per_pixel;
  struct Step {
    const char* what;
    bool shown;
    float yaw_after;
  };
  // The steps share one camera, so yaw adds up: the drag while hidden must leave the first 100 *
  // rate untouched, and the third drag brings it to 200 * rate.
  const Step steps[] = {
      {"shown", true, 100 * rate},
      {"hidden", false, 100 * rate},
      {"shown again", true, 200 * rate},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.shown) {
      free_look.Show();
    } else {
      free_look.Hide();
    }
    scene.MouseDrag({400, 300}, {100, 0});
    scene.Settle();
    EXPECT_NEAR(scene.camera->Wanted().yaw, step.yaw_after, 0.5f);
  }
  free_look.Hide();
  scene.camera->SetView({30.0f, 20.0f, 8.0f});
  EXPECT_NEAR(scene.camera->Wanted().yaw, 30.0f, 0.01f) << "set by code, it moves whatever the hand may do";
}

}  // namespace
}  // namespace fm
