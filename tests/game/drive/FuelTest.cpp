/*
 * Checks the fuel level over a drive and the cash that pays for it: the stored level fills the
 * tank at the start, the engine burns it, a warning comes at one, the engine dies at zero, and a
 * refill or a pause stores the level again. The fixtures differ in the `Setup` they pass up,
 * because cash and stored level must be there before the vehicle starts. Tests press the drive's
 * buttons by name, run frames so that the drive can react, then read the tractor, the preferences
 * and the labels. Adverts can only be watched after `Started()`.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/DriveFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// Read afresh from the preferences at each call, so it shows what was stored and not what the
// tractor holds. The -1 is no level a tank can have.
float StoredFuel() { return pref::TractorCurrentFuel(0, -1.0f).Get(); }

class FuelTest : public DriveFixture {
 protected:
  // Without an argument the drive has 500 cash and 40 in a tank of 50, the numbers the plain tests
  // count on.
  explicit FuelTest(Setup setup = {}) : DriveFixture(setup) {}
  static Setup WithCash(int cash, float stored_fuel = 40.0f) {
    Setup setup;
    setup.cash = cash;
    setup.stored_fuel = stored_fuel;
    return setup;
  }
};

// One short of the 100 a refill costs.
class FuelWithLittleCashTest : public FuelTest {
 protected:
  FuelWithLittleCashTest() : FuelTest(WithCash(99)) {}
};

// The sums: 99 is refused, the advert adds 50 to make 149, and the refill takes 100 and leaves 49.
TEST_F(FuelWithLittleCashTest, RefillIsRefusedWithNinetyNineThenOneRewardedAdvertMakesItPossibleLeavingFortyNine) {
  Click("RefillFuelTank");
  EXPECT_EQ(Cash(), 99);
  EXPECT_FLOAT_EQ(tractor->fuel, 40.0f);
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_EQ(TextOf("FuelRefilledOrNOtText"), "NOT ENOUGH CASH.\nWATCH VIDEO AD TO EARN CASH");
  EXPECT_TRUE(Shown("FuelRefilledOrNot"));

  AdsManager& ads = Started();
  Click("WatchVideoAd");
  EXPECT_EQ(ads.RewardedAdFor, "PlayFreeCash");
  ASSERT_TRUE(network->WatchToEnd());
  // The reward is handled in the frames after the advert ends.
  game.RunFrames(3);
  EXPECT_EQ(Cash(), 149);
  EXPECT_EQ(TextOf("CashText"), "149");
  EXPECT_EQ(TextOf("PauseCashText"), "149");
  EXPECT_EQ(TextOf("FuelRefilledOrNOtText"), "50 IN-GAME CASH ADDED");
  EXPECT_EQ(LastEffect(), "Achievement");
  EXPECT_EQ(ads.RewardedAdFor, "");
  EXPECT_FLOAT_EQ(tractor->fuel, 40.0f) << "the advert gives cash, not fuel";

  // Opened by hand, so that the check below has a pop-up for the refill to close.
  drive->FuelPopUp->Show();
  Click("RefillFuelTank");
  EXPECT_EQ(Cash(), 49);
  EXPECT_EQ(TextOf("CashText"), "49");
  EXPECT_FLOAT_EQ(tractor->fuel, 50.0f);
  EXPECT_FLOAT_EQ(StoredFuel(), 50.0f);
  EXPECT_EQ(TextOf("FuelRefilledOrNOtText"), "FUEL TANK REFILLED");
  EXPECT_FALSE(Shown("FuelPopUp"));
  // The message stays for two seconds: still there after 1.9, gone after 2.1.
  game.RunSeconds(1.9);
  EXPECT_TRUE(Shown("FuelRefilledOrNot"));
  game.RunSeconds(0.2);
  EXPECT_FALSE(Shown("FuelRefilledOrNot"));
}

// `Started()` is not called, so there is no advert to show. The purpose noted for the reward must
// be cleared after a failure just as after a success.
TEST_F(FuelTest, AnAdvertThatCannotBeShownGivesNothingAndSaysSo) {
  Click("WatchVideoAd");  // nothing loaded: the result comes back false at once
  game.RunFrames(2);
  EXPECT_EQ(Cash(), 500);
  EXPECT_EQ(TextOf("FuelRefilledOrNOtText"), "AD SKIPPED OR NOT AVAILABLE");
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "");
}

// The level is no condition for paying: 500 becomes 400 and then 300, although the second refill
// finds the tank full.
TEST_F(FuelTest, AFullTankCanBeRefilledAndPaidForAgain) {
  Click("RefillFuelTank");
  Click("RefillFuelTank");
  EXPECT_EQ(Cash(), 300);
  EXPECT_FLOAT_EQ(tractor->fuel, 50.0f);
}

// Ten below the largest 32-bit number, so the advert's 50 would go 40 past it.
class RichFuelTest : public FuelTest {
 protected:
  static constexpr int kMost = std::numeric_limits<std::int32_t>::max();
  RichFuelTest() : FuelTest(WithCash(kMost - 10)) {}
};

// The sum must stop at the limit; wrapped round, it would turn a rich player's cash negative.
TEST_F(RichFuelTest, ARewardedAdvertNearTheTopStopsAtTheMostTheSaveCanHold) {
  Started();
  Click("WatchVideoAd");
  ASSERT_TRUE(network->WatchToEnd());
  game.RunFrames(3);
  EXPECT_EQ(Cash(), kMost);
  EXPECT_EQ(TextOf("CashText"), std::to_string(kMost));
}

TEST_F(RichFuelTest, ARefillLeavesTheCashBetweenNothingAndWhatItWasWhateverThePrice) {
  struct Case {
    int cash, price;
    int cash_after;
    bool refilled;
  };
  // In order: the exact price leaves nothing, one short is refused, negative cash buys nothing
  // even at price zero, a negative price may not add cash, and the lowest number may not wrap
  // round when 100 is taken from it.
  const Case cases[] = {
      {kMost, kMost, 0, true},
      {kMost - 1, kMost, kMost - 1, false},
      {-5, 0, -5, false},
      {kMost, -100, kMost, false},
      {std::numeric_limits<std::int32_t>::min(), 100, std::numeric_limits<std::int32_t>::min(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "cash " << c.cash << ", price " << c.price);
    GameController::Instance().SetTotalCash(c.cash);
    // Put back to 40 for each row, so that 50 can only come from a refill in that row.
    tractor->fuel = 40.0f;
    drive->ReFillFuelTankAmount = c.price;
    Click("RefillFuelTank");
    EXPECT_EQ(Cash(), c.cash_after);
    EXPECT_FLOAT_EQ(tractor->fuel, c.refilled ? 50.0f : 40.0f);
  }
}

// Just above the warning level of one, so a short drive crosses it.
class LowFuelTest : public FuelTest {
 protected:
  LowFuelTest() : FuelTest(WithCash(500, 1.05f)) {}
};

TEST_F(LowFuelTest, WarningStartsWhenTheLevelFallsToOneNotAtZeroAndOnlyOnceInTheDrive) {
  StartEngine();
  Pedals(1.0f, 0.0f);
  EXPECT_FALSE(tractor->IsFuelWarning);
  ASSERT_TRUE(RunUntil([&] { return tractor->fuel <= 1.0f; }, 10.0));
  // One more frame lets the drive notice the level that ended the wait.
  game.RunFrames(1);
  EXPECT_TRUE(tractor->IsFuelWarning);
  EXPECT_GT(tractor->fuel, 0.0f);
  EXPECT_TRUE(fuel_sound->IsPlaying());
  const glm::vec4 first = ColourOf("FuelImage");
  game.RunSeconds(0.5);
  EXPECT_NE(ColourOf("FuelImage"), first) << "the lamp blinks";

  Click("RefillFuelTank");
  EXPECT_FALSE(fuel_sound->IsPlaying());
  EXPECT_EQ(ColourOf("FuelImage"), glm::vec4(1.0f));
  // Below one again, but the warning has had its turn in this drive: the lamp must stay white and
  // the sound silent.
  tractor->fuel = 0.8f;
  game.RunSeconds(1.5);
  EXPECT_EQ(ColourOf("FuelImage"), glm::vec4(1.0f)) << "no second warning after a refill";
  EXPECT_FALSE(fuel_sound->IsPlaying());
}

// Goes from 40 to 0 without ever being between one and zero, where the warning starts.
TEST_F(FuelTest, ALevelThatJumpsStraightToZeroStartsNoWarning) {
  tractor->fuel = 0.0f;
  game.RunFrames(2);
  EXPECT_FALSE(tractor->IsFuelWarning);
}

class EmptyTankTest : public FuelTest {
 protected:
  EmptyTankTest() : FuelTest(WithCash(500, 0.2f)) {}
};

TEST_F(EmptyTankTest, RunningDryKillsTheEngineOpensThePopUpOnceAndOnlyARefillLetsItOpenAgain) {
  StartEngine();
  Pedals(1.0f, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return tractor->fuel == 0.0f; }, 20.0));
  game.RunFrames(3);  // the next physics step kills the engine
  EXPECT_FALSE(tractor->EngineRunning());
  EXPECT_FALSE(drive->isEngineRunning);
  EXPECT_TRUE(Shown("EngineOff"));
  EXPECT_TRUE(Shown("FuelPopUp"));
  // This flag keeps the pop-up from opening again while the tank stays empty. Closing the pop-up
  // leaves it set and a refill clears it, which the rest of the test relies on.
  EXPECT_TRUE(drive->IsFuelPopUpCoCalled);
  game.RunSeconds(2.1);
  EXPECT_EQ(ColourOf("FuelImage"), glm::vec4(1, 0, 0, 1)) << "two blinks, then red";
  EXPECT_FALSE(fuel_sound->IsPlaying());

  Click("CloseFuelPopUp");
  game.RunSeconds(3.0);
  EXPECT_FALSE(Shown("FuelPopUp")) << "closed, it does not reopen by itself";
  // A start on the empty tank dies and shows the engine off again.
  Click("EngineStartOrStop");
  game.RunSeconds(1.2);
  EXPECT_FALSE(tractor->EngineRunning());
  EXPECT_FALSE(drive->isEngineRunning);
  EXPECT_TRUE(Shown("EngineOff"));

  Click("RefillFuelTank");
  EXPECT_FALSE(drive->IsFuelPopUpCoCalled);
  EXPECT_EQ(Cash(), 400);
  // Emptied by hand after the refill; since the flag was cleared, two frames are enough for the
  // pop-up to open again.
  tractor->fuel = 0.0f;
  game.RunFrames(2);
  EXPECT_TRUE(Shown("FuelPopUp")) << "empty again after a refill";
}

TEST_F(EmptyTankTest, TheGasPedalLeavesTheEmptyTanksPopUpOpenWhileTheEngineOnlyShowsOn) {
  // Dry with the foot on the gas: the pop-up opens in the frame before the engine dies.
  StartEngine();
  // No frame runs between here and the pedal call, so the drive still counts the engine as running
  // although the tank is empty.
  tractor->fuel = 0.0f;
  drive->FuelPopUp->Show();
  ASSERT_TRUE(drive->isEngineRunning);
  drive->OnGasPressedCheckIsEngineStart();
  EXPECT_TRUE(Shown("FuelPopUp")) << "pressed as the engine dies";
  game.RunFrames(3);
  EXPECT_FALSE(tractor->EngineRunning());
  EXPECT_TRUE(Shown("FuelPopUp"));

  // A start on the empty tank shows the engine on while it cranks.
  Click("EngineStartOrStop");
  // The click sets this flag at once, before the engine has really started, so the flag alone does
  // not tell the pedal that there is fuel.
  ASSERT_TRUE(drive->isEngineRunning);
  drive->OnGasPressedCheckIsEngineStart();
  EXPECT_TRUE(Shown("FuelPopUp")) << "pressed while a start on the empty tank cranks";
  game.RunSeconds(1.2);
  EXPECT_FALSE(tractor->EngineRunning());

  // Still there, so the player can refill and drive on.
  Click("RefillFuelTank");
  EXPECT_FLOAT_EQ(tractor->fuel, 50.0f);
  StartEngine();
  EXPECT_TRUE(tractor->EngineRunning());
}

TEST_F(FuelTest, PauseStoresTheLevelFreezesTheDriveAndShowsThePauseMenuAfterASecondOfRealTime) {
  StartEngine();
  Click("SeatBelt");
  Pedals(1.0f, 0.0f);
  game.RunSeconds(3.0);
  // Makes sure the volume stop seen below comes from the pause.
  ASSERT_FALSE(tractor->StopTruckVol);
  Click("OnPause");
  const float level = tractor->fuel;
  EXPECT_LT(level, 40.0f);
  EXPECT_FLOAT_EQ(StoredFuel(), level);
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 0.0f);
  EXPECT_TRUE(tractor->StopTruckVol);
  EXPECT_FALSE(Shown("PlayPanel"));
  EXPECT_TRUE(Shown("LoadingPanel"));
  // Game time stands still, so these waits count real time: no menu after 0.9 seconds, the menu
  // after 1.1.
  game.RunSeconds(0.9);
  EXPECT_FALSE(Shown("PausePanel"));
  game.RunSeconds(0.2);
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_FLOAT_EQ(tractor->fuel, level) << "no fuel burns while paused";

  // Leaves the menu on its control section; resuming must put it back to the job description for
  // the next pause.
  Click("Control");
  Click("OnResume");
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  EXPECT_FALSE(tractor->StopTruckVol);
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(drive->PauseJobDescriptionSection->ActiveSelf());
  EXPECT_FALSE(drive->ControlSideSection->ActiveSelf());
}

TEST_F(FuelTest, TheNextDriveWithTheSameVehicleStartsWithTheLevelStoredAtPause) {
  StartEngine();
  Pedals(1.0f, 0.0f);
  game.RunSeconds(10.0);
  Click("OnPause");
  const float level = tractor->fuel;
  // Ten seconds of full gas must burn more than one unit, or the stored level would be too close
  // to the initial 40 to prove anything.
  ASSERT_LT(level, 39.0f);
  game.RunSeconds(1.5);
  Click("OnResume");
  // The old tractor is gone before the new one is built, so the level can only come from what the
  // pause stored.
  game.GetEngine().DestroyImmediate(tractor->Owner());
  AddTractor();
  game.RunFrames(2);
  EXPECT_FLOAT_EQ(tractor->fuel, level);
  EXPECT_EQ(drive->Vehicle(), tractor);
}

// 12.5 is neither the usual 40 nor the full 50, so the level must have come from the stored value.
class StoredFuelTest : public FuelTest {
 protected:
  StoredFuelTest() : FuelTest(WithCash(500, 12.5f)) {}
};

TEST_F(StoredFuelTest, TheDriveStartsWithTheStoredLevelOfTheCurrentVehicleInTheChosenTractorsTank) {
  EXPECT_FLOAT_EQ(tractor->fuel, 12.5f);
  EXPECT_FLOAT_EQ(tractor->fuel_tank_capacity, 50.0f);
}

/// Made before the drive, so the vehicle's start is captured.
struct CapturedLog {
  LogCapture log;
};

// Bases are built in the order listed, so the log is listening before the drive fixture creates
// the vehicle. Swapped, the messages checked below would be missed.
class MissingFiguresTest : protected CapturedLog, public FuelTest {
 protected:
  // Zero capacity and a negative speed both count as missing figures.
  MissingFiguresTest() : FuelTest([] {
    Setup setup;
    setup.capacity = 0.0f;
    setup.top_speed = -5.0f;
    return setup;
  }()) {}
};

TEST_F(MissingFiguresTest, ADriveWithoutTheTractorsFiguresSaysSoAndKeepsTheTemplatesTankAndSpeed) {
  EXPECT_TRUE(log.Contains("without the tractor's tank capacity")) << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("without the tractor's top speed"));
  // 70 and 20 are the template's own values, not the 50 and 26 of the usual `Setup`. The stored 40
  // is still taken over.
  EXPECT_FLOAT_EQ(tractor->fuel_tank_capacity, 70.0f);
  EXPECT_FLOAT_EQ(tractor->max_speed, 20.0f);
  EXPECT_FLOAT_EQ(tractor->fuel, 40.0f);
  Click("RefillFuelTank");
  EXPECT_FLOAT_EQ(tractor->fuel, 70.0f) << "a refill fills the tank it has";
}

}  // namespace
}  // namespace fm
