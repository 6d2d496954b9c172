/*
 * Works the cockpit through the shared DriveFixture: engine button, seat belt, indicators, gear
 * direction, hand brake and gauges. A test presses a button with Click or sets Pedals, runs game
 * time, and then compares the tractor's state with the lamps and sounds PlayController shows for
 * it. Much of this is timed, with blinks that change every half second and checks that start after
 * a delay, so the run times are chosen to land between two changes. Tests that need speed or
 * engine power call StartEngine first.
 */
#include <gtest/gtest.h>

#include "game/drive/DriveFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Slider.h"

namespace fm {
namespace {

using SeatBeltAndEngineTest = DriveFixture;

const glm::vec4 kLampRed{1, 0, 0, 1};
const glm::vec4 kLampWhite{1, 1, 1, 1};
const glm::vec4 kLampGreen{0, 1, 0, 1};

TEST_F(SeatBeltAndEngineTest, EngineButtonShowsOnAtOnceAndTheBeltCheckComesOnOnlyHalfASecondAfterTheEngineRuns) {
  EXPECT_TRUE(tractor->StopTruckVol);
  Click("EngineStartOrStop");
  EXPECT_TRUE(drive->isEngineRunning) << "the button shows on while the engine starts";
  EXPECT_TRUE(Shown("EngineOn"));
  EXPECT_FALSE(Shown("EngineOff"));
  EXPECT_FALSE(tractor->EngineRunning());
  // The engine is running by 1.05 s but StopTruckVol is still set; the next half second takes the
  // total to 1.55 s, just past the 1.5 s at which it clears.
  game.RunSeconds(1.05);
  EXPECT_TRUE(tractor->EngineRunning());
  EXPECT_TRUE(tractor->StopTruckVol);
  game.RunSeconds(0.5);
  EXPECT_FALSE(tractor->StopTruckVol) << "1.5 s of real time after the press";

  Click("EngineStartOrStop");
  EXPECT_FALSE(tractor->EngineRunning());
  EXPECT_FALSE(drive->isEngineRunning);
  EXPECT_TRUE(Shown("EngineOff"));
  EXPECT_FALSE(Shown("EngineOn"));
  EXPECT_FALSE(tractor->StopTruckVol);
  // Stopping has a delay as well: StopTruckVol is still clear right after the press and is set
  // again by 1.6 s.
  game.RunSeconds(1.6);
  EXPECT_TRUE(tractor->StopTruckVol);
}

TEST_F(SeatBeltAndEngineTest, GasWithTheEngineOffPointsAtTheEngineButtonAndWithItOnClosesTheFuelPopUp) {
  drive->OnGasPressedCheckIsEngineStart();
  EXPECT_TRUE(Shown("EngineArrowIndicator"));
  StartEngine();
  EXPECT_FALSE(Shown("EngineArrowIndicator")) << "the start hides the hint";
  drive->FuelPopUp->Show();
  drive->OnGasPressedCheckIsEngineStart();
  EXPECT_FALSE(Shown("FuelPopUp"));
}

TEST_F(SeatBeltAndEngineTest, OpenBeltAboveTenKmhWarnsOnceAndBlinksUntilBackUnderThenTheLampStaysRed) {
  StartEngine();
  Pedals(1.0f, 0.0f);
  // The speed depends on the physics, so the test waits for the threshold instead of a fixed time,
  // and gives up after 20 s.
  ASSERT_TRUE(RunUntil([&] { return tractor->Speed() > 10.0f; }, 20.0));
  // RunUntil stops as soon as the tractor is over the limit; one more frame lets PlayController
  // react to that speed.
  game.RunFrames(1);
  EXPECT_TRUE(drive->IsCheckingSeatBelt);
  EXPECT_TRUE(belt_sound->IsPlaying());
  EXPECT_EQ(belt_sound->clip, drive->SeatBeltWarning);
  EXPECT_EQ(ColourOf("SeatbeltImage"), kLampRed);
  // The lamp starts red and changes every half second. Looking at 0.55 s finds it white and at
  // 1.05 s red again, each a little after the change.
  game.RunSeconds(0.55);
  EXPECT_EQ(ColourOf("SeatbeltImage"), kLampWhite);
  game.RunSeconds(0.5);
  EXPECT_EQ(ColourOf("SeatbeltImage"), kLampRed);

  Pedals(0.0f, 1.0f);
  ASSERT_TRUE(RunUntil([&] { return tractor->Speed() <= 10.0f; }, 20.0));
  game.RunFrames(1);
  EXPECT_FALSE(drive->IsCheckingSeatBelt);
  // Stopped mid-blink on white, it is red now and stays so.
  for (int i = 0; i < 6; ++i) {
    game.RunSeconds(0.25);
    EXPECT_EQ(ColourOf("SeatbeltImage"), kLampRed);
  }
}

TEST_F(SeatBeltAndEngineTest, AfterSeatBeltNothingBlinksAgainAtAnySpeed) {
  StartEngine();
  Pedals(1.0f, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return drive->IsCheckingSeatBelt; }, 20.0));
  Click("SeatBelt");
  EXPECT_TRUE(drive->IsSeatBeltFastened);
  EXPECT_FALSE(drive->IsCheckingSeatBelt);
  EXPECT_EQ(belt_sound->clip, drive->SeatBeltFastened);
  EXPECT_EQ(ColourOf("SeatbeltImage"), kLampGreen);
  // Slows down and speeds up again, because a new climb in speed is what could set the warning off
  // a second time. The assertion below makes sure the run really ended above the limit.
  Pedals(0.0f, 1.0f);
  game.RunSeconds(5.0);
  Pedals(1.0f, 0.0f);
  game.RunSeconds(8.0);
  ASSERT_GT(tractor->Speed(), 10.0f);
  EXPECT_FALSE(drive->IsCheckingSeatBelt);
  EXPECT_EQ(ColourOf("SeatbeltImage"), kLampGreen);
}

