#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/autoplay/AutoplayDrive.h"
#include "game/data/GameController.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {
namespace {

using Stage = ScriptedDriver::Stage;

TEST(AutoplayRefuelTest, WhereverTheTankRunsDryOnTheWayToTheJobListTheDriverRefillsAndTakesAJob) {
  struct Case {
    float litres;
    Stage dry_in;
  };
  // Dry on the way to the trailer (rolling on, the tractor leaves its line and may meet the
  // hitch going forward), while backing onto it, and on the road to the gate: from 2.18 litres
  // up just short of it, so the tractor rolls on into the gate while the refilled engine is still
  // off and the job list takes the screen.
  for (const Case& c : {Case{0.1f, Stage::DriveToTrailer}, Case{0.2f, Stage::DriveToTrailer},
                        Case{1.5f, Stage::BackOntoTrailer}, Case{1.9f, Stage::DriveToJobList},
                        Case{2.18f, Stage::DriveToJobList}, Case{2.22f, Stage::DriveToJobList},
                        Case{2.26f, Stage::DriveToJobList}, Case{2.3f, Stage::DriveToJobList},
                        Case{2.34f, Stage::DriveToJobList}}) {
    SCOPED_TRACE(c.litres);
    AutoplayDrive drive("GreenMeadow", "OldMill", 1, 0, c.litres);
    ASSERT_NE(drive.play, nullptr);
    ScriptedDriver& driver = drive.AddDriver();
    driver.stop_after = Stage::ChooseDifficulty;
    std::optional<Stage> dry_in;
    for (int frame = 0; frame < 60 * 240 && !driver.Finished(); ++frame) {
      drive.game.RunFrames(1);
      if (!dry_in && drive.game.Find("FuelPopUp") != nullptr) dry_in = driver.CurrentStage();
    }
    ASSERT_TRUE(driver.Finished()) << "stuck in " << ScriptedDriver::StageName(driver.CurrentStage());
    ASSERT_TRUE(dry_in.has_value()) << "the tank never ran dry";
    EXPECT_EQ(ScriptedDriver::StageName(*dry_in), ScriptedDriver::StageName(c.dry_in));
    EXPECT_EQ(driver.Report().outcome, "stopped:ChooseDifficulty");
    EXPECT_EQ(driver.Report().fuel_cost, drive.play->ReFillFuelTankAmount) << "one refill";
    EXPECT_EQ(driver.Report().job, "CIDER BARRELS TO THE INN");
    // The driver touches nothing more: the difficulty button starts the refilled engine itself,
    // as it does for a player.
    drive.game.RunSeconds(2.5);
    VehicleController* tractor = drive.Tractor();
    ASSERT_NE(tractor, nullptr);
    EXPECT_TRUE(tractor->EngineRunning());
    EXPECT_NE(tractor->AttachedTrailer(), nullptr);
    EXPECT_GT(tractor->fuel, tractor->fuel_tank_capacity - 5.0f) << "driven on a full tank";
  }
}

TEST(AutoplayRefuelTest, ATankThatCannotBeRefilledEndsTheDriveWithATimeout) {
  // Empty from the start, with too little cash for the refill: the pop-up never goes away.
  AutoplayDrive drive("GreenMeadow", "OldMill", 1, 0, 0.0f);
  ASSERT_NE(drive.play, nullptr);
  GameController::Instance().SetTotalCash(drive.play->ReFillFuelTankAmount / 2);
  ScriptedDriver& driver = drive.AddDriver();
  ASSERT_TRUE(drive.RunDriver(180.0)) << "still in " << ScriptedDriver::StageName(driver.CurrentStage());
  const DriveReport& report = driver.Report();
  EXPECT_EQ(report.outcome.rfind("timeout:", 0), 0u) << report.outcome;
  EXPECT_EQ(report.fuel_cost, 0);
  EXPECT_EQ(report.cash_after, report.cash_before);
}

}  // namespace
}  // namespace fm
