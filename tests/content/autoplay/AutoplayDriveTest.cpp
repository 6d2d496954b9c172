/*
 * Plays whole drives, or chosen stretches of them, and checks the driver's report against the
 * scene and the saved cash. Each test builds its own AutoplayDrive, changes what it needs, adds
 * the driver, sets its start, stop or style before the first frame, then runs it under a limit of
 * game time. RunDriver is true for failures, timeouts and requested stops as well as completed
 * jobs, so the outcome is checked separately.
 */
#include <gtest/gtest.h>

#include "content/autoplay/AutoplayDrive.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/TractorController.h"
#include "game/drive/TrailerAttach.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"

namespace fm {
namespace {

using Stage = ScriptedDriver::Stage;

// The tractor `metres` out on the road to the destination, coupled, the finish shown and the
// engine running; null when the road is missing.
VehicleController* CoupledOnTheRoadOut(AutoplayDrive& drive, float metres) {
  // The route comes from the static start and destination that the AutoplayDrive constructor set,
  // so the drive must already exist.
  const std::vector<glm::vec3> road =
      drive.content.country->Get().Route(GameController::StartingLocation, GameController::DestinationLocation);
  if (road.size() < 10) return nullptr;
  std::size_t from = road.size() - 1;
  float left = 0.0f;
  // Walks back from the destination, adding up segments until `metres` is reached: with points 10
  // m apart, 220 m stops 22 points before the last one.
  while (from > 1 && left < metres) {
    left += glm::distance(road[from], road[from - 1]);
    --from;
  }
  const glm::vec2 at{road[from].x, road[from].z};
  // Facing is taken three points further on, towards the destination. The walk above must
  // therefore have gone back at least three points, or this index runs off the end of the road.
  const glm::vec2 ahead{road[from + 3].x, road[from + 3].z};
  drive.PlaceTractor(at, glm::normalize(ahead - at));
  // The play controller is told of the coupling directly, with no backing onto the hitch, so a
  // driver can begin at DriveToFinish.
  drive.play->OnTrailerAttached();
  VehicleController* tractor = drive.Tractor();
  if (tractor == nullptr) return nullptr;
  if (!tractor->EngineRunning()) tractor->StartEngine();
  // Gives the engine and the scene 2.5 s to settle before a driver takes over.
  drive.game.RunSeconds(2.5);
  return tractor;
}

TEST(AutoplayDriveTest, FromAFreshStartItCouplesTheTrailerReachesTheJobListAndTakesAnOpenJob) {
  AutoplayDrive drive("GreenMeadow", "OldMill");
  ASSERT_NE(drive.play, nullptr);
  ScriptedDriver& driver = drive.AddDriver();
  // The driver stops itself after this stage, which keeps the test to the part before the road and
  // makes the expected outcome "stopped:" with the stage's name.
  driver.stop_after = Stage::ChooseDifficulty;
  ASSERT_TRUE(drive.RunDriver(200.0)) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
  EXPECT_EQ(driver.Report().outcome, "stopped:ChooseDifficulty");

  VehicleController* tractor = drive.Tractor();
  ASSERT_NE(tractor, nullptr);
  EXPECT_NE(tractor->AttachedTrailer(), nullptr) << "backed onto the hitch";
  EXPECT_TRUE(drive.play->IsSeatBeltFastened);
  // Find no longer returning the gate is the sign that it was passed; the job list opens there.
  EXPECT_EQ(drive.game.Find("CargoGates/GreenMeadow"), nullptr) << "the gate was driven through";
  // The cider barrels come before the pigs in the list and are open on a fresh install.
  EXPECT_EQ(driver.Report().job, "CIDER BARRELS TO THE INN");
  EXPECT_EQ(GameController::ToughOrEasyMode, "Easy");
  EXPECT_NE(drive.game.Find("PlayPanel"), nullptr) << "back to driving";
  EXPECT_EQ(drive.game.Find("JobCargoSelectionPanel"), nullptr);
  EXPECT_EQ(drive.game.Find("ModeSelectionPanel"), nullptr);
}

TEST(AutoplayDriveTest, TakesOnlyAJobWhoseCargoIsOpenAndThatTheTrailerCanCarry) {
  struct Case {
    int trailer;
    const char* job;  // or the outcome when there is none to take
  };
  // Trailer 1 can carry the one open cargo and yields a job title. Trailer 3 cannot, so its text
  // is compared with the outcome instead, and the drive must end by itself without choosing.
  for (const Case& c : {Case{1, "PIGS TO THE NEW STY"}, Case{3, "failed:no_unlocked_job"}}) {
    SCOPED_TRACE(c.trailer);
    AutoplayDrive drive("PineHill", "OldMill", c.trailer, 2);
    ASSERT_NE(drive.play, nullptr);
    // Only the pigs are open: the animal trailer takes them, another has nothing to take.
    pref::CargoItemIsUnlocked("WoodBarrel").Set("No");
    // Closed before the driver is added, so the choice is in place well before the job list is
    // reached. Left open, the barrels could be taken ahead of the pigs.
    ScriptedDriver& driver = drive.AddDriver();
    driver.stop_after = Stage::ChooseJob;
    ASSERT_TRUE(drive.RunDriver(200.0)) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
    if (c.trailer == 1) {
      EXPECT_EQ(driver.Report().outcome, "stopped:ChooseJob");
      EXPECT_EQ(driver.Report().job, c.job);
    } else {
      EXPECT_EQ(driver.Report().outcome, c.job);
    }
  }
}

TEST(AutoplayDriveTest, FollowsTheRoadIntoTheDestinationsBayAndReportsThePayThatReachedTheSave) {
  AutoplayDrive drive("OldMill", "RiverBend");
  ASSERT_NE(drive.play, nullptr);
  ASSERT_NE(CoupledOnTheRoadOut(drive, 220.0f), nullptr);
  // Read after the set-up, which puts 1000 into the save, so the later sums start from what the
  // drive itself found there.
  const int cash_before = GameController::Instance().GetTotalCash();

  ScriptedDriver& driver = drive.AddDriver();
  // Starting here skips the hitch and the job list; the reward is then the 900 that the
  // constructor set, not one picked from the list.
  driver.start_at = Stage::DriveToFinish;
  ASSERT_TRUE(drive.RunDriver(180.0)) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
  const DriveReport& report = driver.Report();
  ASSERT_EQ(report.outcome, "completed");
  EXPECT_EQ(report.base_reward, 900);
  EXPECT_GE(report.bonus, 10);
  EXPECT_LE(report.bonus, 49);
  // With a bonus of 30 and no deductions the pay is 900 + 30 = 930, and cash of 1000 becomes 1930.
  // The bonus varies, so the test bounds it and then checks the sums with the reported value.
  EXPECT_EQ(report.pay, report.base_reward + report.bonus - report.deductions);
  EXPECT_EQ(report.cash_before, cash_before);
  EXPECT_EQ(report.cash_after, cash_before + report.pay);
  // The report could agree with itself and still be wrong, so its final cash is also compared with
  // the save.
  EXPECT_EQ(GameController::Instance().GetTotalCash(), report.cash_after);
  EXPECT_GT(report.fuel_used, 0.0f);
}

TEST(AutoplayDriveTest, AnEmptyTankOnTheWayIsRefilledAtThePopUpAndTheJobStillCompletes) {
  AutoplayDrive drive("OldMill", "RiverBend");
  ASSERT_NE(drive.play, nullptr);
  VehicleController* tractor = CoupledOnTheRoadOut(drive, 220.0f);
  ASSERT_NE(tractor, nullptr);
  tractor->fuel = 0.4f;  // a few seconds of driving
  const int cash_before = GameController::Instance().GetTotalCash();
  // The refill is paid from this cash; with too little, the pop-up would stay and the drive would
  // time out.
  ASSERT_GE(cash_before, drive.play->ReFillFuelTankAmount);

  ScriptedDriver& driver = drive.AddDriver();
  driver.start_at = Stage::DriveToFinish;
  ASSERT_TRUE(drive.RunDriver(240.0)) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
  const DriveReport& report = driver.Report();
  ASSERT_EQ(report.outcome, "completed");
  EXPECT_EQ(report.fuel_cost, drive.play->ReFillFuelTankAmount);
  // The refill leaves the cash before the pay arrives, so both show in the final sum: starting
  // cash, less the fuel, plus the pay.
  EXPECT_EQ(report.cash_after, cash_before - report.fuel_cost + report.pay) << "paid for the fuel";
  // Only 0.4 was in the tank at the start, so a higher figure shows that use is still counted
  // after the refill. Staying under one tank shows that the refill itself is not taken for fuel
  // burnt.
  EXPECT_GT(report.fuel_used, 0.4f) << "counts the bought fuel it burnt too";
  EXPECT_LT(report.fuel_used, tractor->fuel_tank_capacity);
}

TEST(AutoplayDriveTest, ARecklessEasyDriveHitsTreesOnTheWayAndIsPaidLessForEachKnock) {
  AutoplayDrive drive("GreenMeadow", "OldMill");
  ASSERT_NE(drive.play, nullptr);
  ScriptedDriver& driver = drive.AddDriver();
  // No difficulty is set here, so the driver takes its default, Easy, where knocks cost money and
  // the job can still be completed.
  driver.reckless = true;
  ASSERT_TRUE(drive.RunDriver(400.0)) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
  const DriveReport& report = driver.Report();
  ASSERT_EQ(report.outcome, "completed");
  // A lower bound, since the tractor may also hit things it did not aim for: three knocks need at
  // least 15 in deductions. The remainder check below shows that the total is made of whole hits.
  EXPECT_GE(report.deductions, 5 * driver.reckless_knocks) << "every tree it swerved into counted";
  EXPECT_EQ(report.deductions % TractorController::kRecklessDeductionPerHit, 0);
  EXPECT_EQ(report.deductions, drive.play->RecklessDeduction);
  EXPECT_EQ(report.pay, report.base_reward + report.bonus - report.deductions);
  EXPECT_EQ(report.cash_after, report.cash_before + report.pay);
  EXPECT_EQ(GameController::Instance().GetTotalCash(), report.cash_after) << "the pay reached the save";
}

TEST(AutoplayDriveTest, ARecklessToughDriveThrowsTheLoadOffAFlatbedAndEndsInGameOverUnpaid) {
  // Whether a given knock throws the barrels off a low-sided flatbed turns on millimetres, so the
  // two flatbeds are tried in turn: a thrown load must end the drive, once and unpaid.
  bool thrown = false;
  // Each trailer gets a fresh drive, and the loop ends at the first thrown load, so the second
  // flatbed runs only when the first kept its barrels.
  for (const int trailer : {4, 2}) {
    SCOPED_TRACE(trailer);
    AutoplayDrive drive("GreenMeadow", "OldMill", trailer);
    ASSERT_NE(drive.play, nullptr);
    ScriptedDriver& driver = drive.AddDriver();
    driver.reckless = true;
    driver.difficulty = "Tough";
    ASSERT_TRUE(drive.RunDriver(400.0)) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
    const DriveReport& report = driver.Report();
    // A load that held is no failure: the job must then complete with deductions, which proves
    // that knocks did happen, and the next trailer is tried.
    if (report.outcome != "game_over") {
      EXPECT_EQ(report.outcome, "completed");
      EXPECT_GT(report.deductions, 0) << "knocked, but the load held";
      continue;
    }
    thrown = true;
    EXPECT_TRUE(GameController::Instance().IsGameOver);
    EXPECT_NE(drive.game.Find("GameOverPanel"), nullptr);
    EXPECT_EQ(drive.game.Find("CompletePanel"), nullptr);
    EXPECT_EQ(report.pay, 0);
    EXPECT_EQ(report.cash_after, report.cash_before) << "nothing paid";
    // The load keeps falling about after the first contact; the drive stays over, once.
    drive.game.RunSeconds(5.0);
    // Checked again after five more seconds, because later contacts of the fallen load must
    // neither bring up the complete panel nor change the cash.
    EXPECT_NE(drive.game.Find("GameOverPanel"), nullptr);
    EXPECT_EQ(drive.game.Find("CompletePanel"), nullptr);
    EXPECT_EQ(GameController::Instance().GetTotalCash(), report.cash_before);
    break;
  }
  EXPECT_TRUE(thrown) << "neither flatbed lost its load to the knocks";
}

TEST(AutoplayDriveTest, AFullScreenAdvertIsClosedOnceItCanBeAndTheDriveGoesOnBehindIt) {
  AutoplayDrive drive("GreenMeadow", "OldMill");
  ASSERT_NE(drive.play, nullptr);
  SimulatedAdsSdk network;
  Ads::Use(&network);
  std::shared_ptr<InterstitialAd> advert;
  // The advert arrives through the callback, so a second of game time is run before it is used.
  // The shared pointer keeps it for the rest of the test.
  network.LoadInterstitial("drive-test", AdRequest{}, [&](std::shared_ptr<InterstitialAd> ad, auto) { advert = ad; });
  drive.game.RunSeconds(1.0);
  ASSERT_NE(advert, nullptr);
  bool closed = false;
  advert->on_closed = [&] { closed = true; };
  advert->Show();

  ScriptedDriver& driver = drive.AddDriver();
  // Runs to half a second before the close control is due, then 1.5 s more to reach one second
  // past it. Both sides of the delay are checked without depending on the exact frame.
  drive.game.RunSeconds(SimulatedAdsSettings{}.interstitial_close_delay_seconds - 0.5);
  EXPECT_FALSE(closed) << "no close control yet";
  EXPECT_EQ(driver.CurrentStage(), Stage::WaitForDrive) << "the drive waits behind the advert";
  drive.game.RunSeconds(1.5);
  EXPECT_TRUE(closed);
  EXPECT_EQ(network.ShowingOverlay(), AdOverlayKind::None);
  drive.game.RunSeconds(1.0);
  EXPECT_NE(driver.CurrentStage(), Stage::WaitForDrive);
  // `network` is declared after `drive` and so is destroyed first. The advert is released, a frame
  // is run and Ads is pointed away from the network before that happens.
  advert.reset();
  drive.game.RunFrames(1);
  Ads::Use(nullptr);
}

TEST(AutoplayDriveTest, AStageThatNeverComesEndsTheDriveNamingThatStage) {
  AutoplayDrive drive("GreenMeadow", "OldMill");
  ASSERT_NE(drive.play, nullptr);
  // The first stage waits for the driving panel; with it hidden, the stage can only run out of
  // time.
  drive.play->PlayPanel->Hide();
  ScriptedDriver& driver = drive.AddDriver();
  // Two seconds beyond the stage's own limit, so the driver's timeout ends the run and not the one
  // given to RunDriver.
  ASSERT_TRUE(drive.RunDriver(driver.TimeLimit(Stage::WaitForDrive) + 2.0));
  EXPECT_EQ(driver.Report().outcome, "timeout:WaitForDrive");
}

TEST(AutoplayDriveTest, ATrailerMetOnTheWayToTheStagingPointIsTakenOnToTheJobList) {
  AutoplayDrive drive("GreenMeadow", "OldMill");
  ASSERT_NE(drive.play, nullptr);
  ScriptedDriver& driver = drive.AddDriver();
  driver.stop_after = Stage::DriveToJobList;
  // Runs until the stage begins, at most 30 s; the assertion after two more seconds fails if it
  // never came or is already over.
  for (int frame = 0; frame < 60 * 30 && driver.CurrentStage() != Stage::DriveToTrailer; ++frame) drive.game.RunFrames(1);
  drive.game.RunSeconds(2.0);
  ASSERT_EQ(driver.CurrentStage(), Stage::DriveToTrailer) << "on the way to the staging point";
  // Coupled going forward, as a tractor rolled off its line can be: the hitch couples whatever
  // touches it.
  auto* trailer = drive.game.GetEngine().FindFirstOfType<TrailerScriptUpdated>();
  auto* hitch = drive.game.GetEngine().FindFirstOfType<TrailerAttach>();
  ASSERT_NE(trailer, nullptr);
  ASSERT_NE(hitch, nullptr);
  // With the hitch off, the coupling comes from the call below alone, at a known moment in the
  // middle of the stage.
  hitch->SetEnabled(false);
  trailer->AttachTrailer(*drive.Tractor());
  // The driver has to notice the trailer and go on to the gate within that one stage's limit plus
  // 5 s.
  ASSERT_TRUE(drive.RunDriver(driver.TimeLimit(Stage::DriveToJobList) + 5.0));
  EXPECT_EQ(driver.Report().outcome, "stopped:DriveToJobList");
  EXPECT_NE(drive.game.Find("JobCargoSelectionPanel"), nullptr);
}

TEST(AutoplayDriveTest, AHitchThatNeverTakesIsGivenUpAfterThreeTries) {
  AutoplayDrive drive("GreenMeadow", "OldMill");
  ASSERT_NE(drive.play, nullptr);
  auto* hitch = drive.game.GetEngine().FindFirstOfType<TrailerAttach>();
  ASSERT_NE(hitch, nullptr);
  // The tractor can back up correctly and still nothing couples, so each try ends without a
  // trailer.
  hitch->SetEnabled(false);
  ScriptedDriver& driver = drive.AddDriver();
  // Long enough for all the tries; the outcome must be the driver's own "failed:", not a stage's
  // timeout.
  ASSERT_TRUE(drive.RunDriver(600.0)) << "still in " << ScriptedDriver::StageName(driver.CurrentStage());
  EXPECT_EQ(driver.Report().outcome, "failed:BackOntoTrailer");
  EXPECT_EQ(drive.Tractor()->AttachedTrailer(), nullptr);
}

}  // namespace
}  // namespace fm
