/*
 * Presses the cockpit's buttons by name on a complete drive and compares what the player sees with
 * the state behind it. Each test starts from a new fixture, clicks or calls the drive controller,
 * lets game time pass where an effect needs it, and then reads panels, texts and colours along
 * with the tractor, the camera and the stored preferences. Checking both sides catches an icon
 * that changes without its lamp, or a stored choice that the vehicle does not follow.
 */
#include <gtest/gtest.h>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/DriveFixture.h"
#include "platform/core/GameObject.h"
#include "platform/system/ExternalLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {
namespace {

using CockpitButtonsTest = DriveFixture;

TEST_F(CockpitButtonsTest, LightCycleRunsOffLowHighOffWithTheVehicleLampsAlongAndBothHiddenAtTheEnd) {
  struct Step {
    const char* state;
    bool off, low, high;
  };
  // The lights start at Off, so the first press gives the low beam and the third returns to the
  // start. One icon shows at a time, and in Off the tractor's two lamp holders are both hidden.
  const Step steps[] = {{"LowBeam", false, true, false}, {"HighBeam", false, false, true}, {"Off", true, false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    Click("Light");
    game.RunFrames(2);  // the kit's lamp step must not undo the holders
    EXPECT_EQ(drive->GetLightState(), step.state);
    EXPECT_EQ(Shown("LightOff"), step.off);
    EXPECT_EQ(Shown("LightLowBeam"), step.low);
    EXPECT_EQ(Shown("LightHighBeam"), step.high);
    EXPECT_EQ(tractor->LowHeadLightHodler->ActiveSelf(), step.low);
    EXPECT_EQ(tractor->HighHeadLightHodler->ActiveSelf(), step.high);
  }
}

TEST_F(CockpitButtonsTest, IndicatorButtonsSwitchStraightAcrossAndASecondPressTurnsThemOff) {
  Click("LeftIndicator");
  EXPECT_EQ(tractor->indicator_state, IndicatorState::Left);
  Click("RightIndicator");
  EXPECT_EQ(tractor->indicator_state, IndicatorState::Right);
  Click("RightIndicator");
  EXPECT_EQ(tractor->indicator_state, IndicatorState::Off);
  Click("HazardLight");
  EXPECT_EQ(tractor->indicator_state, IndicatorState::All);
  // Leaving the hazard lights by an indicator button goes straight to that side, without passing
  // through Off.
  Click("LeftIndicator");
  EXPECT_EQ(tractor->indicator_state, IndicatorState::Left);
  // From Left, the first press turns on both sides and the second turns them off. The earlier Left
  // is not restored.
  Click("HazardLight");
  Click("HazardLight");
  EXPECT_EQ(tractor->indicator_state, IndicatorState::Off);
}

TEST_F(CockpitButtonsTest, MirrorCycleSwitchesTheInterfaceViewAndTheVehicleCameraOfEachSideTogether) {
  struct Step {
    const char* state;
    bool left, right;
  };
  // The interface views and the vehicle's mirror cameras are separate objects, so each press is
  // checked on both. A view without its camera would otherwise pass unnoticed.
  const Step steps[] = {{"Left", true, false}, {"Right", false, true}, {"Both", true, true}, {"Off", false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.state);
    Click("SideMirrors");
    EXPECT_EQ(drive->GetSideMirrorState(), step.state);
    EXPECT_EQ(Shown("SideMirrorLeftView"), step.left);
    EXPECT_EQ(Shown("SideMirrorRightView"), step.right);
    EXPECT_EQ(truck->SideMirrorLeft->ActiveSelf(), step.left);
    EXPECT_EQ(truck->SideMirrorRight->ActiveSelf(), step.right);
  }
}

TEST_F(CockpitButtonsTest, SevenCameraPressesGoThroughCockpitWheelAndFixedViewsBackToTheChaseAtOne) {
  // The fixed views do not have camera modes of their own: the mode stays Wheel for five presses
  // while this one point moves from place to place.
  GameObject& wheel_point = *truck->WheelCameraPosition.Get();
  struct Step {
    VehicleCameraMode mode;
    const char* counter;
    GameObject* fixed_point;  // where the wheel camera point has moved to, when it has
  };
  const Step steps[] = {
      {VehicleCameraMode::Cockpit, "2/7", nullptr},
      {VehicleCameraMode::Wheel, "3/7", truck->OldWheelcamPos.Get()},
      {VehicleCameraMode::Wheel, "4/7", truck->FrontCameraPosition.Get()},
      {VehicleCameraMode::Wheel, "5/7", truck->RightSideCameraPoition.Get()},
      {VehicleCameraMode::Wheel, "6/7", truck->LeftSideCameraPosition.Get()},
      {VehicleCameraMode::Wheel, "7/7", truck->TopCameraPosition.Get()},
      {VehicleCameraMode::Chase, "1/7", nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.counter);
    Click("Camera");
    EXPECT_EQ(camera->mode, step.mode);
    EXPECT_EQ(TextOf("CameraNumberText"), step.counter);
    if (step.fixed_point != nullptr) {
      // Local positions can be compared because the fixture makes all these points children of the
      // same tractor root. It sets them at x = 1 to 5, so a match tells which view was chosen.
      EXPECT_EQ(wheel_point.GetTransform().LocalPosition(), step.fixed_point->GetTransform().LocalPosition());
    }
    EXPECT_EQ(Shown("Camera360"), step.mode == VehicleCameraMode::Chase) << "the orbit hint shows only back at the chase";
  }
  EXPECT_EQ(drive->GetCameraNumber(), 1);
  // The hint and its caption fade out together over 3 s, then hide.
  game.RunSeconds(1.5);
  // Half of the 3 s fade has passed, so the alpha should be near the middle. The wide bounds check
  // that it is fading, not its exact curve.
  EXPECT_GT(ColourOf("Camera360").a, 0.05f);
  EXPECT_LT(ColourOf("Camera360").a, 0.95f);
  EXPECT_NEAR(ColourOf("Camera360Caption").a, ColourOf("Camera360").a, 0.02f);
  // Together with the first 1.5 s this makes 3.2 s, just past the end of the fade.
  game.RunSeconds(1.7);
  EXPECT_FALSE(Shown("Camera360"));
}

TEST_F(CockpitButtonsTest, SpeedArrowsRaiseTheLimitAtMostNineAboveTheChosenTractorsTopSpeedAndNeverBelowIt) {
  EXPECT_FLOAT_EQ(tractor->max_speed, 26.0f) << "the chosen tractor's top speed, not the template's";
  // Four presses for a limit reached at step 3: the last one must change neither the speed, which
  // stays at 26 + 9 = 35, nor the step.
  for (int i = 0; i < 4; ++i) drive->ChangeTruckSpeed(+1);
  EXPECT_FLOAT_EQ(tractor->max_speed, 35.0f);
  EXPECT_EQ(drive->GetMaxSpeedStep(), 3);
  EXPECT_EQ(TextOf("TruckMaxSpeedText"), "35\nKm/h");
  // Each round presses up against the limit, goes one down and comes back up. A step counter that
  // kept counting at the limit would drift away from the speed, and the repeated rounds would
  // bring that out.
  for (int round = 0; round < 3; ++round) {
    drive->ChangeTruckSpeed(+1);
    drive->ChangeTruckSpeed(-1);
    drive->ChangeTruckSpeed(+1);
    EXPECT_FLOAT_EQ(tractor->max_speed, 35.0f);
  }
  // Five presses down for three steps up, so the surplus runs into the lower limit, which is the
  // tractor's own 26. The rounds below repeat the drift check at this end.
  for (int i = 0; i < 5; ++i) drive->ChangeTruckSpeed(-1);
  EXPECT_FLOAT_EQ(tractor->max_speed, 26.0f);
  for (int round = 0; round < 3; ++round) {
    drive->ChangeTruckSpeed(-1);
    drive->ChangeTruckSpeed(+1);
    drive->ChangeTruckSpeed(-1);
    EXPECT_FLOAT_EQ(tractor->max_speed, 26.0f);
  }
  EXPECT_EQ(TextOf("TruckMaxSpeedText"), "26\nKm/h");
}

TEST_F(CockpitButtonsTest, SpeedHolderButtonTogglesTheAdjusterAndGreysItsIconWhileOpen) {
  Click("SpeedChangeHolder");
  EXPECT_TRUE(Shown("SpeedChangeHolder"));
  // The label sits inside the holder and must already carry the current limit when the holder
  // opens, before any arrow is pressed.
  EXPECT_EQ(TextOf("TruckMaxSpeedText"), "26\nKm/h");
  EXPECT_EQ(ColourOf("SpeedIcon"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(ColourOf("SpeedText"), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  Click("SpeedChangeHolder");
  EXPECT_FALSE(Shown("SpeedChangeHolder"));
  EXPECT_EQ(ColourOf("SpeedIcon"), glm::vec4(1.0f));
}

// One expected layout for a steering side and a mode. gas_anchor is used twice, as the anchor and
// as the pivot of the gas pedal.
struct LayoutCase {
  const char* side;
  const char* control;
  glm::vec2 gas_anchor, gas_at, handbrake_anchor, handbrake_at, left_arrow_anchor, steering_at;
};

// Adds the parameter to the ordinary drive fixture, so every case runs on a newly built drive and
// no offsets carry over from the case before.
class ControlLayoutTest : public DriveFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ControlLayoutTest, PedalsGoOppositeTheSteeringSide) {
  const LayoutCase& c = GetParam();
  game.Input().SetMotionSensorCount(1);  // tilt steers only where a sensor is
  // The side is stored before the mode is set, because SetVehicleControl is the call whose layout
  // is checked below.
  pref::ControlSide.Set(c.side);
  drive->SetVehicleControl(c.control);
  const RectTransform& gas = *drive->Gas.Get();
  const RectTransform& handbrake = *drive->Handbrake.Get();
  EXPECT_EQ(gas.anchor_min, c.gas_anchor);
  EXPECT_EQ(gas.anchored_position, c.gas_at);
  EXPECT_EQ(gas.pivot, c.gas_anchor) << "the pedals pivot on their own corner";
  EXPECT_EQ(handbrake.anchor_min, c.handbrake_anchor);
  EXPECT_EQ(handbrake.anchored_position, c.handbrake_at);
  EXPECT_EQ(drive->LeftArrow->anchor_min, c.left_arrow_anchor);
  EXPECT_EQ(drive->Steering->anchored_position, c.steering_at);
  EXPECT_EQ(pref::SteeringControl.Get(), c.control);
}

// Offsets count from the anchored corner, so x is positive from the left (0, 0) and negative from
// the right (1, 0). In tilt the two pedals sit in opposite corners. With arrows or wheel they
// share the corner away from the steering, for example at 50 and 255 for the right side.
INSTANTIATE_TEST_SUITE_P(
    SidesAndModes, ControlLayoutTest,
    ::testing::Values(
        // In tilt the arrows and wheel are hidden and keep their last offsets.
        LayoutCase{"Right", "Tilt", {0, 0}, {25, 25}, {1, 0}, {-25, 25}, {1, 0}, {335, 250}},
        LayoutCase{"Right", "Arrows", {0, 0}, {50, 25}, {0, 0}, {255, 25}, {1, 0}, {-335, 250}},
        LayoutCase{"Left", "Steering", {1, 0}, {-50, 25}, {1, 0}, {-255, 25}, {0, 0}, {335, 250}},
        LayoutCase{"Left", "Tilt", {1, 0}, {-50, 25}, {0, 0}, {50, 25}, {0, 0}, {335, 250}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      // Gives names such as RightTilt. They must be unique and free of spaces and punctuation, so
      // a new case needs its own pair of side and mode.
      return std::string(info.param.side) + info.param.control;
    });

TEST_F(CockpitButtonsTest, SteeringModeMarksOneButtonAndSetsTheKitsControllerType) {
  game.Input().SetMotionSensorCount(1);
  drive->SetVehicleControl("Tilt");
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::Gyro);
  // The chosen button is marked by being no longer pressable and by having its shadows enabled.
  // The fixture puts two Shadow components on each button, hence the loops over GetComponents.
  EXPECT_FALSE(drive->TiltBtn->Interactable());
  EXPECT_TRUE(drive->ArrowsBtn->Interactable());
  for (Shadow* shadow : drive->TiltBtn->Owner().GetComponents<Shadow>()) EXPECT_TRUE(shadow->IsEnabled());
  for (Shadow* shadow : drive->ArrowsBtn->Owner().GetComponents<Shadow>()) EXPECT_FALSE(shadow->IsEnabled());
  drive->SetVehicleControl("Steering");
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::SteeringWheel);
  EXPECT_TRUE(drive->TiltBtn->Interactable());
  drive->SetVehicleControl("Wheel");
  EXPECT_EQ(pref::SteeringControl.Get(), "Steering") << "an unknown mode is not stored";
  drive->SetVehicleControl("Arrows");
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::TouchScreen);
}

TEST_F(CockpitButtonsTest, TiltWithoutAMotionSensorIsStoredButSteersAndIsLaidOutByTheArrowsAndSaysSoOnce) {
  pref::ControlSide.Set("Left");
  drive->SetVehicleControl("Tilt");
  EXPECT_EQ(pref::SteeringControl.Get(), "Tilt");
  EXPECT_FALSE(drive->TiltBtn->Interactable()) << "the choice is marked as made";
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::TouchScreen);
  EXPECT_EQ(drive->Gas->anchor_min, glm::vec2(1, 0));
  // The same offset as in the layout case for Left with the wheel. Tilt with a sensor would put
  // the handbrake in the other corner, at (50, 25).
  EXPECT_EQ(drive->Handbrake->anchored_position, glm::vec2(-255, 25)) << "the pedals leave room for the arrows";
  EXPECT_EQ(drive->LeftArrow->anchored_position, glm::vec2(50, 25));
  ASSERT_NE(drive->FuelRefilledOrNot.Get(), nullptr);
  EXPECT_TRUE(drive->FuelRefilledOrNot->ActiveSelf());
  EXPECT_EQ(drive->FuelRefilledOrNOtText->String(), "NO MOTION SENSOR FOUND.\nSTEERING WITH THE ARROWS");
  game.RunSeconds(2.5);
  EXPECT_FALSE(drive->FuelRefilledOrNot->ActiveSelf());
  // Tilt is chosen anew by way of Arrows, so the missing second notice is not just the effect of
  // repeating the current choice.
  drive->SetVehicleControl("Arrows");
  drive->SetVehicleControl("Tilt");
  EXPECT_FALSE(drive->FuelRefilledOrNot->ActiveSelf()) << "said once a drive";
  game.Input().SetMotionSensorCount(1);  // a pad with an accelerometer plugged in
  drive->SetVehicleControl("Tilt");
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::Gyro);
}

