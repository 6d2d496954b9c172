/*
 * Feeds an InputModule with injected keys, buttons, axes, wheel notches, tilt and touches and
 * checks what its actions read. Injected events wait until BeginFrame, which turns them into the
 * state of that frame, so the tests inject, begin a frame and then read. Pressed and released last
 * for one frame, while held and analogue values stay until the input changes. The static Input
 * calls answer from the same module. A suppression callback can make the actions read as released
 * without losing track of the real keys.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputModule.h"

namespace fm {
namespace {

class InputModuleTest : public ::testing::Test {
 protected:
  InputModule input;
};

TEST_F(InputModuleTest, DefaultKeysDriveTheirActions) {
  struct Case {
    const char* key;
    InputAction action;
    /// The arrows also turn a view that is looked round.
    std::optional<InputAction> look = std::nullopt;
  };
  const Case cases[] = {
      {"W", InputAction::Gas},          {"Up", InputAction::Gas, InputAction::LookUp},
      {"S", InputAction::Brake},        {"Down", InputAction::Brake, InputAction::LookDown},
      {"A", InputAction::SteerLeft},    {"Left", InputAction::SteerLeft, InputAction::LookLeft},
      {"D", InputAction::SteerRight},   {"Right", InputAction::SteerRight, InputAction::LookRight},
      {"Space", InputAction::HandBrake}, {"H", InputAction::Horn},
      {"L", InputAction::Lights},       {"C", InputAction::Camera},
      {"Escape", InputAction::Pause},   {"P", InputAction::Pause},
      {"Q", InputAction::IndicatorLeft}, {"E", InputAction::IndicatorRight},
      {"I", InputAction::Engine},       {"R", InputAction::Reverse},
      {"B", InputAction::SeatBelt},     {"M", InputAction::Mirror},
      {"Backspace", InputAction::Back},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(input.InjectKey(c.key, true));
    input.BeginFrame();
    EXPECT_TRUE(input.IsHeld(c.action));
    EXPECT_EQ(input.Value(c.action), 1.0f);
    if (c.look) {
      EXPECT_EQ(input.Value(*c.look), 1.0f);
    }
    // The other actions must stay quiet, so a key bound to one too many is caught. Steer is left
    // out for the two steering keys because it is derived from them.
    for (std::size_t i = 0; i < kInputActionCount; ++i) {
      const auto other = static_cast<InputAction>(i);
      const bool steer_follows = other == InputAction::Steer &&
                                 (c.action == InputAction::SteerLeft || c.action == InputAction::SteerRight);
      // Comparing an action with an empty optional always gives unequal, so keys without a look
      // action need no case of their own.
      if (other != c.action && other != c.look && !steer_follows) {
        EXPECT_FALSE(input.IsHeld(other)) << ActionName(other);
      }
    }
    // Without this release the key would still be down in the next case and fail its check of the
    // other actions.
    input.InjectKey(c.key, false);
    input.BeginFrame();
    EXPECT_FALSE(input.IsHeld(c.action));
  }
}

TEST_F(InputModuleTest, RightStickLooksRound) {
  input.InjectAxis("rightx", 1.0f);
  input.InjectAxis("righty", -0.5f);  // pushed half way up
  input.BeginFrame();
  EXPECT_EQ(input.Value(InputAction::LookRight), 1.0f);
  EXPECT_EQ(input.Value(InputAction::LookLeft), 0.0f);
  // The range from the dead zone to 1 is stretched to 0 to 1, so the value does not jump at the
  // edge. With a dead zone of 0.2, for example, half a push gives 0.3 / 0.8 = 0.375.
  const float half = (0.5f - InputModule::kDeadZone) / (1.0f - InputModule::kDeadZone);
  EXPECT_NEAR(input.Value(InputAction::LookUp), half, 1e-5f);
  EXPECT_EQ(input.Value(InputAction::LookDown), 0.0f);
  EXPECT_EQ(input.Value(InputAction::Steer), 0.0f);  // the right stick does not steer
  EXPECT_EQ(ActionFromName("LookDown"), InputAction::LookDown);
}

// Notches add up until a frame begins: 1 + 0.5 = 1.5. The NaN has to be left out, as it would turn
// the whole sum into NaN. The next frame starts again from 0, and notches that arrive under
// suppression are dropped.
TEST_F(InputModuleTest, WheelNotchesAddUpForOneFrame) {
  input.InjectScroll(1.0f);
  input.InjectScroll(0.5f);
  input.InjectScroll(std::nanf(""));  // ignored
  EXPECT_EQ(input.ScrollSteps(), 0.0f);  // not before the frame begins
  input.BeginFrame();
  EXPECT_EQ(input.ScrollSteps(), 1.5f);
  input.BeginFrame();
  EXPECT_EQ(input.ScrollSteps(), 0.0f);

  input.SetSuppressedWhile([] { return true; });
  input.InjectScroll(-2.0f);
  input.BeginFrame();
  EXPECT_EQ(input.ScrollSteps(), 0.0f);
}

TEST_F(InputModuleTest, GamepadDefaults) {
  input.InjectButton("a", true);
  input.InjectButton("start", true);
  input.InjectAxis("righttrigger", 1.0f);
  input.InjectAxis("lefttrigger", 0.1f);  // inside the dead zone
  input.BeginFrame();
  EXPECT_TRUE(input.IsHeld(InputAction::HandBrake));
  EXPECT_TRUE(input.IsHeld(InputAction::Pause));
  EXPECT_EQ(input.Value(InputAction::Gas), 1.0f);
  EXPECT_EQ(input.Value(InputAction::Brake), 0.0f);

  // Half left gives SteerLeft a positive value and Steer the same size with a minus sign. That is
  // too little to count as held, so an analogue action can have a value and not be held.
  input.InjectAxis("leftx", -0.5f);
  input.BeginFrame();
  const float expected = (0.5f - InputModule::kDeadZone) / (1.0f - InputModule::kDeadZone);
  EXPECT_NEAR(input.Value(InputAction::SteerLeft), expected, 1e-5f);
  EXPECT_NEAR(input.Value(InputAction::Steer), -expected, 1e-5f);
  EXPECT_FALSE(input.IsHeld(InputAction::SteerLeft));

  // Lets go of buttons and axes together, so nothing stays pressed without an event for each one.
  input.ResetGamepad();
  input.BeginFrame();
  EXPECT_FALSE(input.IsHeld(InputAction::HandBrake));
  EXPECT_EQ(input.Value(InputAction::Gas), 0.0f);
}

TEST_F(InputModuleTest, SteerAxisFromKeysStickAndTilt) {
  input.InjectKey("D", true);
  input.BeginFrame();
  EXPECT_EQ(input.Value(InputAction::Steer), 1.0f);
  input.InjectKey("A", true);
  input.BeginFrame();
  EXPECT_EQ(input.Value(InputAction::Steer), 0.0f);  // both: they cancel
  input.InjectKey("D", false);
  input.BeginFrame();
  EXPECT_EQ(input.Value(InputAction::Steer), -1.0f);
  // The key has to be up before the tilt is tested, or it would still pull Steer to the left.
  input.InjectKey("A", false);

  // Tipped past the full-steer angle to the right, then flat.
  input.InjectTilt({9.81f * 0.0f, -9.81f * 0.7f, 9.81f * 0.7f});
  input.BeginFrame();
  EXPECT_EQ(input.Value(InputAction::Steer), 1.0f);
  // All of gravity on z is the flat pose, which steers nowhere. The reading before it had y and z
  // equal in size, a tip of 45 degrees, and was capped at 1.
  input.InjectTilt({0.0f, 0.0f, 9.81f});
  input.BeginFrame();
  EXPECT_EQ(input.Value(InputAction::Steer), 0.0f);
}

TEST_F(InputModuleTest, TiltValueIsTheTiltAloneWithoutTheKeysAndZeroWhileSuppressed) {
  // The test never hands its module to Input, yet the static call answers from it.
  EXPECT_EQ(Input::Tilt(), 0.0f);  // no reading yet
  input.InjectKey("A", true);
  // The angle is the arctangent of 0.25 / 0.97, about 14 degrees, so the value lies between flat
  // and full steer and is checked as a range.
  input.InjectTilt({0.0f, -9.81f * 0.25f, 9.81f * 0.97f});  // about 14 degrees to the right
  input.BeginFrame();
  EXPECT_GT(input.TiltValue(), 0.3f);
  EXPECT_LT(input.TiltValue(), 0.6f);
  EXPECT_EQ(Input::Tilt(), input.TiltValue());
  EXPECT_LT(input.Value(InputAction::Steer), input.TiltValue());  // the key pulls the action left

  bool advert_up = true;
  input.SetSuppressedWhile([&advert_up] { return advert_up; });
  input.BeginFrame();
  EXPECT_EQ(input.TiltValue(), 0.0f);
  // No new tilt is injected after this, so the value that comes back shows that the last reading
  // was kept during suppression.
  advert_up = false;
  input.BeginFrame();
  EXPECT_GT(input.TiltValue(), 0.3f);
}

TEST_F(InputModuleTest, PressedAndReleasedOnlyInTheirFirstFrame) {
  input.InjectKey("H", true);
  input.BeginFrame();
  EXPECT_TRUE(input.WasPressed(InputAction::Horn));
  EXPECT_FALSE(input.WasReleased(InputAction::Horn));
  // No event came in, so the press is over while the key still counts as held.
  input.BeginFrame();
  EXPECT_TRUE(input.IsHeld(InputAction::Horn));
  EXPECT_FALSE(input.WasPressed(InputAction::Horn));

  // A second key of the same action changes nothing while the first is held.
  input.InjectKey("H", true);
  // H was injected down again without a release, as a key repeat would do, and that is no new
  // press.
  input.BeginFrame();
  EXPECT_FALSE(input.WasPressed(InputAction::Horn));

  input.InjectKey("H", false);
  input.BeginFrame();
  EXPECT_TRUE(input.WasReleased(InputAction::Horn));
  EXPECT_FALSE(input.IsHeld(InputAction::Horn));
  input.BeginFrame();
  EXPECT_FALSE(input.WasReleased(InputAction::Horn));
}

// Both events fall into one frame, so comparing the key's state at two frame starts would miss the
// tap. Pressed and released are both true for that frame although the action is not held.
TEST_F(InputModuleTest, TapBetweenTwoFramesIsAPressAndARelease) {
  input.InjectKey("P", true);
  input.InjectKey("P", false);
  input.BeginFrame();
  EXPECT_TRUE(input.WasPressed(InputAction::Pause));
  EXPECT_TRUE(input.WasReleased(InputAction::Pause));
  EXPECT_FALSE(input.IsHeld(InputAction::Pause));
  input.BeginFrame();
  EXPECT_FALSE(input.WasPressed(InputAction::Pause));
}

TEST_F(InputModuleTest, EventsWaitForTheNextFrame) {
  input.InjectKey("W", true);
  EXPECT_FALSE(input.IsHeld(InputAction::Gas));
  EXPECT_FALSE(Input::IsHeld(InputAction::Gas));
  input.BeginFrame();
  EXPECT_TRUE(Input::IsHeld(InputAction::Gas));
  EXPECT_TRUE(Input::WasPressed(InputAction::Gas));
}

// Touches arrive as fractions of the window: (0.5, 0.25) of 800 by 600 is (400, 150). Fingers 7
// and 9 become pointers 1 and 2 and keep those numbers for as long as they are down.
TEST_F(InputModuleTest, TouchIsScaledToTheWindowAndEachFingerKeepsItsId) {
  input.SetWindowSize({800.0f, 600.0f});
  input.InjectTouch(7, PointerEvent::Kind::Down, {0.5f, 0.25f});
  input.InjectTouch(9, PointerEvent::Kind::Down, {1.0f, 1.0f});
  input.InjectTouch(7, PointerEvent::Kind::Move, {0.25f, 0.5f});
  input.BeginFrame();
  // The reference is taken once and read again after later frames, which works because the module
  // refills the same list.
  const auto& events = input.Pointers().events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].pointer_id, 1);
  EXPECT_EQ(events[0].position, glm::vec2(400.0f, 150.0f));
  EXPECT_EQ(events[1].pointer_id, 2);
  EXPECT_EQ(events[1].position, glm::vec2(800.0f, 600.0f));
  EXPECT_EQ(events[2].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(events[2].pointer_id, 1);
  EXPECT_EQ(events[2].position, glm::vec2(200.0f, 300.0f));

  input.InjectTouch(7, PointerEvent::Kind::Up, {0.25f, 0.5f});
  // The order counts: finger 7 goes up first and frees pointer 1, which finger 11 gets within the
  // same frame. Of the four touches injected here three become events.
  input.InjectTouch(11, PointerEvent::Kind::Down, {0.0f, 0.0f});  // takes the freed id
  input.InjectTouch(9, PointerEvent::Kind::Move, {0.5f, 0.5f});
  input.InjectTouch(42, PointerEvent::Kind::Move, {0.5f, 0.5f});  // never came down: dropped
  input.BeginFrame();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(events[0].pointer_id, 1);
  EXPECT_EQ(events[1].pointer_id, 1);
  EXPECT_EQ(events[2].pointer_id, 2);

  input.BeginFrame();
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

// Suppression reads as letting go: Gas gets a release in the frame it starts, and a key pressed
// under it gives no press. Key events are still followed meanwhile, so the state is right once it
// ends.
TEST(InputSuppression, ActionsReadReleasedWhileSuppressedAndFollowTheKeysAfterwards) {
  InputModule input;
  bool advert_up = false;
  // The callback refers to the local flag, which must still exist whenever BeginFrame runs.
  input.SetSuppressedWhile([&advert_up] { return advert_up; });
  ASSERT_TRUE(input.InjectKey("W", true));
  input.BeginFrame();
  EXPECT_TRUE(input.IsHeld(InputAction::Gas));

  advert_up = true;
  input.BeginFrame();
  EXPECT_FALSE(input.IsHeld(InputAction::Gas));
  EXPECT_TRUE(input.WasReleased(InputAction::Gas));
  input.InjectKey("H", true);
  input.BeginFrame();
  EXPECT_FALSE(input.WasPressed(InputAction::Horn));
  // Both releases are taken in by the same BeginFrame that ends the suppression, so neither action
  // comes back for a frame.
  input.InjectKey("W", false);
  input.InjectKey("H", false);

  advert_up = false;
  input.BeginFrame();
  EXPECT_FALSE(input.IsHeld(InputAction::Gas)) << "a key let go under the advert is not stuck";
  EXPECT_FALSE(input.WasPressed(InputAction::Horn));
}

}  // namespace
}  // namespace fm
