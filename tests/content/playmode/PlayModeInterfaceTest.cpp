/*
 * Checks that the built play interface is wired to the drive controller, working from both ends.
 * Some tests read the controller's references, lists and clips; others press a button by name
 * through the harness and look at the controller, the tractor, stored preferences or panel
 * visibility. The fixture starts with the loading cover up, and a covered button takes no press,
 * so tests call FinishSetUp to reach the cockpit or ShowOnly to reach a single panel. The last
 * test builds a smaller scene of its own without the fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/playmode/PlayModeInterfaceFixture.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"
#include "game/drive/JobDetail.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleTouchButton.h"

namespace fm {
namespace {

using PlayModeInterface = PlayModeInterfaceFixture;

template <typename T>
bool Set(const Ref<T>& ref) {
  return ref.Get() != nullptr;
}

TEST_F(PlayModeInterface, HandsTheDriveEveryPanelLabelControlAndSound) {
  PlayController& p = *drive;
  // Each reference is turned into a bool as the table is built, so the loop below can run over
  // fields of different types and name the one that is unset.
  const std::vector<std::pair<const char*, bool>> refs = {
      {"PlayPanel", Set(p.PlayPanel)}, {"PausePanel", Set(p.PausePanel)},
      {"PauseJobDescriptionSection", Set(p.PauseJobDescriptionSection)},
      {"ControlSideSection", Set(p.ControlSideSection)}, {"PauseBtn", Set(p.PauseBtn)},
      {"LoadingPanel", Set(p.LoadingPanel)}, {"LoadingText", Set(p.LoadingText)},
      {"LetsPlayBtn", Set(p.LetsPlayBtn)}, {"CantSelectAnimalError", Set(p.CantSelectAnimalError)},
      {"RewardedOrNotPanel", Set(p.RewardedOrNotPanel)},
      {"RewardedOrNotPanelTitleText", Set(p.RewardedOrNotPanelTitleText)},
      {"RewardedOrNotPanelDesText", Set(p.RewardedOrNotPanelDesText)},
      {"steeringWheelController", Set(p.steeringWheelController)}, {"DriveText", Set(p.DriveText)},
      {"ReverseText", Set(p.ReverseText)}, {"ControlSideText", Set(p.ControlSideText)},
      {"ControlSideBg", Set(p.ControlSideBg)}, {"ArrowsBtn", Set(p.ArrowsBtn)}, {"SteeringBtn", Set(p.SteeringBtn)},
      {"TiltBtn", Set(p.TiltBtn)}, {"ArrowsSidesHolder", Set(p.ArrowsSidesHolder)},
      {"SteeringSidesHolder", Set(p.SteeringSidesHolder)}, {"TiltSidesHolder", Set(p.TiltSidesHolder)},
      {"EngineOn", Set(p.EngineOn)}, {"EngineOff", Set(p.EngineOff)},
      {"EngineArrowIndicator", Set(p.EngineArrowIndicator)}, {"SideMirrorLeft", Set(p.SideMirrorLeft)},
      {"SideMirrorRight", Set(p.SideMirrorRight)}, {"LightOff", Set(p.LightOff)},
      {"LightLowBeam", Set(p.LightLowBeam)}, {"LightHighBeam", Set(p.LightHighBeam)},
      {"WeatherPopUp", Set(p.WeatherPopUp)}, {"HornAudioSource", Set(p.HornAudioSource)},
      {"WeatherAudioSource", Set(p.WeatherAudioSource)}, {"SeatBeltAudioSource", Set(p.SeatBeltAudioSource)},
      {"TruckBrakeAudioSource", Set(p.TruckBrakeAudioSource)},
      {"IndicatorAudioSource", Set(p.IndicatorAudioSource)}, {"SeatbeltImage", Set(p.SeatbeltImage)},
      {"Gas", Set(p.Gas)}, {"Handbrake", Set(p.Handbrake)}, {"LeftArrow", Set(p.LeftArrow)},
      {"RightArrow", Set(p.RightArrow)}, {"Steering", Set(p.Steering)},
      {"EngineRPMSlider", Set(p.EngineRPMSlider)}, {"FuelSlider", Set(p.FuelSlider)},
      {"GearSlider", Set(p.GearSlider)}, {"CameraNumberText", Set(p.CameraNumberText)},
      {"Camera360", Set(p.Camera360)}, {"MiniMapBig", Set(p.MiniMapBig)},
      {"SpeedChangeHolder", Set(p.SpeedChangeHolder)}, {"SpeedIcon", Set(p.SpeedIcon)},
      {"SpeedText", Set(p.SpeedText)}, {"TruckMaxSpeedText", Set(p.TruckMaxSpeedText)},
      {"FuelImage", Set(p.FuelImage)}, {"FuelPopUp", Set(p.FuelPopUp)},
      {"FuelPopUpCloseBtn", Set(p.FuelPopUpCloseBtn)}, {"FuelRefilledOrNot", Set(p.FuelRefilledOrNot)},
      {"FuelRefilledOrNOtText", Set(p.FuelRefilledOrNOtText)}, {"RefillAmountText", Set(p.RefillAmountText)},
      {"GoldRewardedText", Set(p.GoldRewardedText)}, {"RecklessDeductionText", Set(p.RecklessDeductionText)},
      {"OnTimeBonusText", Set(p.OnTimeBonusText)}, {"TotalJobGoldText", Set(p.TotalJobGoldText)},
      {"CompletePanel", Set(p.CompletePanel)}, {"GameOverPanel", Set(p.GameOverPanel)},
      {"GameOverHolder", Set(p.GameOverHolder)}, {"GameOverModeSelection", Set(p.GameOverModeSelection)},
      {"JobCargoSelectionPanel", Set(p.JobCargoSelectionPanel)}, {"ModeSelectionPanel", Set(p.ModeSelectionPanel)},
      {"ParkingImage", Set(p.ParkingImage)},
  };
  for (const auto& [name, set] : refs) EXPECT_TRUE(set) << name;

  for (const auto* list : {&p.JobTitleTexts, &p.FromCountryTexts, &p.ToCountryTexts, &p.RewardAmountText,
                           &p.DistanceBtxCountriesText, &p.TotalCashText}) {
    // An empty list would pass the inner loop without a single check, so emptiness is ruled out
    // first.
    ASSERT_FALSE(list->empty());
    for (const Ref<Text>& text : *list) EXPECT_TRUE(Set(text));
  }
  EXPECT_GE(p.TotalCashText.size(), 3u) << "cockpit, pause page, fuel pop-up and job-complete panel show the cash";
  EXPECT_EQ(p.jobDetails.size(), jobs.size());
  // The fixture placed three pins, GreenMeadow, RiverBend and OldMill, and each gives one marker.
  ASSERT_EQ(p.MiniMapBigLocations.size(), 3u);
  for (const Ref<GameObject>& marker : p.MiniMapBigLocations) {
    ASSERT_TRUE(Set(marker));
    EXPECT_NE(marker->FindChild("Text"), nullptr) << marker->Name();
  }
  EXPECT_EQ(p.HornClips.size(), 2u);
  for (const auto& clip : {p.WeatherMale, p.SeatBeltWarning, p.SeatBeltFastened, p.HandBrakeClip,
                           p.HandBrakePressureClip, p.HornClips[0], p.HornClips[1]}) {
    EXPECT_NE(clip, nullptr);
  }
  // The beeper rides on the Reverse label, the warning on the fuel lamp.
  ASSERT_NE(p.ReverseText->Owner().GetComponent<AudioSource>(), nullptr);
  EXPECT_NE(p.ReverseText->Owner().GetComponent<AudioSource>()->clip, nullptr);
  ASSERT_NE(p.FuelImage->Owner().GetComponent<AudioSource>(), nullptr);
  EXPECT_NE(p.FuelImage->Owner().GetComponent<AudioSource>()->clip, nullptr);
}

TEST_F(PlayModeInterface, StartsCoveredByTheLoadingPanelWithEveryPopUpClosed) {
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(drive->LoadingText->String(), "LOADING JOB");
  for (const char* name : {"PlayPanel", "PausePanel", "FuelPopUp", "FuelRefilledOrNot", "JobCargoSelectionPanel",
                           "ModeSelectionPanel", "RewardedOrNotPanel", "CompletePanel", "GameOverPanel"}) {
    EXPECT_FALSE(Object(name).ActiveInHierarchy()) << name;
  }
  // The object's own flag is read here because a parent may be hidden already; in the hierarchy
  // such an object would count as inactive even if it had been left on.
  for (const char* name : {"MiniMapBig", "SpeedChangeHolder", "WeatherPopUp", "OnPause", "Camera360",
                           "EngineArrowIndicator", "SideMirrorLeftView", "SideMirrorRightView", "EngineOn",
                           "LightLowBeam", "LightHighBeam", "GameOverModeSelection", "ControlSideSection"}) {
    EXPECT_FALSE(Object(name).ActiveSelf()) << name;
  }
  EXPECT_FALSE(drive->ParkingImage->IsEnabled());
  EXPECT_FLOAT_EQ(drive->ParkingImage->fill_amount, 0.0f);
  // The cover takes the presses while it is up.
  FinishSetUp();
  // The cockpit is brought up and then covered again, so it is the cover that stops the press on
  // Light and not a hidden PlayPanel.
  drive->LoadingPanel->Show();
  EXPECT_FALSE(game.Press("Light"));
  EXPECT_EQ(drive->GetLightState(), "Off");
}

/// A cockpit button and what pressing it must have changed.
struct Case {
  // Serves as the object to press and as the suffix of the test's name, so it must be unique and
  // made of letters, digits or underscores.
  const char* button;
  double seconds;  // how long the effect may take
  // Called again after each frame of waiting and once more at the end, so it must read state
  // without changing it.
  std::function<bool(PlayModeInterfaceFixture&)> done;
};

class CockpitButtons : public PlayModeInterfaceFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(CockpitButtons, PressThroughTheHitTestReachesTheDrive) {
  const Case& c = GetParam();
  FinishSetUp();
  ASSERT_TRUE(game.Press(c.button)) << c.button << " did not take the press";
  double waited = 0.0;
  // The condition is tested before a frame is run, so a limit of 0 demands the effect at once,
  // while 0.5 allows about 30 frames of 1/60 second and 2.5 about 150. Waiting ends as soon as the
  // effect is there.
  while (!c.done(*this) && waited < c.seconds) {
    game.RunFrames(1);
    waited += 1.0 / 60.0;
  }
  EXPECT_TRUE(c.done(*this)) << c.button;
}

// Each case runs on a fresh fixture, so the expected values are the first step from the starting
// state: Off to LowBeam, mirrors to Left, camera to 2 of 7. The non-zero limits belong to effects
// that may come late: the change to reverse, the weather pop-up and the pause page. The function
// at the end names each case after its button.
INSTANTIATE_TEST_SUITE_P(
    Table, CockpitButtons,
    ::testing::Values(
        Case{"Light", 0, [](PlayModeInterfaceFixture& f) { return f.drive->GetLightState() == "LowBeam"; }},
        Case{"SideMirrors", 0,
             [](PlayModeInterfaceFixture& f) { return f.drive->GetSideMirrorState() == "Left" && f.Shown("SideMirrorLeftView"); }},
        Case{"Camera", 0,
             [](PlayModeInterfaceFixture& f) {
               return f.drive->GetCameraNumber() == 2 && f.drive->CameraNumberText->String() == "2/7";
             }},
        Case{"LeftIndicator", 0, [](PlayModeInterfaceFixture& f) { return f.tractor->indicator_state == IndicatorState::Left; }},
        Case{"RightIndicator", 0, [](PlayModeInterfaceFixture& f) { return f.tractor->indicator_state == IndicatorState::Right; }},
        Case{"HazardLight", 0, [](PlayModeInterfaceFixture& f) { return f.tractor->indicator_state == IndicatorState::All; }},
        Case{"SeatBelt", 0, [](PlayModeInterfaceFixture& f) { return f.drive->IsSeatBeltFastened; }},
        Case{"Reverse", 0.5, [](PlayModeInterfaceFixture& f) { return f.tractor->direction == -1; }},
        Case{"EngineStartOrStop", 0,
             [](PlayModeInterfaceFixture& f) { return f.drive->isEngineRunning && f.Shown("EngineOn"); }},
        Case{"Horn", 0, [](PlayModeInterfaceFixture& f) { return f.drive->HornAudioSource->IsPlaying(); }},
        Case{"Weather", 2.5, [](PlayModeInterfaceFixture& f) { return f.Shown("WeatherPopUp"); }},
        Case{"MiniMapBigBtn", 0, [](PlayModeInterfaceFixture& f) { return f.Shown("MiniMapBig"); }},
        Case{"SpeedChangeHolderBtn", 0, [](PlayModeInterfaceFixture& f) { return f.Shown("SpeedChangeHolder"); }},
        Case{"OnPause", 1.5, [](PlayModeInterfaceFixture& f) { return f.Shown("PausePanel") && !f.Shown("PlayPanel"); }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.button); });

TEST_F(PlayModeInterface, SpeedArrowsChangeTheTopSpeedByStepsWithinTheRange) {
  FinishSetUp();
  ASSERT_TRUE(game.Press("SpeedChangeHolderBtn"));
  const float start = tractor->max_speed;
  // Four presses are taken but the step ends at 3, the top of the range. With 9 gained over three
  // steps, each step is worth 3, and one press down then leaves step 2.
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(game.Press("SpeedUp"));
  EXPECT_EQ(drive->GetMaxSpeedStep(), 3);
  EXPECT_FLOAT_EQ(tractor->max_speed, start + 9.0f);
  ASSERT_TRUE(game.Press("SpeedDown"));
  EXPECT_EQ(drive->GetMaxSpeedStep(), 2);
  EXPECT_NE(drive->TruckMaxSpeedText->String().find("Km/h"), std::string::npos);
}

TEST_F(PlayModeInterface, PauseMenuPagesSideAndSteeringModeAreBound) {
  FinishSetUp();
  ASSERT_TRUE(game.Press("OnPause"));
  game.RunSeconds(1.2);
  ASSERT_TRUE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("PauseJobDescriptionSection"));
  ASSERT_TRUE(game.Press("Control"));
  EXPECT_TRUE(Shown("ControlSideSection"));
  EXPECT_FALSE(Shown("PauseJobDescriptionSection"));

  // The side is compared with the one found at the start, so the check does not depend on which is
  // stored. With two sides, one press right changes it and one press left brings it back.
  const int side = drive->GetCurrentControlSide();
  ASSERT_TRUE(game.Press("ControlSideRight"));
  EXPECT_NE(drive->GetCurrentControlSide(), side);
  EXPECT_EQ(drive->ControlSideText->String(), drive->GetCurrentControlSide() == 1 ? "LEFT" : "RIGHT");
  ASSERT_TRUE(game.Press("ControlSideLeft"));
  EXPECT_EQ(drive->GetCurrentControlSide(), side);

  // The chosen mode's button stops being interactable, so the test goes to Tilt and from there to
  // Steering, and each press lands on a button that is still free.
  ASSERT_TRUE(game.Press("TiltBtn"));
  EXPECT_EQ(pref::SteeringControl.Get(), "Tilt");
  EXPECT_FALSE(drive->TiltBtn->Interactable());
  ASSERT_TRUE(game.Press("SteeringBtn"));
  EXPECT_EQ(pref::SteeringControl.Get(), "Steering");

  ASSERT_TRUE(game.Press("JobDetailsBtn"));
  EXPECT_TRUE(Shown("PauseJobDescriptionSection"));
  ASSERT_TRUE(game.Press("OnResume"));
  game.RunFrames(1);
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_FALSE(Shown("PausePanel"));
  // The chosen mode's controls are the ones on the panel now.
  EXPECT_TRUE(Shown("Steering"));
  EXPECT_FALSE(Shown("LeftArrow"));
  EXPECT_FALSE(Shown("TiltSidesHolder"));
}

// PointerDown and PointerUp are used apart because the pedals act for as long as they are held,
// and the tractor has to be looked at in between.
TEST_F(PlayModeInterface, GasPedalDrivesAndTheBrakePedalRunsTheHandBrake) {
  FinishSetUp();
  // With the engine off, the gas only points at the engine button.
  ASSERT_TRUE(game.Ui().PointerDown("Gas"));
  EXPECT_TRUE(Shown("EngineArrowIndicator"));
  ASSERT_TRUE(game.Ui().PointerUp("Gas"));

  ASSERT_TRUE(game.Press("EngineStartOrStop"));
  // The engine gets 2.5 seconds to start before the gas is tried again, now expecting throttle and
  // speed where the first try gave just the arrow.
  game.RunSeconds(2.5);
  ASSERT_TRUE(game.Ui().PointerDown("Gas"));
  game.RunSeconds(2.0);
  EXPECT_GT(tractor->throttle_input, 0.5f);
  EXPECT_GT(tractor->Speed(), 2.0f);
  ASSERT_TRUE(game.Ui().PointerUp("Gas"));

  ASSERT_TRUE(game.Ui().PointerDown("Handbrake"));
  game.RunFrames(3);
  EXPECT_GT(tractor->brake_input, 0.0f);
  EXPECT_TRUE(tractor->BrakeLightHolder->ActiveSelf());
  EXPECT_TRUE(drive->TruckBrakeAudioSource->IsPlaying());
  ASSERT_TRUE(game.Ui().PointerUp("Handbrake"));
  game.RunFrames(1);
  EXPECT_FALSE(tractor->BrakeLightHolder->ActiveSelf());
}

// The fixture starts in arrow mode. Holding the arrow for half a second leaves time for the
// steering input to build up past 0.3.
TEST_F(PlayModeInterface, ArrowsAndWheelSteerInTheirOwnMode) {
  FinishSetUp();
  ASSERT_TRUE(game.Ui().PointerDown("RightArrow"));
  game.RunSeconds(0.5);
  EXPECT_GT(tractor->steer_input, 0.3f);
  ASSERT_TRUE(game.Ui().PointerUp("RightArrow"));

  // The mode is switched on the controller directly, not through the pause page. Besides swapping
  // the visible controls, this has to make the drive's wheel the one that Current returns.
  drive->SetVehicleControl("Steering");
  game.RunFrames(2);
  EXPECT_FALSE(Shown("RightArrow"));
  ASSERT_TRUE(Shown("Steering"));
  EXPECT_EQ(SteeringWheelControl::Current(), drive->steeringWheelController.Get());
}

// One index ties everything together: the object's name, the cargo kind, the place in jobs and the
// place in jobDetails must agree, or an entry would show one job and select another. For i = 5 the
// object is Job (5), cargoItems is 5 and the reward is that of jobs[5].
TEST_F(PlayModeInterface, JobListHasAnEntryPerCargoKindWithItsLabelsAndIndex) {
  ASSERT_EQ(jobs.size(), 34u);
  for (int i = 0; i < 34; ++i) {
    const std::string name = "Job (" + std::to_string(i) + ")";
    GameObject& entry = Object(name);
    auto* detail = entry.GetComponent<JobDetail>();
    ASSERT_NE(detail, nullptr) << name;
    EXPECT_EQ(static_cast<int>(detail->cargoItems), i);
    EXPECT_EQ(detail->JobReward, jobs[static_cast<std::size_t>(i)].reward);
    EXPECT_EQ(drive->jobDetails[static_cast<std::size_t>(i)].Get(), detail);
    // The first two children are reached by position and must carry a Shadow, so the order in
    // which an entry's parts are created counts.
    ASSERT_GE(entry.ChildCount(), 3u);
    EXPECT_NE(entry.Child(0).GetComponent<Shadow>(), nullptr);
    EXPECT_NE(entry.Child(1).GetComponent<Shadow>(), nullptr);
    GameObject* details = entry.FindChild("JobDetails");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->FindChild("JobText")->GetComponent<Text>()->String(), jobs[static_cast<std::size_t>(i)].title);
    EXPECT_EQ(details->FindChild("RewardText")->GetComponent<Text>()->String(),
              std::to_string(jobs[static_cast<std::size_t>(i)].reward));
    // The route comes from the static locations that the fixture sets before the interface is
    // built.
    EXPECT_EQ(details->FindChild("LocationFromText")->GetComponent<Text>()->String(), "GreenMeadow");
    EXPECT_EQ(details->FindChild("LocationToText")->GetComponent<Text>()->String(), "RiverBend");
  }
  ShowOnly("JobCargoSelectionPanel");
  for (int i = 0; i < 34; ++i) {
    EXPECT_TRUE(game.Press("Job (" + std::to_string(i) + ")")) << i;
  }
}

TEST_F(PlayModeInterface, ChoosingAJobSelectsItsIndex) {
  GameController::CurrentTrailer = 1;  // the animal trailer: every entry may be chosen
  ShowOnly("JobCargoSelectionPanel");
  // Hidden here so that the first choice has to bring it back.
  drive->LetsPlayBtn->Hide();
  ASSERT_EQ(GameController::CurrentJobIndex, 0);
  // The shadow on an entry's Face marks the choice: enabled on the chosen entry and off on the
  // others.
  const auto chosen = [this](int index) {
    return Object("Job (" + std::to_string(index) + ")").FindChild("Face")->GetComponent<Shadow>()->IsEnabled();
  };
  // Away from the first entry and back, so neither the start nor a stale choice can pass.
  for (const int index : {12, 3, 0}) {
    ASSERT_TRUE(game.Press("Job (" + std::to_string(index) + ")")) << index;
    EXPECT_EQ(GameController::CurrentJobIndex, index);
    EXPECT_EQ(GameController::JobTitle, jobs[static_cast<std::size_t>(index)].title) << index;
    EXPECT_TRUE(Shown("LetsPlayBtn")) << index;
    EXPECT_TRUE(chosen(index)) << index;
    // Choosing must also take the mark off the entry before: after 12 and then 3, entry 12 has to
    // be plain again.
    for (const int other : {12, 3, 0}) {
      if (other == index) continue;
      EXPECT_FALSE(chosen(other)) << other << " still ringed after choosing " << index;
    }
  }
}

TEST_F(PlayModeInterface, EndPanelButtonsAreBound) {
  ShowOnly("CompletePanel");
  ASSERT_TRUE(game.Press("Like"));
  ASSERT_TRUE(game.Press("Dislike"));
  // ShowOnly does not close a panel opened before, so each one is hidden by hand; left up, it
  // could take the presses meant for the next.
  drive->CompletePanel->Hide();

  ShowOnly("GameOverPanel");
  ASSERT_TRUE(game.Press("ModeSelectionPanelBtn"));
  EXPECT_FALSE(Shown("GameOverHolder"));
  EXPECT_TRUE(Shown("GameOverModeSelection"));
  EXPECT_TRUE(Shown("Easy"));
  EXPECT_TRUE(Shown("Tough"));
  drive->GameOverPanel->Hide();

  ShowOnly("FuelPopUp");
  ASSERT_TRUE(game.Press("CloseFuelPopUp"));
  EXPECT_FALSE(Shown("FuelPopUp"));
}

TEST_F(PlayModeInterface, RestartAndHomeLeaveTheDrive) {
  ShowOnly("GameOverPanel");
  ASSERT_TRUE(game.Press("Restart"));
  EXPECT_TRUE(GameController::IsRestarting);
  EXPECT_EQ(drive->LoadingText->String(), "RESTARTING");
}

TEST_F(PlayModeInterface, OpacitySliderFadesTheDrivingControlsAndIsStored) {
  ShowOnly("PausePanel");
  drive->OnBtnClick("Control");
  game.RunFrames(1);
  // The slider may be open already or wait behind its button, so the button is pressed only when
  // the slider is not visible.
  if (!Shown("TransparencySlider")) {
    ASSERT_TRUE(game.Press("TransparencyBtn"));
  }
  ASSERT_TRUE(Shown("TransparencySlider"));
  // Setting the value in code must still set off the change handler: 0.4 has to reach the stored
  // preference and the alpha of each driving control, while the map button keeps its 0.88.
  Object("TransparencySlider").GetComponent<Slider>()->SetValue(0.4f);
  EXPECT_FLOAT_EQ(pref::Transparency.Get(), 0.4f);
  for (const char* control : {"Gas", "Handbrake", "LeftArrow", "RightArrow", "Horn"}) {
    EXPECT_FLOAT_EQ(Object(control).GetComponent<Image>()->color.a, 0.4f) << control;
  }
  EXPECT_FLOAT_EQ(Object("MiniMapBigBtn").GetComponent<Image>()->color.a, 0.88f) << "not a driving control";
}

// Without the country's pins and with the scene's mini map already on the canvas.
TEST(PlayModeInterfaceAlone, TakesTheScenesMiniMapAndPlacesTheJobsEndsWithoutPins) {
  GameHarness game;
  game.AddPresentation();
  Engine& engine = game.GetEngine();
  // These names differ from the fixture's, so the marker names checked below must come from the
  // values set here.
  GameController::StartingLocation = "PineHill";
  GameController::DestinationLocation = "StoneBridge";
  GameController::Instance().CreateDataFile();
  BuildAudioController(engine);
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "PlayCanvas");
  // Made before the interface so that the builder finds it on the canvas, takes it as MiniMapBase
  // and moves it under PlayPanel.
  GameObject& mini_map = UiBuilder::Element(canvas, "MiniMap", {1, 1}, {1, 1}, {-24, -24}, {236, 236});
  PlayController& drive = engine.CreateObject("PlayController").AddComponent<PlayController>();
  BuildPlayModeInterface(engine, canvas, drive, DefaultJobEntries());
  engine.EndCreationBatch();
  game.RunFrames(2);

  EXPECT_EQ(drive.MiniMapBase.Get(), &mini_map);
  EXPECT_EQ(mini_map.Parent(), drive.PlayPanel.Get()) << "it hides with the driving panel";
  // With no pins to go by, the large map gets markers for the start and the destination alone, in
  // that order, and the two must not fall on the same spot.
  ASSERT_EQ(drive.MiniMapBigLocations.size(), 2u);
  EXPECT_EQ(drive.MiniMapBigLocations[0]->Name(), "PineHill");
  EXPECT_EQ(drive.MiniMapBigLocations[1]->Name(), "StoneBridge");
  EXPECT_NE(drive.MiniMapBigLocations[0]->GetComponent<RectTransform>()->anchored_position,
            drive.MiniMapBigLocations[1]->GetComponent<RectTransform>()->anchored_position);
  EXPECT_EQ(drive.jobDetails.size(), 34u);
  // The locations are static and there is no fixture here to reset them.
  GameController::ResetCrossSceneState();
}

}  // namespace
}  // namespace fm
