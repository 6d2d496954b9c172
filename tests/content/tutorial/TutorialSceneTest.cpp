/*
 * Plays the tutorial scene headless through its start-up, cards, buttons and keys, reading the
 * results from the tutorial, the tractor and the camera. Most tests call Started, which loads the
 * scene and runs frames until the interface shows; those that need an ad, a stored preference or
 * cards of their own set these before the load. Buttons are pressed either through the interface
 * with game.Press or straight through OnBtnClick, which leaves out whether the control can be
 * reached. Effects that take time are checked after frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/playmode/ControlKeyList.h"
#include "content/tutorial/TutorialSceneFixture.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/drive/TruckPlayer.h"
#include "game/tutorial/TruckTutorial.h"
#include "game/tutorial/TruckTutorialWalkThrough.h"
#include "game/tutorial/TutorialCard.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputModule.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// Walks depth first, a parent before its children, and stores each object's own switch, not
// whether it can be seen. Hiding a parent therefore changes one entry and leaves those of its
// children alone.
void Collect(GameObject& object, std::vector<std::pair<GameObject*, bool>>& out) {
  out.emplace_back(&object, object.ActiveSelf());
  for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

class TutorialSceneTest : public TutorialSceneFixture {
 protected:
  // The name hides the Started() that the fixture's StartAds() forwards to, so a test in this
  // class that wants ads must call StartAds().
  void Started() {
    Load();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(tractor, nullptr);
    ASSERT_TRUE(RunUntilStarted());
    game.RunFrames(1);  // the panel's controls settle on the kit's steering mode
  }
  std::string BodyOf(std::size_t card) const {
    return Card(card)->FindChild("Text")->GetComponent<Text>()->String();
  }
  GameObject* Card(std::size_t index) const { return walk->Instructions.at(index).Get(); }
  /// Presses the shown card's next-card control through the interface.
  bool PressNext() {
    // Cards share the child name NextCard, so the press goes by the full path of the current card.
    // Card uses at(), which throws past the last card, so this must not be called once paging is
    // over.
    const int index = walk->CurrentInstruction;
    return game.Press(Card(static_cast<std::size_t>(index))->Path() + "/NextCard");
  }
};

TEST_F(TutorialSceneTest, TheFirstCardComesOnlyOnceTheInterstitialIsOver) {
  StartAds();
  Load();
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(TextOf("LoadingText"), "LOADING TUTORIAL");
  // The ad needs time to come up: the loop gives it at most 600 frames, ten seconds at 60 a
  // second, and stops as soon as a unit shows.
  for (int frame = 0; frame < 600 && ShownUnits().empty(); ++frame) game.RunFrames(1);
  ASSERT_EQ(ShownUnits(), std::vector<std::string>{"sim-interstitial-special"});
  // Two more seconds under the open ad show that the start-up is waiting for it. The camera's near
  // plane and the steering mode are already set by then.
  game.RunSeconds(2.0);
  EXPECT_FALSE(tutorial->Started());
  EXPECT_FALSE(Card(0)->ActiveInHierarchy());
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(camera->ViewCamera()->near_clip, TruckTutorial::kNearClip);
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::SteeringWheel);

  ASSERT_TRUE(game.Press("AdClose"));
  ASSERT_TRUE(RunUntilStarted(1.0));
  EXPECT_TRUE(Card(0)->ActiveInHierarchy());
  EXPECT_FALSE(Card(1)->ActiveInHierarchy());
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_FALSE(Shown("LetsGo"));
}

TEST_F(TutorialSceneTest, PagingThroughEveryCardShowsEachInTurnThenTheWayOutAndStoresNo) {
  // Stored as Yes first, so that the No written after the last card shows up as a change; the loop
  // checks that it does not come early.
  pref::IsTruckTutorial.Set("Yes");
  Started();
  const std::size_t count = walk->Instructions.size();
  ASSERT_GT(count, 10u) << "a card per control the drive uses";
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE("card " + std::to_string(i + 1));
    for (std::size_t other = 0; other < count; ++other) EXPECT_EQ(Card(other)->ActiveInHierarchy(), other == i);
    EXPECT_FALSE(Shown("LetsGo"));
    EXPECT_EQ(pref::IsTruckTutorial.Get(), "Yes");
    ASSERT_TRUE(PressNext());
    game.RunFrames(1);
  }
  EXPECT_TRUE(Shown("LetsGo"));
  EXPECT_FALSE(Shown("TempInstructionsHolder"));
  EXPECT_EQ(pref::IsTruckTutorial.Get(), "No");
  // Called directly because PressNext would index past the last card. The index rests at count and
  // must not go on to count + 1.
  walk->SetInstruction();  // a stray second press at the end
  EXPECT_EQ(walk->CurrentInstruction, static_cast<int>(count));

  ASSERT_TRUE(game.Press("LetsGo"));
  EXPECT_EQ(TextOf("LoadingText"), "LOADING HOME");
  // The load is only asked for here; it takes place during the next frame, so the loading text can
  // be read in between.
  EXPECT_TRUE(game.GetEngine().Scenes().LoadPending());
  game.RunFrames(1);
  EXPECT_EQ(game.GetEngine().Scenes().ActiveName(), "GamePlay");
}

TEST_F(TutorialSceneTest, EachShippedCardRaisesTheControlItNamesWhileItShows) {
  LogCapture log;
  Started();
  for (std::size_t i = 0; i < walk->Instructions.size(); ++i) {
    const auto* card = Card(i)->GetComponent<TutorialCard>();
    SCOPED_TRACE(card->Control);
    GameObject* control = card->Highlighted();
    ASSERT_NE(control, nullptr) << "the interface has no control of that name";
    const Canvas* raised = control->GetComponent<Canvas>();
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->EffectiveSortOrder(), 2);
    ASSERT_TRUE(PressNext());
    EXPECT_EQ(raised->EffectiveSortOrder(), 0) << "sorts with the rest once its card has gone";
  }
  EXPECT_FALSE(log.Contains("does not have"));
}

TEST_F(TutorialSceneTest, TheCardsNameTheLiveKeysOfTheirControls) {
  Started();
  // The shipped first card is the engine's; the defaults bind it to I and the pad's Y.
  const std::string engine = BodyOf(0);
  EXPECT_NE(engine.find("(" + ControlKeyList::Describe(game.Input().Bindings().For(InputAction::Engine)) + ")"),
            std::string::npos)
      << engine;
  for (std::size_t i = 0; i < walk->Instructions.size(); ++i) EXPECT_EQ(BodyOf(i).find("{keys}"), std::string::npos);
}

TEST_F(TutorialSceneTest, DriveAndReverseWorkBeforeTheEngineStartsAndDuringAGearChange) {
  Started();
  ASSERT_FALSE(tractor->EngineRunning());
  auto* beeper = tutorial->ReverseText->Owner().GetComponent<AudioSource>();
  ASSERT_NE(beeper, nullptr);
  struct Step {
    const char* button;
    bool changing_gear;
    int direction;
    bool may_reverse, beeping;
  };
  // The order matters: each Drive follows a Reverse, so the beeper has to be stopped and the
  // direction turned back, first outside and then during a gear change.
  const Step steps[] = {{"Reverse", false, -1, true, true}, {"Drive", false, 1, false, false},
                        {"Reverse", true, -1, true, true}, {"Drive", true, 1, false, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.button) + (step.changing_gear ? " while changing gear" : ""));
    tractor->changing_gear = step.changing_gear;
    // Both gear fields are set anew before each press, so that the checks at the end of the step
    // notice a button that touches them.
    tractor->semi_automatic_gear = false;
    tractor->current_gear = 2;
    tutorial->OnBtnClick(step.button);
    EXPECT_EQ(tractor->direction, step.direction);
    EXPECT_EQ(tractor->can_go_reverse_now, step.may_reverse);
    EXPECT_EQ(beeper->IsPlaying(), step.beeping);
    const glm::vec4 red(TruckTutorial::kRed, 1.0f), white(TruckTutorial::kWhite, 1.0f);
    EXPECT_EQ(tutorial->ReverseText->color, step.direction < 0 ? red : white);
    EXPECT_EQ(tutorial->DriveText->color, step.direction < 0 ? white : red);
    EXPECT_FALSE(tractor->semi_automatic_gear) << "the gears are left alone";
    EXPECT_EQ(tractor->current_gear, 2);
  }
}

TEST_F(TutorialSceneTest, SevenCameraPressesComeBackToTheChaseViewAtOneWithTheNearPlaneKept) {
  Started();
  // One object carries the camera in the wheel views. A press gives it the placement of another
  // object, so its local position and rotation tell which view was chosen.
  GameObject& point = *tutorial->WheelCameraPosition.Get();
  struct Step {
    VehicleCameraMode mode;
    const char* counter;
    Ref<GameObject> placement;
  };
  // The counter starts at 1, so the first press reads 2/7 and the seventh wraps to 1/7. The
  // cockpit and chase rows have an empty placement, and for them the point's position is not
  // checked.
  const Step steps[] = {
      {VehicleCameraMode::Cockpit, "2/7", {}},
      {VehicleCameraMode::Wheel, "3/7", tutorial->OldWheelcamPos},
      {VehicleCameraMode::Wheel, "4/7", tutorial->FrontCameraPosition},
      {VehicleCameraMode::Wheel, "5/7", tutorial->RightSideCameraPoition},
      {VehicleCameraMode::Wheel, "6/7", tutorial->LeftSideCameraPosition},
      {VehicleCameraMode::Wheel, "7/7", tutorial->TopCameraPosition},
      {VehicleCameraMode::Chase, "1/7", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.counter);
    // Overwritten before each press, so the check after the loop tells whether the last press
    // wrote kNearClip again.
    camera->ViewCamera()->near_clip = 0.3f;
    tutorial->OnBtnClick("Camera");
    EXPECT_EQ(camera->mode, step.mode);
    EXPECT_EQ(TextOf("CameraNumberText"), step.counter);
    if (GameObject* from = step.placement.Get()) {
      EXPECT_EQ(point.GetTransform().LocalPosition(), from->GetTransform().LocalPosition());
      EXPECT_EQ(point.GetTransform().LocalRotation(), from->GetTransform().LocalRotation());
    }
  }
  EXPECT_EQ(tutorial->GetCameraNumber(), 1);
  EXPECT_EQ(camera->ViewCamera()->near_clip, TruckTutorial::kNearClip);
  EXPECT_TRUE(Shown("Camera360"));
}

// A stored view distance and the far clip the tutorial's camera must get from it.
class TutorialViewDistanceTest : public TutorialSceneFixture,
                                 public testing::WithParamInterface<std::pair<const char*, float>> {};

TEST_P(TutorialViewDistanceTest, TheCameraSeesAsFarAsTheStoredViewDistance) {
  pref::CameraFar.Set(GetParam().first);
  Load();
  ASSERT_NE(camera, nullptr);
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_FLOAT_EQ(camera->ViewCamera()->far_clip, GetParam().second);
}

// An unknown value keeps the camera's own 400 m.
INSTANTIATE_TEST_SUITE_P(StoredDistances, TutorialViewDistanceTest,
                         testing::Values(std::pair{"800m", 800.0f}, std::pair{"600m", 600.0f},
                                         std::pair{"400m", 400.0f}, std::pair{"far", 400.0f}));

TEST_F(TutorialSceneTest, TheSpeedAdjusterStepsByTenUpToFiveStepsAndBackDownToTheStart) {
  Started();
  const float start = tractor->max_speed;
  for (int press = 1; press <= 7; ++press) {
    tutorial->ChangeTruckSpeed(+1);
    // Presses past the fifth add nothing: press 3 gives start + 30, and presses 5, 6 and 7 all
    // give start + 50.
    EXPECT_FLOAT_EQ(tractor->max_speed, start + 10.0f * static_cast<float>(std::min(press, 5))) << press;
  }
  EXPECT_EQ(TextOf("TruckMaxSpeedText"), std::to_string(static_cast<int>(start) + 50) + "\nKm/h");
  // Eight presses down from step 5 are three more than needed, so the lower end has to hold at
  // step 0 and the starting speed.
  for (int press = 0; press < 8; ++press) tutorial->ChangeTruckSpeed(-1);
  EXPECT_FLOAT_EQ(tractor->max_speed, start);
  EXPECT_EQ(tutorial->GetMaxSpeedStep(), 0);
}

TEST_F(TutorialSceneTest, LightsAndMirrorsCycleTheButtonIconsAndViewsOnly) {
  Started();
  // Fixed to false so the loop can show that the light button leaves this field alone.
  tractor->head_lamps_on = false;
  const char* lights[] = {"LowBeam", "HighBeam", "Off"};
  for (const char* state : lights) {
    tutorial->OnBtnClick("Light");
    EXPECT_EQ(tutorial->GetLightState(), state);
    EXPECT_EQ(tutorial->LightOff->ActiveSelf(), std::string(state) == "Off");
    EXPECT_EQ(tutorial->LightLowBeam->ActiveSelf(), std::string(state) == "LowBeam");
    EXPECT_EQ(tutorial->LightHighBeam->ActiveSelf(), std::string(state) == "HighBeam");
    EXPECT_FALSE(tractor->head_lamps_on);
  }
  const TruckPlayer* truck = tractor->Owner().GetComponentInChildren<TruckPlayer>(true);
  ASSERT_NE(truck, nullptr);
  struct Mirror {
    const char* state;
    bool left, right;
  };
  const Mirror mirrors[] = {{"Left", true, false}, {"Right", false, true}, {"Both", true, true}, {"Off", false, false}};
  for (const Mirror& m : mirrors) {
    tutorial->OnBtnClick("SideMirrors");
    EXPECT_EQ(tutorial->GetSideMirrorState(), m.state);
    EXPECT_EQ(tutorial->SideMirrorLeft->ActiveSelf(), m.left) << m.state;
    EXPECT_EQ(tutorial->SideMirrorRight->ActiveSelf(), m.right) << m.state;
    // The tractor's mirror cameras run exactly while their views show, so a view has a picture.
    EXPECT_EQ(truck->SideMirrorLeft->ActiveSelf(), m.left) << m.state;
    EXPECT_EQ(truck->SideMirrorRight->ActiveSelf(), m.right) << m.state;
  }
}

TEST_F(TutorialSceneTest, TheDriveOnlyButtonNamesDoNothingHere) {
  Started();
  std::vector<std::pair<GameObject*, bool>> before;
  Engine& engine = game.GetEngine();
  // Walking from the roots reaches inactive objects as well. The snapshot holds raw pointers, so
  // none of these objects may be destroyed before the comparison.
  for (std::size_t i = 0; i < engine.RootCount(); ++i) Collect(engine.Root(i), before);
  // The lower-case light differs only in case from the working Light, so this list also shows that
  // names must match exactly.
  const char* names[] = {"OnPause", "OnResume", "Control", "JobDetails", "RefillFuelTank", "WatchVideoAd",
                         "CloseFuelPopUp", "requestmorejobitems", "MiniMapBig", "Easy", "Tough",
                         "ModeSelectionPanel", "LetsPlay", "EasyMode", "ToughMode", "JobCargoSelectionPanel",
                         "Feedback", "light", ""};
  for (const char* name : names) tutorial->OnBtnClick(name);
  game.RunFrames(1);
  for (const auto& [object, active] : before) EXPECT_EQ(object->ActiveSelf(), active) << object->Path();
  EXPECT_EQ(engine.GetTime().Scale(), 1.0f);
  EXPECT_FALSE(engine.Scenes().LoadPending());
  EXPECT_EQ(pref::IsTruckTutorial.Get(), "No");
}

TEST_F(TutorialSceneTest, TheVehicleIsTheTutorialsAndItsEngineBeltAndGaugeShowHere) {
  Started();
  EXPECT_TRUE(tractor->IsTutorial);
  EXPECT_EQ(game.GetEngine().FindFirstOfType<PlayController>(), nullptr);
  const MiniMapFollower* map = game.GetEngine().FindFirstOfType<MiniMapFollower>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Player.Get(), &tractor->Owner()) << "the mini map follows the tutorial's tractor";
  EXPECT_EQ(map->CurrentFraming(), "Top");
  EXPECT_FALSE(tutorial->EngineOn->ActiveSelf());
  tutorial->OnBtnClick("EngineStartOrStop");
  game.RunSeconds(2.2);
  EXPECT_TRUE(tractor->EngineRunning());
  EXPECT_TRUE(tutorial->isEngineRunning);
  EXPECT_TRUE(tutorial->EngineOn->ActiveSelf());
  EXPECT_FALSE(tutorial->EngineOff->ActiveSelf());
  EXPECT_GT(tutorial->EngineRPMSlider->Value(), 0.0f);
  EXPECT_FLOAT_EQ(tutorial->EngineRPMSlider->MaxValue(), tractor->max_engine_rpm);

  // Drive above the belt speed with the belt open: the tutorial's lamp warns.
  tractor->can_control = false;
  tractor->throttle_input = 1.0f;
  // The number of frames needed to reach the belt speed is not fixed, so the loop watches for the
  // warning and gives up after 900, or 15 seconds. The check that follows tells the two endings
  // apart.
  for (int frame = 0; frame < 900 && !tutorial->IsCheckingSeatBelt; ++frame) game.RunFrames(1);
  EXPECT_TRUE(tutorial->IsCheckingSeatBelt);
  tutorial->OnBtnClick("SeatBelt");
  EXPECT_TRUE(tutorial->IsSeatBeltFastened);
  EXPECT_FALSE(tutorial->IsCheckingSeatBelt);
  EXPECT_EQ(tutorial->SeatbeltImage->color, glm::vec4(TruckTutorial::kGreen, 1.0f));
}

TEST_F(TutorialSceneTest, TheHandBrakeRampsTheDampingUpByItsStepEachFrameAndReleasesToFreeRolling) {
  Started();
  RigidBody& body = tractor->Rigid();
  tutorial->OnHandBrakeDown();
  game.RunFrames(10);
  const float after_ten = body.LinearDamping();
  // Ten frames should add about ten steps. The bounds of 5 and 15 leave room for a few more or
  // fewer, yet rule out a jump straight to full braking.
  EXPECT_GT(after_ten, TruckTutorial::kFreeDamping + 5 * tutorial->dragvalue);
  EXPECT_LT(after_ten, TruckTutorial::kFreeDamping + 15 * tutorial->dragvalue);
  game.RunFrames(120);
  // Steps are added while the damping is below 1, so the last one may overshoot by less than a
  // step: with a step of 0.05, say, 0.98 goes to 1.03 and stays there. The extra 0.001 is for
  // rounding.
  EXPECT_GE(body.LinearDamping(), 1.0f);
  EXPECT_LT(body.LinearDamping(), 1.0f + tutorial->dragvalue + 0.001f);
  tutorial->OnHandBrakeUp();
  EXPECT_FLOAT_EQ(body.LinearDamping(), TruckTutorial::kFreeDamping);
}

TEST_F(TutorialSceneTest, LeavingGivesThePlayerTheirSteeringChoiceBack) {
  // Set before the scene loads, so it stands for the player's choice, which the tutorial replaces
  // with the steering wheel and has to put back.
  VehicleKitSettings::SetControllerType(MobileController::Gyro);
  Started();
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::SteeringWheel);
  tutorial->OnBtnClick("LetsGo");
  game.RunFrames(2);
  EXPECT_EQ(VehicleKitSettings::ControllerType(), MobileController::Gyro);
  // The setting is static and outlives this test, so it is put to TouchScreen for those that
  // follow.
  VehicleKitSettings::SetControllerType(MobileController::TouchScreen);
}

TEST_F(TutorialSceneTest, TheDesktopKeysAndPadReachTheTutorialAsTheOnScreenButtonsDo) {
  Started();
  // The flag picks the keyboard (true) or the pad (false). One frame runs with the input down and
  // one after its release, so that tapping the same key twice counts as two presses.
  auto tap = [this](bool key, const char* name) {
    ASSERT_TRUE(key ? game.Input().InjectKey(name, true) : game.Input().InjectButton(name, true)) << name;
    game.RunFrames(1);
    key ? game.Input().InjectKey(name, false) : game.Input().InjectButton(name, false);
    game.RunFrames(1);
  };
  tap(true, "L");
  EXPECT_EQ(tutorial->GetLightState(), "LowBeam");
  tap(true, "C");
  EXPECT_EQ(tutorial->GetCameraNumber(), 2);
  tap(true, "R");
  EXPECT_EQ(tractor->direction, -1);
  tap(true, "R");
  EXPECT_EQ(tractor->direction, 1);
  tap(false, "y");
  EXPECT_EQ(tutorial->GetLightState(), "HighBeam");
  ASSERT_TRUE(game.Input().InjectKey("Space", true));
  game.RunFrames(5);
  EXPECT_GT(tractor->Rigid().LinearDamping(), TruckTutorial::kFreeDamping);
  game.Input().InjectKey("Space", false);
  game.RunFrames(2);
  EXPECT_FLOAT_EQ(tractor->Rigid().LinearDamping(), TruckTutorial::kFreeDamping);
}

TEST_F(TutorialSceneTest, AnIndicatorTicksOnceABlinkAndFallsSilentWhenSwitchedOff) {
  Started();
  AudioSource& tick = *tutorial->IndicatorAudioSource.Get();
  tutorial->OnBtnClick("HazardLight");
  int starts = 0;
  bool was_playing = false;
  for (int frame = 0; frame < 180; ++frame) {  // three seconds: three blinks
    game.RunFrames(1);
    // Only the change from silent to playing counts, so a tick lasting several frames is one
    // start. Three starts in 180 frames mean one a second.
    if (tick.IsPlaying() && !was_playing) ++starts;
    was_playing = tick.IsPlaying();
  }
  EXPECT_EQ(starts, 3);
  tutorial->OnBtnClick("HazardLight");
  game.RunFrames(1);
  EXPECT_FALSE(tick.IsPlaying());
  EXPECT_EQ(tractor->indicator_timer, 0.0f);
}

TEST_F(TutorialSceneTest, TheWeatherButtonSpeaksAndShowsTheReportTwoSecondsLater) {
  Started();
  tutorial->OnBtnClick("Weather");
  EXPECT_TRUE(tutorial->WeatherAudioSource->IsPlaying());
  // The two waits bracket the delay: at 1.9 seconds the report is still hidden, at 2.1 it is up.
  game.RunSeconds(1.9);
  EXPECT_FALSE(tutorial->WeatherPopUp->ActiveSelf());
  game.RunSeconds(0.2);
  EXPECT_TRUE(tutorial->WeatherPopUp->ActiveSelf());
}

// Bad content: the tutorial still runs to its way out.
TEST_F(TutorialSceneTest, WithNoCardsTheWayOutShowsAsSoonAsTheStartUpIsOver) {
  // An empty list is not the same as no list: Load replaces the shipped cards when given a
  // pointer, even to an empty vector, and keeps them when given null.
  const std::vector<TutorialCardText> none;
  pref::IsTruckTutorial.Set("Yes");
  LogCapture log;
  Load(&none);
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_TRUE(Shown("LetsGo"));
  EXPECT_EQ(pref::IsTruckTutorial.Get(), "No");
  EXPECT_TRUE(log.Contains("no instruction cards"));
}

TEST_F(TutorialSceneTest, ACardNamingAMissingControlShowsWithoutTheHighlightAndSaysSo) {
  // The first card names a control that does not exist, the second a real one, so the test also
  // shows that paging goes on past the first and that highlighting then works.
  const std::vector<TutorialCardText> cards = {{"NoSuchButton", {}, "MYSTERY", "A button that is not there."},
                                               {"Horn", {InputAction::Horn}, "HORN", "Press ({keys})."}};
  LogCapture log;
  Load(&cards);
  ASSERT_TRUE(RunUntilStarted());
  EXPECT_TRUE(Card(0)->ActiveInHierarchy());
  EXPECT_EQ(Card(0)->GetComponent<TutorialCard>()->Highlighted(), nullptr);
  EXPECT_TRUE(log.Contains("NoSuchButton"));
  ASSERT_TRUE(PressNext());
  EXPECT_TRUE(Card(1)->ActiveInHierarchy());
  EXPECT_NE(Card(1)->GetComponent<TutorialCard>()->Highlighted(), nullptr);
}

}  // namespace
}  // namespace fm
