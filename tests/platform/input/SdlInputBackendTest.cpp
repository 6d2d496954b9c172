/*
 * Feeds hand-built SDL events to the backend and checks what the input module makes of them. The
 * fixture's helpers fill in an event and pass it to HandleSdlEvent; the backend forwards it to the
 * module it was built with, and the tests call BeginFrame before they read actions, pointers,
 * scroll or tilt. Several events can therefore be gathered into one frame. Besides the plain
 * translations, the tests cover what must be dropped: key repeats, hovering, and the copies SDL
 * makes of touches as mouse events and of the mouse as touches.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/input/InputModule.h"
#include "platform/input/SdlInputBackend.h"

namespace fm {
namespace {

// Real SDL event structs, as the window hands them over; SDL itself need not be started.
class SdlInputBackendTest : public ::testing::Test {
 protected:
  void Key(SDL_Keycode key, bool down, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    backend.HandleSdlEvent(e);
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1. The default touch id only
  // has to differ from SDL_MOUSE_TOUCHID, which marks a copied mouse event.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    backend.HandleSdlEvent(e);
  }
  // SDL_Event is a union, so motion and button events must each fill their own member. The state
  // argument matters for motion alone, where the default means that the left button is held.
  void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint32 state = SDL_BUTTON_LMASK) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.state = state;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    backend.HandleSdlEvent(e);
  }

  InputModule input;
  // Declared after the module because it is built from it; members are destroyed in reverse order,
  // so the module outlives the backend.
  SdlInputBackend backend{input};
};

TEST_F(SdlInputBackendTest, KeysAndPadButtonsBecomeActions) {
  Key(SDLK_w, true);
  Key(SDLK_SPACE, true);
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  backend.HandleSdlEvent(pad);
  SDL_Event trigger{};
  trigger.type = SDL_CONTROLLERAXISMOTION;
  trigger.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERLEFT;
  // The largest value a 16-bit axis can hold, which has to arrive as exactly 1.0.
  trigger.caxis.value = 32767;
  backend.HandleSdlEvent(trigger);
  input.BeginFrame();
  EXPECT_TRUE(input.WasPressed(InputAction::Gas));
  EXPECT_TRUE(input.IsHeld(InputAction::HandBrake));
  EXPECT_TRUE(input.IsHeld(InputAction::Pause));
  EXPECT_EQ(input.Value(InputAction::Brake), 1.0f);

  Key(SDLK_w, true, 1);  // key repeat is not a new press
  input.BeginFrame();
  EXPECT_FALSE(input.WasPressed(InputAction::Gas));
  Key(SDLK_w, false);
  input.BeginFrame();
  EXPECT_TRUE(input.WasReleased(InputAction::Gas));
}

TEST_F(SdlInputBackendTest, FingersAndMouseBecomePointerEvents) {
  // Needed to turn finger fractions into pixels: 0.1 of 1000 and 0.2 of 500 both give 100.
  input.SetWindowSize({1000.0f, 500.0f});
  Finger(SDL_FINGERDOWN, 0, 0.1f, 0.2f);
  Finger(SDL_FINGERDOWN, 5, 0.9f, 0.8f);
  Finger(SDL_FINGERMOTION, 0, 0.2f, 0.2f);
  Finger(SDL_FINGERUP, 5, 0.9f, 0.8f);
  Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);  // SDL's touch copy of the mouse
  Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
  Mouse(SDL_MOUSEMOTION, 31, 41);
  Mouse(SDL_MOUSEMOTION, 99, 99, 0, 0);  // hovering, no button: not a drag
  Mouse(SDL_MOUSEBUTTONUP, 32, 42);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of a touch
  input.BeginFrame();

  const auto& events = input.Pointers().events;
  // Ten events went in. The touch copy of the mouse, the hovering motion and the mouse copy of a
  // touch are dropped, which leaves seven in the order they were sent.
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].pointer_id, 1);
  EXPECT_NEAR(events[0].position.x, 100.0f, 1e-3f);
  EXPECT_NEAR(events[0].position.y, 100.0f, 1e-3f);
  // Finger 5 was the second to touch, so it becomes pointer 2; the id does not come from SDL's
  // number. The mouse is pointer 0.
  EXPECT_EQ(events[1].pointer_id, 2);
  EXPECT_NEAR(events[1].position.x, 900.0f, 1e-3f);
  EXPECT_EQ(events[2].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(events[2].pointer_id, 1);
  EXPECT_EQ(events[3].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(events[3].pointer_id, 2);
  EXPECT_EQ(events[4].pointer_id, 0);
  EXPECT_EQ(events[4].position, glm::vec2(30.0f, 40.0f));
  EXPECT_EQ(events[5].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(events[6].kind, PointerEvent::Kind::Up);
  EXPECT_EQ(events[6].position, glm::vec2(32.0f, 42.0f));
}

TEST_F(SdlInputBackendTest, WheelTurnsBecomeScrollSteps) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.0f;
  backend.HandleSdlEvent(wheel);
  // The same struct is reused, so the flipped direction set below also holds for the third event.
  wheel.wheel.preciseY = 2.0f;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports the other way round
  backend.HandleSdlEvent(wheel);
  wheel.wheel.which = SDL_TOUCH_MOUSEID;  // a touch pad's copy
  backend.HandleSdlEvent(wheel);
  input.BeginFrame();
  // One step up and two flipped steps give 1 - 2 = -1. Counting the copy as well would give -3.
  EXPECT_EQ(input.ScrollSteps(), -1.0f);
}

TEST_F(SdlInputBackendTest, UnpluggedPadReleasesItsButtons) {
  SDL_Event pad{};
  pad.type = SDL_CONTROLLERBUTTONDOWN;
  pad.cbutton.button = SDL_CONTROLLER_BUTTON_A;
  backend.HandleSdlEvent(pad);
  input.BeginFrame();
  EXPECT_TRUE(input.IsHeld(InputAction::HandBrake));
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  // The button event left its device id at 0, so the release is expected although the removal
  // names another id.
  removed.cdevice.which = 3;
  backend.HandleSdlEvent(removed);
  input.BeginFrame();
  EXPECT_FALSE(input.IsHeld(InputAction::HandBrake));
  EXPECT_TRUE(input.WasReleased(InputAction::HandBrake));
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

// Unnamed namespaces in one source file are the same namespace, so the fixture from above can be
// used here.
TEST_F(SdlInputBackendTest, APadsAccelerometerSteersByRollingThePad) {
  EXPECT_FALSE(input.HasMotionSensor());
  struct Case {
    float x;
    float expected_sign;
  };
  // Held in front of the player with gravity along the pad's y; rolling right tips x negative.
  for (const Case c : {Case{-6.0f, 1.0f}, Case{6.0f, -1.0f}, Case{0.0f, 0.0f}}) {
    SDL_Event reading{};
    reading.type = SDL_CONTROLLERSENSORUPDATE;
    reading.csensor.sensor = SDL_SENSOR_ACCEL;
    reading.csensor.data[0] = c.x;
    reading.csensor.data[1] = 9.81f;
    backend.HandleSdlEvent(reading);
    input.BeginFrame();
    // Reduces the tilt to its sign, so the test fixes the direction of steering and leaves its
    // strength open.
    EXPECT_EQ(input.TiltValue() > 0.0f ? 1.0f : input.TiltValue() < 0.0f ? -1.0f : 0.0f, c.expected_sign) << c.x;
  }
  EXPECT_TRUE(input.HasMotionSensor()) << "a reading shows there is one";
  SDL_Event gyro{};
  gyro.type = SDL_CONTROLLERSENSORUPDATE;
  gyro.csensor.sensor = SDL_SENSOR_GYRO;
  // The last accelerometer case left the tilt at 0. Read as an acceleration, this negative x would
  // steer right, so a tilt that stays 0 shows the gyro was ignored.
  gyro.csensor.data[0] = -9.0f;
  backend.HandleSdlEvent(gyro);
  input.BeginFrame();
  EXPECT_EQ(input.TiltValue(), 0.0f) << "turn rates are not a tilt";
}

}  // namespace
}  // namespace fm
