/*
 * Feeds mouse, touch, wheel, key and stick input to an orbit camera and checks the view that
 * results. The camera keeps two views: `Wanted` changes as soon as input is handled, and `Shown`
 * eases towards it over the following frames. Tests therefore read `Wanted` right after the input
 * and call `Settle` before they look at `Shown` or at the camera's place in the world. Most start
 * from the same view, and expected angles are worked out from the camera's own rates, so changing
 * a rate seldom means changing a test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/camera/OrbitCameraScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fm {
namespace {

// Yaw and pitch in degrees, then the distance from the pivot.
constexpr OrbitView kStart{0.0f, 20.0f, 8.0f};

class OrbitCameraInputTest : public ::testing::Test {
 protected:
  OrbitCameraInputTest() { scene.camera->SetView(kStart); }

  OrbitCameraScene scene;
};

TEST_F(OrbitCameraInputTest, DragWithTheMouseOrOneFingerTurnsByTheDragTimesTheRate) {
  struct Case {
    const char* what;
    bool finger;
    glm::vec2 by;
    float yaw;
    float pitch;
  };
  const float rate = scene.camera->drag_degrees_per_pixel;
  // Expected angles are absolute, with the start's pitch added in. The last row drags 1480 pixels,
  // which at 0.25 degrees per pixel is 370 degrees, wrapped to 10; unlike the others, this row
  // depends on that rate.
  const Case cases[] = {
      {"mouse right", false, {200, 0}, 200 * rate, kStart.pitch},
      {"mouse left", false, {-100, 0}, -100 * rate, kStart.pitch},
      {"mouse down raises the view", false, {0, 80}, 0.0f, kStart.pitch + 80 * rate},
      {"finger up and right", true, {120, -40}, 120 * rate, kStart.pitch - 40 * rate},
      {"once round and a bit", false, {4 * 360 + 40, 0}, 10.0f, kStart.pitch},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the view back at once, so no case starts from the last one's turn.
    scene.camera->SetView(kStart);
    const glm::vec2 from{400, 300};
    if (c.finger) {
      const glm::vec2 window{1280, 720};
      // Touch positions are fractions of the window, so pixels are divided by its size.
      scene.Input().InjectTouch(7, PointerEvent::Kind::Down, from / window);
      scene.RunFrames(1);
      scene.Input().InjectTouch(7, PointerEvent::Kind::Move, (from + c.by * 0.5f) / window);
      scene.RunFrames(1);
      // No move is sent to the end point, so the second half of the drag has to be counted from
      // the release itself.
      scene.Input().InjectTouch(7, PointerEvent::Kind::Up, (from + c.by) / window);
      scene.RunFrames(1);
    } else {
      scene.MouseDrag(from, c.by);
    }
    EXPECT_NEAR(scene.camera->Wanted().yaw, c.yaw, 1e-2f);
    EXPECT_NEAR(scene.camera->Wanted().pitch, c.pitch, 1e-2f);
    scene.Settle();
    const OrbitView shown = scene.camera->Shown();
    EXPECT_NEAR(shown.yaw, c.yaw, 1e-2f);
    EXPECT_NEAR(shown.pitch, c.pitch, 1e-2f);
    const glm::vec3 pivot = scene.camera->Pivot();
    // The camera's place is worked out again from the angles, which ties the reported view to
    // where the camera really stands.
    const glm::vec3 expected = OrbitCameraScene::OnOrbit(pivot, {c.yaw, c.pitch, kStart.distance});
    EXPECT_NEAR(glm::distance(scene.CameraPosition(), expected), 0.0f, 1e-2f);
    const glm::vec3 forward = scene.camera->GetTransform().Forward();
    // A dot product above 0.9999 means the camera points within about 0.8 degrees of the pivot.
    EXPECT_GT(glm::dot(forward, glm::normalize(pivot - scene.CameraPosition())), 0.9999f) << "looks at the target";
  }
}

TEST_F(OrbitCameraInputTest, DraggingRightMovesTheViewRoundToItsLeft) {
  // Taken before the drag, because the camera's right turns along with it.
  const glm::vec3 right_before = scene.camera->GetTransform().Right();
  const glm::vec3 before = scene.CameraPosition();
  scene.MouseDrag({400, 300}, {40, 0});
  scene.Settle();
  EXPECT_LT(glm::dot(scene.CameraPosition() - before, right_before), 0.0f);
}

TEST_F(OrbitCameraInputTest, PitchStopsAtBothLimits) {
  OrbitCamera& camera = *scene.camera;
  // Far more than the range between the limits, so the pitch has to stop exactly at the limit, not
  // near it.
  scene.MouseDrag({600, 100}, {0, 3000});
  EXPECT_EQ(camera.Wanted().pitch, camera.max_pitch);
  scene.Settle();
  EXPECT_NEAR(camera.Shown().pitch, camera.max_pitch, 1e-3f);
  scene.MouseDrag({600, 700}, {0, -6000});
  EXPECT_EQ(camera.Wanted().pitch, camera.min_pitch);

  // The lower limit is read afresh while input is handled, so lowering it during play opens up new
  // room at once.
  camera.min_pitch = -30.0f;
  scene.Input().InjectKey("Up", true);  // looking up lowers the view
  scene.RunSeconds(3.0);
  scene.Input().InjectKey("Up", false);
  EXPECT_EQ(camera.Wanted().pitch, -30.0f);
  scene.Settle();
  EXPECT_NEAR(camera.Shown().pitch, -30.0f, 1e-3f);

  // `SetView` moves the shown view at once unless told otherwise, so no settling is needed before
  // the check.
  camera.SetView({0.0f, 170.0f, 8.0f});  // asked for directly: clamped as well
  EXPECT_EQ(camera.Shown().pitch, camera.max_pitch);
}

TEST_F(OrbitCameraInputTest, WheelZoomsByStepsWithinTheDistanceLimits) {
  OrbitCamera& camera = *scene.camera;
  scene.Input().InjectScroll(1.0f);
  scene.RunFrames(1);
  EXPECT_NEAR(camera.Wanted().distance, kStart.distance / camera.zoom_per_step, 1e-4f);
  // Steps multiply: one in and two out leave the distance one step farther than the start.
  scene.Input().InjectScroll(-2.0f);
  scene.RunFrames(1);
  EXPECT_NEAR(camera.Wanted().distance, kStart.distance * camera.zoom_per_step, 1e-4f);
  scene.Settle();
  EXPECT_NEAR(glm::distance(scene.CameraPosition(), camera.Pivot()), kStart.distance * camera.zoom_per_step, 1e-3f);

  scene.Input().InjectScroll(40.0f);
  scene.RunFrames(1);
  EXPECT_EQ(camera.Wanted().distance, camera.min_distance);
  // The zoom counts from the limit it stopped at. Had the 40 steps in been remembered past the
  // limit, these would only undo them and end near the start's distance.
  scene.Input().InjectScroll(-40.0f);
  scene.RunFrames(1);
  EXPECT_EQ(camera.Wanted().distance, camera.max_distance);
  scene.Settle();
  EXPECT_NEAR(glm::distance(scene.CameraPosition(), camera.Pivot()), camera.max_distance, 1e-3f);
}

TEST_F(OrbitCameraInputTest, TwoFingersPinchAndTheOneLeftDragsOnWithoutAJump) {
  OrbitCamera& camera = *scene.camera;
  const glm::vec2 window{1280, 720};
  InputModule& input = scene.Input();
  // The fingers start 200 pixels apart, and the distance follows the ratio of the old span to the
  // new.
  input.InjectTouch(1, PointerEvent::Kind::Down, glm::vec2(540, 360) / window);
  scene.RunFrames(1);
  input.InjectTouch(2, PointerEvent::Kind::Down, glm::vec2(740, 360) / window);
  scene.RunFrames(1);
  // Apart to twice the span, the first finger in two moves: the distance halves, nothing turns.
  input.InjectTouch(1, PointerEvent::Kind::Move, glm::vec2(490, 360) / window);
  input.InjectTouch(2, PointerEvent::Kind::Move, glm::vec2(790, 360) / window);
  scene.RunFrames(1);
  // The first moves widened the span to 300 and this one makes it 400, twice the start, so the
  // distance goes from 8 to 4. The fingers' midpoint shifts as well, which must not turn the view.
  input.InjectTouch(1, PointerEvent::Kind::Move, glm::vec2(390, 360) / window);
  scene.RunFrames(1);
  EXPECT_NEAR(camera.Wanted().distance, kStart.distance / 2.0f, 1e-3f);
  EXPECT_EQ(camera.Wanted().yaw, kStart.yaw);
  EXPECT_EQ(camera.Wanted().pitch, kStart.pitch);

  // Close together: back past the farthest distance.
  input.InjectTouch(2, PointerEvent::Kind::Move, glm::vec2(410, 360) / window);
  // A span of 20 pixels after 400 asks for twenty times the distance, 80, so the limit takes over.
  scene.RunFrames(1);
  EXPECT_EQ(camera.Wanted().distance, camera.max_distance);

  input.InjectTouch(1, PointerEvent::Kind::Up, glm::vec2(390, 360) / window);
  scene.RunFrames(1);
  // The finger left over goes from 410 to 450, so only those 40 pixels may turn the view.
  // Measuring from where it first landed, or from the other finger, would give a jump.
  input.InjectTouch(2, PointerEvent::Kind::Move, glm::vec2(450, 360) / window);
  scene.RunFrames(1);
  EXPECT_NEAR(camera.Wanted().yaw, 40.0f * camera.drag_degrees_per_pixel, 1e-3f);
  EXPECT_EQ(camera.Wanted().distance, camera.max_distance);
}

TEST_F(OrbitCameraInputTest, ArrowKeysAndTheRightStickTurnItEvenWhilePaused) {
  OrbitCamera& camera = *scene.camera;
  // Makes room below the start's pitch, so the stick's half second of lowering at the end is not
  // cut short by the limit.
  camera.min_pitch = -60.0f;
  // Turning has to go by real time, since game time stands still from here on.
  scene.harness.GetEngine().GetTime().SetScale(0.0f);
  scene.Input().InjectKey("Right", true);
  scene.RunSeconds(1.0);
  scene.Input().InjectKey("Right", false);
  EXPECT_NEAR(camera.Wanted().yaw, camera.look_degrees_per_second, 0.01f);

  scene.Input().InjectKey("Down", true);  // raises the view
  // Only a quarter of a second, to keep the raised pitch below its upper limit.
  scene.RunSeconds(0.25);
  scene.Input().InjectKey("Down", false);
  EXPECT_NEAR(camera.Wanted().pitch, kStart.pitch + camera.look_degrees_per_second * 0.25f, 0.01f);

  scene.camera->SetView(kStart);
  scene.Input().InjectAxis("rightx", -1.0f);
  scene.Input().InjectAxis("righty", -1.0f);  // pushed up and to the left
  scene.RunSeconds(0.5);
  // The stick keeps its last value until a new one is injected, so it has to be centred to end the
  // turn.
  scene.Input().InjectAxis("rightx", 0.0f);
  scene.Input().InjectAxis("righty", 0.0f);
  scene.RunFrames(1);
  const float turned = camera.look_degrees_per_second * 0.5f;
  EXPECT_NEAR(camera.Wanted().yaw, -turned, 0.01f);
  EXPECT_NEAR(camera.Wanted().pitch, kStart.pitch - turned, 0.01f);
}

TEST_F(OrbitCameraInputTest, PressesOnTheInterfaceAreLeftToIt) {
  Engine& engine = scene.harness.GetEngine();
  GameObject& canvas = engine.CreateObject("Camera360Panel");
  canvas.AddComponent<Canvas>();
  GameObject& back = canvas.CreateChild("Back");
  auto& rect = back.AddComponent<RectTransform>();
  rect.SetAnchor({0, 1});
  rect.pivot = {0, 1};
  rect.anchored_position = {20, -20};
  rect.size_delta = {120, 60};
  back.AddComponent<Image>();
  Button& button = back.AddComponent<Button>();
  // The place is asked for rather than computed, so the press hits the button however the canvas
  // is scaled.
  const glm::vec2 centre = scene.harness.Ui().WindowRectOf("Camera360Panel/Back").Center();

  // Where a press begins decides who owns it; leaving the button later does not hand the drag to
  // the camera.
  scene.MouseDrag(centre, {300, 200});  // pressed on the button, dragged off it
  EXPECT_EQ(scene.camera->Wanted().yaw, kStart.yaw);
  EXPECT_EQ(scene.camera->Wanted().pitch, kStart.pitch);
  scene.MouseDrag(centre, {0, 0});
  // One click in all: the earlier press, released off the button, did not count as one.
  EXPECT_EQ(button.ClickCount(), 1u);  // the button still hears its presses

  // A finger held on the button does not make a second finger's drag a pinch.
  const glm::vec2 window{1280, 720};
  scene.Input().InjectTouch(1, PointerEvent::Kind::Down, centre / window);
  scene.RunFrames(1);
  // The mouse stands in for the second finger. The full 80 pixels must turn the view and the
  // distance must stay, so the held finger counts neither as a drag nor as half of a pinch.
  scene.MouseDrag({600, 400}, {80, 0});
  EXPECT_NEAR(scene.camera->Wanted().yaw, 80.0f * scene.camera->drag_degrees_per_pixel, 1e-3f);
  EXPECT_EQ(scene.camera->Wanted().distance, kStart.distance);
}

// Each frame rate has an engine of its own, so this test has no fixture scene beside them.
TEST(OrbitCameraPacing, EasesAtTheSamePaceAtAnyFrameRate) {
  std::vector<float> after_half;
  // Half a second is 15, 30 and 72 frames at these rates.
  for (const double frame : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
    SCOPED_TRACE(frame);
    OrbitCameraScene paced(frame);
    paced.camera->SetView(kStart);
    paced.RunFrames(1);
    paced.camera->damping = 3.0f;
    // The false makes the view ease over from the start instead of jumping there.
    paced.camera->SetView({90.0f, 50.0f, 14.0f}, false);
    paced.RunSeconds(0.5);
    const OrbitView shown = paced.camera->Shown();
    EXPECT_GT(shown.yaw, 0.0f);
    EXPECT_LT(shown.yaw, 90.0f);  // on its way, not there at once
    after_half.push_back(shown.yaw);
    // The share covered after a time t is 1 - e^(-damping * t), here 1 - e^-1.5 = 0.777, so the
    // yaw should be near 69.9 and the distance near 12.7. Moving by damping times the frame time
    // each frame would give about 71.5 degrees at 30 frames per second and fail.
    const float share = 1.0f - std::exp(-paced.camera->damping * 0.5f);
    EXPECT_NEAR(shown.yaw, 90.0f * share, 0.05f);
    EXPECT_NEAR(shown.distance, 8.0f + 6.0f * share, 0.01f);
  }
  EXPECT_NEAR(after_half.front(), after_half.back(), 0.05f);
}

TEST_F(OrbitCameraInputTest, ANewTargetIsCircledAtOnce) {
  Engine& engine = scene.harness.GetEngine();
  GameObject& trailer = engine.CreateObject("TrailerTarget");
  trailer.GetTransform().SetLocalPosition({20.0f, 0.0f, 5.0f});
  scene.MouseDrag({400, 300}, {100, 0});
  // Few enough frames that the shown view still lags behind the wanted one, so the switch below
  // happens in the middle of a turn.
  scene.RunFrames(5);  // on its way round
  const OrbitView view = scene.camera->Wanted();

  // No frame is run before the checks, so this call has to place the camera itself. It also ends
  // the easing: the shown yaw equals the wanted one at once.
  scene.camera->SetTarget(&trailer);
  const glm::vec3 pivot = trailer.GetTransform().WorldPosition() + scene.camera->look_offset;
  EXPECT_EQ(scene.camera->Pivot(), pivot);
  EXPECT_NEAR(glm::distance(scene.CameraPosition(), OrbitCameraScene::OnOrbit(pivot, view)), 0.0f, 1e-3f);
  EXPECT_EQ(scene.camera->Shown().yaw, view.yaw);

  trailer.GetTransform().SetLocalPosition({20.0f, 0.0f, -5.0f});  // a moving target is followed
  // Following a target that moves takes a frame, unlike changing to another one.
  scene.RunFrames(1);
  EXPECT_NEAR(glm::distance(scene.CameraPosition(), OrbitCameraScene::OnOrbit(scene.camera->Pivot(), view)), 0.0f,
              1e-3f);
}

TEST_F(OrbitCameraInputTest, ADragHeldWhileTheViewWasHiddenIsForgotten) {
  scene.Pointer(PointerEvent::Kind::Down, {400, 300});
  scene.RunFrames(1);
  scene.camera->Owner().Hide();
  scene.RunFrames(1);
  scene.camera->Owner().Show();
  // No release was ever sent, so the pointer still counts as down. If the drag had outlived the
  // hiding, these 200 pixels would turn the view.
  scene.Pointer(PointerEvent::Kind::Move, {600, 300});
  scene.RunFrames(1);
  EXPECT_EQ(scene.camera->Wanted().yaw, kStart.yaw);
}

}  // namespace
}  // namespace fm
