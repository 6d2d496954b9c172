/*
 * Covers what a drive adds up to and how it ends, by completion or by lost cargo. Collisions feed
 * RecklessDeduction. OnJobCompleteCo then books reward plus bonuses minus deductions, plays the
 * parking animation, waits for an advert and opens the complete panel, while OnGameOver leads
 * through an advert to its own panel. The pay is booked before the first wait, so tests can read
 * it without running a frame. Derived fixtures change only the starting cash or the tutorial
 * setting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/ads/AdBrake.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/DriveFixture.h"
#include "platform/core/ComponentHooks.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"

namespace fm {
namespace {

class JobEndTest : public DriveFixture {
 protected:
  explicit JobEndTest(Setup setup = {}) : DriveFixture(setup) {
    wall = &game.GetEngine().CreateObject("Wall");
    drive->OnTimeBonus = 30;
  }

  /// A knock as the physics reports it, closing at `speed` m/s.
  void Hit(float speed, int contacts = 1) { ComponentHooks::CollisionEnter(*tractor, Collision{wall, contacts, speed}); }

  // The order is reward, deduction, bonus, total, and the expected lists below follow it.
  std::vector<std::string> Figures() {
    return {TextOf("GoldRewardedText"), TextOf("RecklessDeductionText"), TextOf("OnTimeBonusText"),
            TextOf("TotalJobGoldText")};
  }
  int InterstitialShows() const {
    int shows = 0;
    // Counts by unit id, so an advert of another kind does not raise the number.
    for (const auto& show : network->Record().shows) shows += show.unit_id == "sim-interstitial-special" ? 1 : 0;
    return shows;
  }

  GameObject* wall = nullptr;
};

TEST_F(JobEndTest, KnocksCountFiveAtMostOncePerSecondOfGameTimeAndOnlyAboveTheMinimumForce) {
  for (int i = 0; i < 10; ++i) Hit(8.0f);
  EXPECT_EQ(drive->RecklessDeduction, 5) << "ten hits within one second count once";
  game.RunSeconds(0.9);
  Hit(8.0f);
  EXPECT_EQ(drive->RecklessDeduction, 5);
  // This brings the time since the counted hit to 1.05 s. The ignored hit at 0.9 s must not have
  // restarted the second, or this one would be ignored too.
  game.RunSeconds(0.15);
  Hit(8.0f);
  EXPECT_EQ(drive->RecklessDeduction, 10);
  game.RunSeconds(1.1);
  Hit(tractor->minimum_collision_force);
  Hit(20.0f, 0);
  EXPECT_EQ(drive->RecklessDeduction, 10) << "a touch at the minimum, or without a contact point, is no knock";
  // Paused, the second does not pass.
  Hit(8.0f);
  // The limit runs on game time. Three seconds at scale 0 add nothing to it, so the next hit still
  // falls within the same second and the total stays at 15.
  game.GetEngine().GetTime().SetScale(0.0f);
  game.RunSeconds(3.0);
  Hit(8.0f);
  EXPECT_EQ(drive->RecklessDeduction, 15);
}

TEST_F(JobEndTest, DrivingIntoAWallCountsOneKnock) {
  // Here the knock comes from the physics and not from Hit(). The wall is 3 m high and centred at
  // 1.5, so its foot is at y = 0.
  wall->GetTransform().SetLocalPosition({0.0f, 1.5f, -420.0f});
  wall->AddComponent<BoxCollider>().size = {20.0f, 3.0f, 1.0f};
  StartEngine();
  Click("SeatBelt");
  Pedals(1.0f, 0.0f);
  ASSERT_TRUE(RunUntil([&] { return drive->RecklessDeduction > 0; }, 30.0)) << "top speed " << tractor->Speed();
  // Contact may go on after the crash, and half a second stays within the one second in which
  // further hits are ignored.
  game.RunSeconds(0.5);
  EXPECT_EQ(drive->RecklessDeduction, 5);
}

TEST_F(JobEndTest, CompletionBooksThePayFirstShowsTheFiguresThenAfterTheAdvertTheDeductionSigned) {
  AdsManager& ads = Started();
  for (int i = 0; i < 3; ++i) {
    Hit(9.0f);
    // A little over a second apart, so all three hits count: 3 * 5 = 15, and the pay is 900 + 30 -
    // 15 = 915.
    game.RunSeconds(1.05);
  }
  ASSERT_EQ(drive->RecklessDeduction, 15);
  StartEngine();
  tractor->fuel = 33.0f;
  drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
  EXPECT_EQ(Cash(), 500 + 915) << "booked before any wait";
  EXPECT_EQ(drive->TotalJobGold, 915);
  EXPECT_FLOAT_EQ(pref::TractorCurrentFuel(0, 0.0f).Get(), 33.0f);
  EXPECT_FALSE(tractor->EngineRunning());
  EXPECT_TRUE(tractor->Rigid().IsKinematic());
  EXPECT_EQ(Figures(), (std::vector<std::string>{"900", "15", "30", "915"}));
  EXPECT_FALSE(Shown("PlayPanel"));
  Image& parking = *drive->ParkingImage.Get();
  EXPECT_TRUE(parking.IsActiveAndEnabled());

  game.RunSeconds(1.0);
  // The picture fills in about 1.7 s, so after one second it should stand near 0.59. The wide
  // bounds allow for frame timing.
  EXPECT_GT(parking.fill_amount, 0.4f);
  EXPECT_LT(parking.fill_amount, 0.9f);
  ASSERT_TRUE(RunUntil([&] { return network->ShowingOverlay() == AdOverlayKind::Interstitial; }, 10.0));
  EXPECT_FALSE(parking.IsEnabled());
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(Figures(), (std::vector<std::string>{"900", "15", "30", "915"}));
  EXPECT_FALSE(Shown("CompletePanel"));
  game.RunSeconds(5.0);
  EXPECT_FALSE(Shown("CompletePanel")) << "it waits for the advert";

  ASSERT_TRUE(network->CloseShownAd());
  ASSERT_TRUE(RunUntil([&] { return ads.MoveOnAfterAd(); }, 2.0));
  // The panel follows 1.5 s after the advert is done with, so it is absent at 1.4 s and present at
  // 1.6 s.
  game.RunSeconds(1.4);
  EXPECT_FALSE(Shown("CompletePanel"));
  game.RunSeconds(0.2);
  EXPECT_TRUE(Shown("CompletePanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_EQ(Figures(), (std::vector<std::string>{"900", "-15", "30", "915"}));
  EXPECT_EQ(Cash(), 1415) << "paid once";
  EXPECT_EQ(InterstitialShows(), 1);
}

TEST_F(JobEndTest, WithoutAnAdvertTheCompletePanelFollowsTheParkingAtOnce) {
  drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
  // About 1.7 s of parking, 1 s, 0.5 s, no advert, 1.5 s.
  game.RunSeconds(4.0);
  // The waits listed above add up to about 4.7 s, which lies between this check at 4 s and the
  // next at 5 s.
  EXPECT_FALSE(Shown("CompletePanel"));
  game.RunSeconds(1.0);
  EXPECT_TRUE(Shown("CompletePanel"));
  EXPECT_EQ(Figures(), (std::vector<std::string>{"900", "-0", "30", "930"}));
}

TEST_F(JobEndTest, TheAutomaticAdBreakStopsWhenTheJobCompletes) {
  Started();
  GameObject& object = game.GetEngine().CreateObject("AdBrake");
  game.GetEngine().BeginCreationBatch();
  AdBrake& brake = object.AddComponent<AdBrake>();
  brake.AdBreakPanel = &object.CreateChild("AdBreakPanel");
  brake.AdBreakPanel->Hide();
  brake.AdBreakAlertPopup = &object.CreateChild("AdBreakAlertPopup");
  brake.AdBreakAlertPopup->Hide();
  game.GetEngine().EndCreationBatch();
  drive->_adBrake = &brake;
  // Long enough for the alert to be up but not yet followed by the break itself, the moment at
  // which stopping it matters.
  game.RunSeconds(85.0);
  ASSERT_TRUE(brake.AdBreakAlertPopup->ActiveSelf()) << "the break is being announced";
  drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
  EXPECT_FALSE(brake.AdBreakAlertPopup->ActiveSelf());
  ASSERT_TRUE(RunUntil([&] { return network->ShowingOverlay() == AdOverlayKind::Interstitial; }, 10.0));
  network->CloseShownAd();
  // Without the stop, the announced break would have time to open its panel and show a second
  // advert.
  game.RunSeconds(30.0);
  EXPECT_FALSE(brake.AdBreakPanel->ActiveSelf());
  EXPECT_FALSE(brake.AdBreakAlertPopup->ActiveSelf());
  EXPECT_EQ(InterstitialShows(), 1) << "only the job's own advert";
}

class PoorJobEndTest : public JobEndTest {
 protected:
  // The lambda builds the settings on the spot, because they must be ready before the base
  // constructor runs.
  PoorJobEndTest() : JobEndTest([] {
    Setup setup;
    setup.cash = 0;
    return setup;
  }()) {}
};

TEST_F(PoorJobEndTest, DeductionsAboveRewardAndBonusLowerTheCashBelowZero) {
  drive->RecklessDeduction = 1000;
  drive->StoppedAtCheckPointReward = 20;
  drive->NotStoppedAtCheckPointReward = 10;
  drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
  // The sum is -60. Starting from no cash, the balance goes below zero and is not held at 0.
  EXPECT_EQ(drive->TotalJobGold, 20 + 900 + 30 - 1000 - 10);
  EXPECT_EQ(Cash(), -60);
  EXPECT_EQ(TextOf("GoldRewardedText"), "920");
  game.RunSeconds(6.0);
  EXPECT_EQ(Figures(), (std::vector<std::string>{"900", "-1010", "30", "-60"}));
}

class RichJobEndTest : public JobEndTest {
 protected:
  static constexpr int kMost = std::numeric_limits<std::int32_t>::max();
  static constexpr int kLeast = std::numeric_limits<std::int32_t>::min();
  RichJobEndTest() : JobEndTest([] {
    Setup setup;
    // Leaves room for 100 more, so the usual pay of 930 would pass the limit by 830.
    setup.cash = kMost - 100;
    return setup;
  }()) {}
};

TEST_F(RichJobEndTest, PayOnABalanceNearTheTopStopsAtTheMostTheSaveCanHold) {
  drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
  EXPECT_EQ(drive->TotalJobGold, 930);
  EXPECT_EQ(Cash(), kMost);
}

TEST_F(RichJobEndTest, FiguresAtTheIntLimitsMakeAPayThatDoesNotWrapRound) {
  // The first six values are what the test sets and the last two what it expects, so a row reads
  // from left to right as a sum.
  struct Case {
    int reward, stopped, bonus, reckless, not_stopped, cash;
    int pay, cash_after;
  };
  // The rows cover a sum over the top, three huge gains together, gains and losses that cancel to
  // 0, and two huge losses. The last stays in range and must be exact: 900 + 30 - 15 - kMost is
  // 915 - kMost, and as kLeast is -kMost - 1 that equals kLeast + 916.
  const Case cases[] = {
      {kMost, 0, 30, 0, 0, 0, kMost, kMost},
      {kMost, kMost, kMost, 0, 0, kMost, kMost, kMost},
      {kMost, 0, 0, kMost, 0, 500, 0, 500},
      {0, 0, 0, kMost, kMost, kLeast + 10, kLeast, kLeast},
      {900, 0, 30, 15, kMost, 0, kLeast + 916, kLeast + 916},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "reward " << c.reward << ", cash " << c.cash);
    GameController::JobRewardAmount = c.reward;
    drive->StoppedAtCheckPointReward = c.stopped;
    drive->OnTimeBonus = c.bonus;
    drive->RecklessDeduction = c.reckless;
    drive->NotStoppedAtCheckPointReward = c.not_stopped;
    GameController::Instance().SetTotalCash(c.cash);
    drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
    EXPECT_EQ(drive->TotalJobGold, c.pay);
    EXPECT_EQ(Cash(), c.cash_after);
    // Only the part up to the first wait is needed. Stopping the routine here keeps a pending one
    // from running on beside the next row's.
    drive->StopRoutine("OnJobCompleteCo");
  }
}

TEST_F(JobEndTest, GameOverOpensItsPanelOnceAfterTheAdvertWhenTwoLoadsFall) {
  Started();
  drive->StartRoutine(drive->OnGameOver(), "OnGameOver");
  game.RunSeconds(0.5);
  // The second load falls while the first routine is still waiting. One advert and one panel must
  // come of both calls.
  drive->StartRoutine(drive->OnGameOver(), "OnGameOver");
  EXPECT_FALSE(Shown("PlayPanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  game.RunSeconds(0.6);
  EXPECT_TRUE(Shown("LoadingPanel"));
  ASSERT_TRUE(RunUntil([&] { return network->ShowingOverlay() == AdOverlayKind::Interstitial; }, 5.0));
  EXPECT_FALSE(Shown("GameOverPanel"));
  ASSERT_TRUE(network->CloseShownAd());
  game.RunSeconds(1.7);
  EXPECT_TRUE(Shown("GameOverPanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_EQ(InterstitialShows(), 1);
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f) << "the vehicle's physics keeps running";
}

TEST_F(JobEndTest, CargoFallingDuringTheParkingAnimationCannotLoseTheJob) {
  drive->StartRoutine(drive->OnJobCompleteCo(), "OnJobCompleteCo");
  // Half a second is well inside the 1.7 s of parking, when the job is already paid but its panel
  // is not yet open.
  game.RunSeconds(0.5);
  drive->StartRoutine(drive->OnGameOver(), "OnGameOver");
  game.RunSeconds(8.0);
  EXPECT_FALSE(Shown("GameOverPanel"));
  EXPECT_TRUE(Shown("CompletePanel"));
}

class TutorialJobEndTest : public JobEndTest {
 protected:
  TutorialJobEndTest() : JobEndTest([] {
    Setup setup;
    setup.tutorial = true;
    return setup;
  }()) {}
};

TEST_F(TutorialJobEndTest, KnocksInTheTutorialCountNothingAndTheDriveIsNotTouched) {
  EXPECT_TRUE(tractor->IsTutorial);
  // The hits are 1.1 s apart, so the limit of one per second cannot be what keeps the count at 0.
  for (int i = 0; i < 3; ++i) {
    Hit(9.0f);
    game.RunSeconds(1.1);
  }
  EXPECT_EQ(drive->RecklessDeduction, 0);
  EXPECT_FLOAT_EQ(tractor->max_speed, 20.0f) << "the tutorial keeps the template's figures";
  EXPECT_FLOAT_EQ(tractor->fuel_tank_capacity, 70.0f);
}

}  // namespace
}  // namespace fm