TEST_F(CockpitButtonsTest, ControlSideWrapsBothWaysAndShowsThatSidesControls) {
  ASSERT_EQ(drive->GetCurrentControlSide(), 1);
  // There are two sides, so stepping down from 1 wraps to 2, and stepping up from 2 wraps back to
  // 1.
  drive->ChangeControlSide(-1);
  EXPECT_EQ(drive->GetCurrentControlSide(), 2);
  EXPECT_EQ(pref::ControlSide.Get(), "Right");
  EXPECT_EQ(TextOf("ControlSideText"), "RIGHT");
  EXPECT_EQ(ColourOf("Option (2)"), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(ColourOf("Option (1)"), glm::vec4(1, 1, 1, 1));
  // Full paths are needed here because the three holders each have children named Left and Right.
  EXPECT_FALSE(Shown("Canvas/PlayPanel/ArrowsSidesHolder/Left"));
  EXPECT_TRUE(Shown("Canvas/PlayPanel/ArrowsSidesHolder/Right"));
  drive->ChangeControlSide(+1);
  EXPECT_EQ(drive->GetCurrentControlSide(), 1);
  EXPECT_EQ(TextOf("ControlSideText"), "LEFT");
  EXPECT_TRUE(Shown("Canvas/PlayPanel/TiltSidesHolder/Left"));
  EXPECT_FALSE(Shown("Canvas/PlayPanel/TiltSidesHolder/Right"));
}

TEST_F(CockpitButtonsTest, PagesMapAndLinksAnswerTheirButtonsAndAnUnknownNameDoesNothing) {
  Click("Control");
  EXPECT_TRUE(drive->ControlSideSection->ActiveSelf());
  EXPECT_FALSE(drive->PauseJobDescriptionSection->ActiveSelf());
  Click("JobDetails");
  EXPECT_FALSE(drive->ControlSideSection->ActiveSelf());
  EXPECT_TRUE(drive->PauseJobDescriptionSection->ActiveSelf());
  Click("MiniMapBig");
  EXPECT_TRUE(Shown("MiniMapBig"));
  Click("MiniMapBig");
  EXPECT_FALSE(Shown("MiniMapBig"));
  Click("requestmorejobitems");
  Click("Feedback");
  // The fixture switches the links to recording, so nothing is opened and the list holds the
  // requests in the order of the clicks: the mail first, then the store page.
  EXPECT_EQ(ExternalLinks::Opened(),
            (std::vector<std::string>{"mailto:support@example.org?subject=Player Feedback | Furrowmark&body=",
                                      "https://store.example.org/store/apps/details?id=org.example.furrowmark"}));
  Click("light");
  Click("");
  EXPECT_EQ(drive->GetLightState(), "Off") << "names are compared exactly";
  Click("Weather");
  // The pop-up comes with a delay. It must still be hidden after 1.9 s and be showing by 2.1 s.
  game.RunSeconds(1.9);
  EXPECT_FALSE(Shown("WeatherPopUp"));
  game.RunSeconds(0.2);
  EXPECT_TRUE(Shown("WeatherPopUp"));
}

TEST_F(CockpitButtonsTest, GameOverDifficultyPageReplacesTheMainPage) {
  // The fixture makes this panel hidden, and Shown needs every parent active. Without this step
  // the holder would count as hidden before the click, and the difficulty page could never count
  // as shown.
  drive->GameOverPanel->Show();
  Click("ModeSelectionPanel");
  EXPECT_FALSE(Shown("GameOverHolder"));
  EXPECT_TRUE(Shown("GameOverModeSelection"));
}

}  // namespace
}  // namespace fm
