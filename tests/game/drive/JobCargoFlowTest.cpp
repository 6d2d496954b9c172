/*
 * Runs the choice of a job from the opened list to a driving vehicle with its load on the trailer.
 * SelectJobCargo marks an entry and previews its load, LetsPlay either opens the difficulty choice
 * or asks for an advert that unlocks the cargo, and the difficulty decides whether the load is
 * fixed in place after two seconds. The chosen job is held in static GameController fields, which
 * is how it survives a restart of the scene. The fixture builds the panels and the trailer by
 * hand, and its object names and child order are what the helpers look things up by.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/builders/UiBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/DriveFixture.h"
#include "game/drive/JobDetail.h"
#include "game/drive/VehicleCargoSetup.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// The kinds the trailer really carries. The jobs picked in the advert and preview tests point at
// these, because the preview checks need a load that exists.
constexpr CargoItems kLoads[] = {CargoItems::Apple, CargoItems::Gabion, CargoItems::WoodBarrel, CargoItems::WoodLumber2,
                                 CargoItems::Pig};

// Gives each job its own amount, so a label showing the wrong entry's reward is noticed: job 0
// pays 900, job 22 pays 1120.
int RewardOf(int job) { return 900 + job * 10; }

/// The drive with the whole job list (entry i carries cargo kind i) and its panels, and a
/// trailer whose cargo set-up holds five loads of two loose pieces each.
class JobCargoFlowTest : public DriveFixture {
 protected:
  explicit JobCargoFlowTest(const Setup& setup = Setup{}) : DriveFixture(setup) {
    GameController::StartingLocation = "Farm";
    GameController::DestinationLocation = "Mill";
    Engine& engine = game.GetEngine();
    GameObject& canvas = drive->Owner();
    // The objects refer to one another, so all the references are filled in before the batch is
    // closed, and one frame runs after that.
    engine.BeginCreationBatch();
    GameObject& list = UiBuilder::Fill(canvas, "JobCargoSelectionPanel");
    list.Hide();
    drive->JobCargoSelectionPanel = &list;
    for (int i = 0; i < kCargoItemCount; ++i) {
      GameObject& entry = list.CreateChild("Job (" + std::to_string(i) + ")");
      // Highlighted() reads these two as children 0 and 1, so they must be created before anything
      // else in the entry.
      for (const char* highlight : {"Outline", "Glow"}) {
        entry.CreateChild(highlight).AddComponent<Shadow>().SetEnabled(false);
      }
      GameObject& details = entry.CreateChild("JobDetails");
      for (const char* label : {"JobText", "LocationFromText", "LocationToText", "RewardText"}) {
        details.CreateChild(label).AddComponent<Text>();
      }
      details.FindChild("JobText")->GetComponent<Text>()->SetText("JOB " + std::to_string(i));
      auto& job = entry.AddComponent<JobDetail>();
      // The position in the list is also the cargo kind. The tests use one number for both, for
      // example 5 for Gabion.
      job.cargoItems = static_cast<CargoItems>(i);
      job.JobReward = RewardOf(i);
      drive->jobDetails.emplace_back(&job);
    }
    GameObject& confirm = UiBuilder::Fill(list, "LetsPlayBtn");
    confirm.CreateChild("Unlocked");
    confirm.CreateChild("Locked");
    drive->LetsPlayBtn = &confirm;
    drive->CantSelectAnimalError = &UiBuilder::Fill(list, "CantSelectAnimalError");
    drive->CantSelectAnimalError->Hide();
    drive->ModeSelectionPanel = &UiBuilder::Fill(canvas, "ModeSelectionPanel");
    drive->ModeSelectionPanel->Hide();
    GameObject& result = UiBuilder::Fill(canvas, "RewardedOrNotPanel");
    result.Hide();
    drive->RewardedOrNotPanel = &result;
    drive->RewardedOrNotPanelTitleText = &result.CreateChild("RewardedOrNotPanelTitleText").AddComponent<Text>();
    drive->RewardedOrNotPanelDesText = &result.CreateChild("RewardedOrNotPanelDesText").AddComponent<Text>();
    for (auto [labels, name] : {std::pair{&drive->JobTitleTexts, "JobTitleText"},
                                std::pair{&drive->FromCountryTexts, "FromCountryText"},
                                std::pair{&drive->ToCountryTexts, "ToCountryText"},
                                std::pair{&drive->RewardAmountText, "RewardAmountText"}}) {
      // Adding a text to each of the four lists also gives Label() a first element to read.
      labels->emplace_back(&drive->PauseJobDescriptionSection->CreateChild(name).AddComponent<Text>());
    }
    drive->vehicleCamera = camera->ViewCamera();

    GameObject& trailer = engine.CreateObject("Trailer");
    trailer.GetTransform().SetLocalPosition({0.0f, 0.0f, 40.0f});
    cargo = &trailer.AddComponent<VehicleCargoSetup>();
    GameObject& view = trailer.CreateChild("CargoSelectionCamera");
    view.AddComponent<Camera>();
    view.Hide();
    cargo->CargoSelectionCamera = &view;
    float x = 0.0f;
    for (CargoItems kind : kLoads) {
      // Load() finds a load by this name, so it has to come from CargoItemName.
      GameObject& load = trailer.CreateChild(std::string(CargoItemName(kind)));
      for (float z : {0.0f, 1.0f}) {
        GameObject& piece = load.CreateChild("Piece");
        piece.SetTag("Cargo");
        // Pieces are 0.5 m cubes set 1 m apart, and x moves on by 2 m per load, so no two boxes
        // overlap. Overlapping bodies would push each other away.
        piece.GetTransform().SetLocalPosition({x, 0.3f, z});
        piece.AddComponent<RigidBody>().SetMass(20.0f);
        piece.AddComponent<BoxCollider>().size = glm::vec3(0.5f);
      }
      load.Hide();
      cargo->MyCargoItems.emplace_back(&load);
      x += 2.0f;
    }
    engine.EndCreationBatch();
    game.RunFrames(1);
  }

  // A null result means the load is no longer on the trailer, since references that have become
  // empty are skipped. A load that is merely hidden is still found, so tests can tell hidden from
  // removed.
  GameObject* Load(CargoItems kind) {
    for (const Ref<GameObject>& load : cargo->MyCargoItems) {
      if (load && load->Name() == CargoItemName(kind)) return load.Get();
    }
    return nullptr;
  }
  int BodiesOf(CargoItems kind) {
    GameObject* load = Load(kind);
    // A missing load gives -1 and not 0, because 0 is what the easy mode test expects of a load
    // that is still there but has lost its rigid bodies.
    return load ? static_cast<int>(load->GetComponentsInChildren<RigidBody>(true).size()) : -1;
  }
  bool Highlighted(int job) {
    GameObject& entry = drive->jobDetails[static_cast<std::size_t>(job)]->Owner();
    // Both shadows have to be on to count as highlighted, so a false result only says that at
    // least one is off.
    return entry.Child(0).GetComponent<Shadow>()->IsEnabled() && entry.Child(1).GetComponent<Shadow>()->IsEnabled();
  }
  bool LockShown() { return drive->LetsPlayBtn->FindChild("Locked")->ActiveSelf(); }
  bool UnlockShown() { return drive->LetsPlayBtn->FindChild("Unlocked")->ActiveSelf(); }
  std::string Label(const std::vector<Ref<Text>>& labels) { return labels.front()->String(); }

  /// Confirms the WoodBarrel job with a difficulty, checks what the choice sets up and runs to
  /// just before the easy mode would fix the load.
  void ConfirmWoodBarrel(const char* mode) {
    // The ASSERT below leaves this helper only, not the test that called it; the calling test
    // would go on with its own checks.
    Click("JobCargoSelectionPanel");
    drive->SelectJobCargo(22);
    tractor->Rigid().SetKinematic(true);  // as the cargo gate left it
    // The stopped time and the kinematic tractor stand for the state at the cargo gate. LetsPlay
    // has to undo both before a difficulty is chosen.
    game.GetEngine().GetTime().SetScale(0.0f);
    Click("LetsPlay");
    ASSERT_TRUE(Shown("ModeSelectionPanel"));
    EXPECT_FALSE(tractor->Rigid().IsKinematic());
    EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
    Click(mode);
    EXPECT_FALSE(Shown("ModeSelectionPanel"));
    EXPECT_TRUE(Shown("PlayPanel"));
    EXPECT_FALSE(cargo->CargoSelectionCamera->ActiveSelf());
    EXPECT_TRUE(camera->ViewCamera()->IsEnabled());
    EXPECT_TRUE(tractor->EngineStarting() || tractor->EngineRunning());
    // Only the chosen load is left on the trailer.
    for (CargoItems load : kLoads) EXPECT_EQ(Load(load) != nullptr, load == CargoItems::WoodBarrel);
    EXPECT_EQ(GameController::JobRewardAmount, RewardOf(22));
    EXPECT_EQ(Label(drive->JobTitleTexts), "JOB 22");
    EXPECT_EQ(Label(drive->FromCountryTexts), "Farm");
    EXPECT_EQ(Label(drive->ToCountryTexts), "Mill");
    // Job 22 pays 900 + 22 * 10 = 1120, and the static amount and the pause label have to agree on
    // it.
    EXPECT_EQ(Label(drive->RewardAmountText), std::to_string(RewardOf(22)));
    EXPECT_TRUE(Shown("PauseBtn"));
    // The calling tests go on from here: another 0.2 s makes 2.1 s, just past the moment at which
    // easy mode fixes the load.
    game.RunSeconds(1.9);
    EXPECT_EQ(BodiesOf(CargoItems::WoodBarrel), 2) << "loose just before the two seconds";
  }

  VehicleCargoSetup* cargo = nullptr;
};

TEST_F(JobCargoFlowTest, EveryEntryShowsTheRouteAndItsRewardOnceTheListOpens) {
  Click("JobCargoSelectionPanel");
  // Samples the start, the middle and a late entry of the list. Their rewards differ, 900, 1070
  // and 1230, so a text copied from one entry to all would fail.
  for (int i : {0, 17, 33}) {
    GameObject* details = drive->jobDetails[static_cast<std::size_t>(i)]->Owner().FindChild("JobDetails");
    EXPECT_EQ(details->FindChild("LocationFromText")->GetComponent<Text>()->String(), "Farm");
    EXPECT_EQ(details->FindChild("LocationToText")->GetComponent<Text>()->String(), "Mill");
    EXPECT_EQ(details->FindChild("RewardText")->GetComponent<Text>()->String(), std::to_string(RewardOf(i)));
  }
}

// The two cameras swap: the trailer's object becomes active while the drive camera's component is
// disabled.
TEST_F(JobCargoFlowTest, TheJobListStopsTheDriveAndShowsTheTrailerThroughItsOwnCamera) {
  Click("JobCargoSelectionPanel");
  EXPECT_TRUE(Shown("JobCargoSelectionPanel"));
  EXPECT_FALSE(Shown("PlayPanel"));
  EXPECT_TRUE(cargo->CargoSelectionCamera->ActiveSelf());
  EXPECT_FALSE(camera->ViewCamera()->IsEnabled());
}

TEST_F(JobCargoFlowTest, OnAFreshInstallOnlyPigAndWoodBarrelCanBeConfirmedAtOnce) {
  struct Case {
    int job;
    bool unlocked;
  };
  // Two unlocked kinds come first, then three locked ones. All five passes share one drive, so
  // each begins with what the pass before left behind.
  for (const Case& c : {Case{22, true}, Case{29, true}, Case{0, false}, Case{28, false}, Case{5, false}}) {
    SCOPED_TRACE(c.job);
    const std::string kind(CargoItemName(static_cast<CargoItems>(c.job)));
    Click("JobCargoSelectionPanel");
    // An unlocked pass leaves this panel open, which would spoil the check for a locked one that
    // follows.
    drive->ModeSelectionPanel->Hide();
    // On the second pass this is 22, so that entry must lose its highlight when 29 is chosen. On
    // the first pass it is whatever the drive began with, and it may equal the new job, hence the
    // guard below.
    const int before = GameController::CurrentJobIndex;
    drive->SelectJobCargo(c.job);
    EXPECT_EQ(GameController::CurrentJobIndex, c.job);
    EXPECT_EQ(GameController::JobTitle, "JOB " + std::to_string(c.job));
    EXPECT_TRUE(Highlighted(c.job));
    if (before != c.job) {
      EXPECT_FALSE(Highlighted(before)) << "the highlight moves";
    }
    EXPECT_EQ(pref::CargoItemIsUnlocked(kind).Get(), c.unlocked ? "Yes" : "No") << "written at the first choice";
    EXPECT_TRUE(Shown("LetsPlayBtn"));
    EXPECT_EQ(UnlockShown(), c.unlocked);
    EXPECT_EQ(LockShown(), !c.unlocked);
    // The preview shows the chosen load alone, where the trailer has it.
    for (CargoItems load : kLoads) {
      // No difficulty is picked in this loop, so no load has been removed and Load() finds all
      // five. Exactly one may be active.
      EXPECT_EQ(Load(load)->ActiveSelf(), CargoItemName(load) == kind) << CargoItemName(load);
    }

    // A marker set by the test. A request for an advert replaces it, and so does the handling of a
    // failed one, so a value other than the marker proves that LetsPlay asked, whichever of the
    // two has happened.
    AdsManager::Instance().RewardedAdFor = "None";
    Click("LetsPlay");
    EXPECT_EQ(Shown("ModeSelectionPanel"), c.unlocked);
    EXPECT_EQ(Shown("JobCargoSelectionPanel"), !c.unlocked);
    // A locked one asked for its advert: it is still showing, or its failure has been handled.
    if (c.unlocked) {
      EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "None");
    } else {
      EXPECT_NE(AdsManager::Instance().RewardedAdFor, "None");
    }
    network->CloseShownAd();
    // Lets a result panel opened by a failed advert close again, which takes two seconds, before
    // the next pass starts.
    game.RunSeconds(2.1);
  }
}

TEST_F(JobCargoFlowTest, AWatchedAdvertUnlocksTheCargoAndTheJobCanThenBeConfirmed) {
  AdsManager& ads = Started();
  Click("JobCargoSelectionPanel");
  drive->SelectJobCargo(5);
  Click("LetsPlay");
  EXPECT_EQ(ads.RewardedAdFor, "UnlockCargoItem");
  EXPECT_FALSE(Shown("ModeSelectionPanel"));
  // The cargo is unlocked by the advert being watched to its end. Nothing has been unlocked when
  // LetsPlay merely asks for it.
  ASSERT_TRUE(network->WatchToEnd());
  game.RunFrames(3);
  EXPECT_EQ(LastEffect(), "Achievement");
  EXPECT_EQ(drive->RewardedOrNotPanelTitleText->String(), "<color=lime>CONGRATULATIONS</color>");
  EXPECT_EQ(drive->RewardedOrNotPanelDesText->String(), "CARGO ITEM: Gabion IS UNLOCKED");
  EXPECT_EQ(pref::CargoItemIsUnlocked("Gabion").Get(), "Yes");
  EXPECT_TRUE(UnlockShown());
  EXPECT_FALSE(LockShown());
  EXPECT_EQ(ads.RewardedAdFor, "");
  EXPECT_TRUE(Shown("RewardedOrNotPanel"));
  // The result panel stays for two seconds: it is still up at 1.9 s and gone at 2.1 s.
  game.RunSeconds(1.9);
  EXPECT_TRUE(Shown("RewardedOrNotPanel"));
  game.RunSeconds(0.2);
  EXPECT_FALSE(Shown("RewardedOrNotPanel"));

  // The same button now confirms the job, because the cargo's stored state is "Yes".
  Click("LetsPlay");
  EXPECT_TRUE(Shown("ModeSelectionPanel"));
  EXPECT_FALSE(Shown("JobCargoSelectionPanel"));
}

// Started() is not called here, so there is no loaded advert and the request fails within a couple
// of frames.
TEST_F(JobCargoFlowTest, AnAdvertThatCannotBeShownKeepsTheCargoLockedAndSaysWhy) {
  Click("JobCargoSelectionPanel");
  drive->SelectJobCargo(0);
  Click("LetsPlay");  // nothing loaded: the result comes back false at once
  game.RunFrames(2);
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_EQ(drive->RewardedOrNotPanelTitleText->String(), "<color=red>ERROR</color>");
  EXPECT_EQ(drive->RewardedOrNotPanelDesText->String(),
            "- AD SKIPPED OR NOT AVAILABLE\n- CHECK INTERNET CONNECTION");
  EXPECT_EQ(pref::CargoItemIsUnlocked("Apple").Get(), "No");
  EXPECT_TRUE(LockShown());
  EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "");
  EXPECT_TRUE(Shown("RewardedOrNotPanel"));
  game.RunSeconds(2.1);
  EXPECT_FALSE(Shown("RewardedOrNotPanel"));
  // A failed advert must not count as an unlock, so a second press still does not open the
  // difficulty choice.
  Click("LetsPlay");
  EXPECT_FALSE(Shown("ModeSelectionPanel"));
}

TEST_F(JobCargoFlowTest, AnAnimalJobNeedsTheAnimalTrailerAndAnotherJobThenWorks) {
  GameController::CurrentTrailer = 2;
  Click("JobCargoSelectionPanel");
  // Job 3 is chosen first to give the refused animal job a selection it must leave alone: index
  // and highlight both stay at 3.
  drive->SelectJobCargo(3);
  drive->SelectJobCargo(29);
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_FALSE(Shown("LetsPlayBtn"));
  EXPECT_TRUE(Shown("CantSelectAnimalError"));
  EXPECT_EQ(GameController::CurrentJobIndex, 3) << "the choice stays";
  EXPECT_TRUE(Highlighted(3));

  // Job 28 is not an animal, so it has to clear the error and bring the confirm button back
  // without the list being reopened.
  drive->SelectJobCargo(28);
  EXPECT_TRUE(Shown("LetsPlayBtn"));
  EXPECT_FALSE(Shown("CantSelectAnimalError"));
  EXPECT_EQ(GameController::CurrentJobIndex, 28);
  EXPECT_EQ(GameController::JobTitle, "JOB 28");
  EXPECT_TRUE(Load(CargoItems::WoodLumber2)->ActiveSelf());
}

TEST_F(JobCargoFlowTest, AnEntryOutsideTheListIsLoggedAndChangesNothing) {
  LogCapture log;
  drive->SelectJobCargo(22);
  // Leaves indexes 0 to 24, so 27 is past the end although it is still a valid cargo kind. The
  // entry objects remain; only the references to them are dropped.
  drive->jobDetails.resize(25);
  drive->SelectJobCargo(27);
  drive->SelectJobCargo(-1);
  EXPECT_TRUE(log.Contains("no job entry 27"));
  EXPECT_EQ(GameController::CurrentJobIndex, 22);
  EXPECT_EQ(GameController::JobTitle, "JOB 22");
}

TEST_F(JobCargoFlowTest, EasyFixesTheLoadToTheTrailerTwoSecondsAfterTheChoice) {
  ConfirmWoodBarrel("EasyMode");
  EXPECT_EQ(GameController::ToughOrEasyMode, "Easy");
  // With the 1.9 s already run by the helper this makes 2.1 s. The count must be 0 and not -1: the
  // load stays and only its bodies go.
  game.RunSeconds(0.2);
  EXPECT_EQ(BodiesOf(CargoItems::WoodBarrel), 0);
}

TEST_F(JobCargoFlowTest, ToughLeavesTheLoadLoose) {
  ConfirmWoodBarrel("ToughMode");
  EXPECT_EQ(GameController::ToughOrEasyMode, "Tough");
  // Nearly five seconds after the choice in all, well past the moment at which easy mode would
  // have acted.
  game.RunSeconds(3.0);
  EXPECT_EQ(BodiesOf(CargoItems::WoodBarrel), 2);
}

/// The scene loaded again after a restart, with the job chosen before it.
class RestartedJobTest : public JobCargoFlowTest {
 protected:
  // Static because it is called to make the argument of the base constructor, before any part of
  // the object exists.
  static Setup BeforeTheFirstFrame() {
    Setup setup;
    setup.finish_setup = false;
    return setup;
  }

  RestartedJobTest() : JobCargoFlowTest(BeforeTheFirstFrame()) {
    // As the restart left them; the set-up reads them at its end.
    GameController::IsRestarting = true;
    // The base constructor has already run one frame by now. That is early enough, since
    // finish_setup is false and the set-up has not reached its end.
    GameController::CurrentJobIndex = 22;
    GameController::JobTitle = "JOB 22";
    GameController::ToughOrEasyMode = "Easy";
  }
};

TEST_F(RestartedJobTest, TheJobCargoAndDifficultyStayAndTheJobListDoesNotOpen) {
  // Hidden first, so that finding it shown afterwards proves the set-up brought it back.
  drive->PauseBtn->Hide();
  game.RunSeconds(kSetUpSeconds);
  EXPECT_FALSE(GameController::IsRestarting);
  EXPECT_EQ(Label(drive->JobTitleTexts), "JOB 22");
  EXPECT_EQ(Label(drive->RewardAmountText), std::to_string(RewardOf(22)));
  // The test sets no reward itself, so 1120 can only come from looking up entry 22 by the index
  // that was kept.
  EXPECT_EQ(GameController::JobRewardAmount, RewardOf(22));
  EXPECT_TRUE(Shown("PauseBtn"));
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_FALSE(Shown("JobCargoSelectionPanel"));
  EXPECT_FALSE(Shown("ModeSelectionPanel"));
  for (CargoItems load : kLoads) EXPECT_EQ(Load(load) != nullptr, load == CargoItems::WoodBarrel);
  EXPECT_TRUE(Load(CargoItems::WoodBarrel)->ActiveSelf());
  EXPECT_EQ(BodiesOf(CargoItems::WoodBarrel), 2);
  // The two seconds of easy mode count from the end of the set-up, so the pieces are loose when it
  // finishes and fixed 2.1 s later.
  game.RunSeconds(2.1);
  EXPECT_EQ(BodiesOf(CargoItems::WoodBarrel), 0) << "the easy mode chosen before holds again";
}

}  // namespace
}  // namespace fm