TEST_F(SeatBeltAndEngineTest, IndicatorTicksAtTheStartOfEachBlinkAndFallsSilentWhenOff) {
  Click("LeftIndicator");
  game.RunFrames(1);
  EXPECT_TRUE(indicator_sound->IsPlaying()) << "the first tick comes with the lamps";
  // Over three blink cycles: silent from half a cycle on, ticking again at each new cycle.
  int starts = 0;
  // The first tick is already sounding when the loop begins. Starting from true keeps it out of
  // the count, which leaves the three ticks that open the following cycles.
  bool was_playing = true;
  // 200 frames are about 3.3 s, and a cycle takes one second, so three new cycles begin within the
  // loop.
  for (int frame = 0; frame < 200; ++frame) {
    game.RunFrames(1);
    const float timer = tractor->indicator_timer;
    const bool playing = indicator_sound->IsPlaying();
    if (timer >= 0.5f) {
      EXPECT_FALSE(playing) << "frame " << frame << " timer " << timer;
    }
    if (playing && !was_playing) ++starts;
    was_playing = playing;
  }
  EXPECT_EQ(starts, 3);
  Click("LeftIndicator");
  game.RunFrames(1);
  EXPECT_FALSE(indicator_sound->IsPlaying());
  EXPECT_EQ(tractor->indicator_timer, 0.0f);
}

