/*
 * Checks how frame time becomes whole physics steps with a carried remainder and a cap per frame,
 * and how game time is scaled and limited apart from real time.
 */
#include "platform/core/FixedStepper.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"

namespace fm {
namespace {

TEST(FixedStepper, TurnsFrameTimeIntoWholeSteps) {
  struct Case {
    const char* name;
    double frame;
    int frames;
    int expected_steps;
  };
  // Steps are total time over 0.02 s: one second gives 50 at either frame rate. The tiny scale
  // adds up to only 0.001 s over 600 frames, and the stall would be 250 steps without the cap of
  // 8.
  const Case cases[] = {
      {"60 fps for one second", 1.0 / 60.0, 60, 50},
      {"30 fps for one second", 1.0 / 30.0, 30, 50},
      {"exact steps", 0.02, 10, 10},
      {"paused", 0.0, 100, 0},
      {"tiny scale", 1.0 / 60.0 * 0.0001, 600, 0},
      {"one long stall is capped", 5.0, 1, 8},
  };
  for (const Case& c : cases) {
    FixedStepper stepper(0.02, 8);
    int steps = 0;
    for (int i = 0; i < c.frames; ++i) steps += stepper.Advance(c.frame);
    EXPECT_EQ(steps, c.expected_steps) << c.name;
    EXPECT_GE(stepper.Pending(), 0.0) << c.name;
    EXPECT_LT(stepper.Pending(), 0.02) << c.name;
  }
}

TEST(FixedStepper, CarriesTheRemainderAndDropsTheExcessOfACappedFrame) {
  FixedStepper stepper(0.02, 8);
  EXPECT_EQ(stepper.Advance(0.03), 1);
  EXPECT_NEAR(stepper.Pending(), 0.01, 1e-12);
  EXPECT_EQ(stepper.Advance(0.01), 1);
  EXPECT_EQ(stepper.Advance(1.0), 8);
  EXPECT_EQ(stepper.Pending(), 0.0) << "a stall is not made up later";
  EXPECT_EQ(stepper.Advance(0.02), 1);
}

TEST(Time, ScalesGameTimeAndCapsLongFrames) {
  Time time;
  time.BeginFrame(0.5);
  EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(time.DeltaTime(), Time::kMaxFrameTime);
  time.SetScale(0.0f);
  time.BeginFrame(0.25);
  EXPECT_EQ(time.DeltaTime(), 0.0f);
  EXPECT_DOUBLE_EQ(time.RealSinceStart(), 0.75);
  EXPECT_NEAR(time.SinceStart(), Time::kMaxFrameTime, 1e-6);
  // A negative scale is clamped to zero, so game time cannot run backwards.
  time.SetScale(-3.0f);
  EXPECT_EQ(time.Scale(), 0.0f);
  EXPECT_EQ(time.FrameCount(), 2u);
}

}  // namespace
}  // namespace fm