TEST_F(SeatBeltAndEngineTest, ReverseLampBlinksOnlyInReverseAndDriveSwitchesItOffAtOnce) {
  GameObject& lamp = *tractor->ReverseLightHolder.Get();
  EXPECT_FALSE(tractor->reverse_lamps) << "the kit leaves the cockpit's lamp holder alone";
  Click("Reverse");
  EXPECT_EQ(tractor->direction, -1);
  EXPECT_TRUE(tractor->semi_automatic_gear);
  EXPECT_TRUE(beeper->IsPlaying());
  EXPECT_EQ(ColourOf("ReverseText"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(ColourOf("DriveText"), glm::vec4(1, 1, 1, 1));
  EXPECT_TRUE(lamp.ActiveSelf());
  // The lamp goes off after half a second and comes back after a full one, so it is dark at 0.6 s
  // and lit at 1.1 s.
  game.RunSeconds(0.6);
  EXPECT_FALSE(lamp.ActiveSelf());
  game.RunSeconds(0.5);
  EXPECT_TRUE(lamp.ActiveSelf());
  Click("Drive");
  EXPECT_EQ(tractor->direction, 1);
  EXPECT_FALSE(lamp.ActiveSelf());
  EXPECT_FALSE(beeper->IsPlaying());
  EXPECT_EQ(ColourOf("DriveText"), glm::vec4(1, 0, 0, 1));
  // Watches for two seconds, longer than a whole blink, so a blink still running after Drive would
  // light the lamp in one of the eight looks.
  for (int i = 0; i < 8; ++i) {
    game.RunSeconds(0.25);
    EXPECT_FALSE(lamp.ActiveSelf());
  }
}

TEST_F(SeatBeltAndEngineTest, ReverseIsRefusedWhileTheGearboxShifts) {
  // Puts the tractor in the middle of a shift by hand, which spares the test from having to catch
  // a real one.
  tractor->changing_gear = true;
  tractor->can_control = false;
  Click("Reverse");
  EXPECT_EQ(tractor->direction, 1);
  EXPECT_FALSE(beeper->IsPlaying());
}

TEST_F(SeatBeltAndEngineTest, HandBrakeBuildsTheDragInTwoStepsShowsTheBrakeLampAndReleasesIt) {
  drive->OnHandBrakeDown();
  // Each step adds 0.5 to the resting drag of 0.05: 0.55 at once on the press, then 1.05 within
  // the next few frames.
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), 0.55f);
  EXPECT_TRUE(tractor->BrakeLightHolder->ActiveSelf());
  game.RunFrames(3);
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), 1.05f);
  // Release and press follow each other with no frame between them. The drag must fall back and
  // build up afresh to 1.05, not add to what was there and reach 2.05.
  drive->OnHandBrakeUp();
  drive->OnHandBrakeDown();
  game.RunFrames(3);
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), 1.05f) << "a second press builds it up again";
  drive->OnHandBrakeUp();
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), 0.05f);
  EXPECT_FALSE(tractor->BrakeLightHolder->ActiveSelf());
  EXPECT_EQ(drive->TruckBrakeAudioSource->clip, drive->HandBrakePressureClip);
}

TEST_F(SeatBeltAndEngineTest, GaugesFollowTheEngineTheTankAndTheClutch) {
  const Slider& fuel = *drive->FuelSlider.Get();
  EXPECT_FLOAT_EQ(fuel.MaxValue(), 50.0f) << "the chosen tractor's capacity";
  EXPECT_FLOAT_EQ(fuel.Value(), 20.0f) << "half the stored 40";
  EXPECT_FLOAT_EQ(drive->EngineRPMSlider->MaxValue(), tractor->max_engine_rpm);
  StartEngine();
  Pedals(1.0f, 0.0f);
  game.RunSeconds(1.0);
  EXPECT_NEAR(drive->EngineRPMSlider->Value(), tractor->EngineRpm(), 1.0f);
  EXPECT_GT(drive->EngineRPMSlider->Value(), tractor->min_engine_rpm);
  // The gauge runs at half the tank's figure, so it has to be compared with fuel / 2; 40 in the
  // tank reads as 20.
  EXPECT_FLOAT_EQ(fuel.Value(), tractor->fuel / 2.0f);
  EXPECT_FLOAT_EQ(drive->GearSlider->Value(), tractor->clutch_input);
}

}  // namespace
}  // namespace fm
