/*
 * Drives the timed advert break with simulated seconds, from announcement and countdown to the
 * panel, the interstitial and the return to play. The fixture starts the ads manager first and
 * then wires a break with its panel, popup and text, so the 90 seconds begin after the first loads
 * have answered. The tests read the popup, the time scale and the remaining time, and disturb the
 * run by going offline, stopping the countdown or freezing game time. A separate table test covers
 * the clock text of the offline mode.
 */
#include <gtest/gtest.h>

#include "game/ads/AdBrake.h"
#include "game/ads/AdsFixture.h"
#include "game/ads/OfflinePlayModeInfoReciever.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

class AdBreakTest : public AdsFixture {
 protected:
  AdBrake& MakeBreak() {
    Started();
    GameObject& object = game.GetEngine().CreateObject("AdBrake");
    // The pointers are filled inside the creation batch, so the component has its panel and popup
    // by the time the batch closes.
    game.GetEngine().BeginCreationBatch();
    AdBrake& brake = object.AddComponent<AdBrake>();
    brake.AdBreakPanel = &object.CreateChild("AdBreakPanel");
    brake.AdBreakPanel->Hide();
    brake.AdBreakAlertPopup = &object.CreateChild("AdBreakAlertPopup");
    brake.AdBreakAlertPopup->Hide();
    brake.AdBreakCountDownText = &brake.AdBreakAlertPopup->CreateChild("Text").AddComponent<Text>();
    game.GetEngine().EndCreationBatch();
    return brake;
  }
  std::string Countdown(const AdBrake& brake) const { return brake.AdBreakCountDownText->PlainText(); }
};

TEST_F(AdBreakTest, AnnouncesAtEightySecondsCountsDownAndBreaksAtNinety) {
  AdBrake& brake = MakeBreak();
  // Checks fall half a second off the whole seconds, so none depends on the exact frame of a tick:
  // 79.5 is still quiet, 80.5 shows 90 - 80 = 10, and 89.5 shows 01.
  game.RunSeconds(79.5);
  EXPECT_FALSE(brake.AdBreakAlertPopup->ActiveSelf());
  game.RunSeconds(1.0);
  EXPECT_TRUE(brake.AdBreakAlertPopup->ActiveSelf());
  EXPECT_EQ(Countdown(brake), "AD BRAKE IN 10");
  game.RunSeconds(9.0);
  EXPECT_EQ(Countdown(brake), "AD BRAKE IN 01");
  game.RunSeconds(1.0);
  EXPECT_EQ(Countdown(brake), "AD BRAKE IN 00");
  EXPECT_FALSE(brake.AdBreakAlertPopup->ActiveSelf());
  EXPECT_TRUE(brake.AdBreakPanel->ActiveSelf());
  EXPECT_FLOAT_EQ(game.GetEngine().GetTime().Scale(), 0.0001f);

  // At a scale of 0.0001 these 1.5 seconds are only 0.00015 of game time, so the panel's wait has
  // to run on unscaled time.
  game.RunSeconds(1.5);  // the panel's second, then the special interstitial shows
  EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial);
  EXPECT_EQ(ShownUnits().back(), "sim-interstitial-special");
  network->CloseShownAd();
  game.RunFrames(3);
  EXPECT_FALSE(brake.AdBreakPanel->ActiveSelf());
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  EXPECT_EQ(brake.currentAutoAdTime, 90.0f);
}

TEST_F(AdBreakTest, WithoutANetworkTheBreakIsSkippedAndTheIntervalStartsAgain) {
  AdBrake& brake = MakeBreak();
  game.RunSeconds(85.0);
  // The network goes at 85 seconds, when the announcement is already due, so the break has to look
  // at it again at 90.
  Offline();
  game.RunSeconds(5.5);
  EXPECT_FALSE(brake.AdBreakPanel->ActiveSelf());
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  EXPECT_EQ(brake.currentAutoAdTime, 90.0f);
  EXPECT_TRUE(ShownUnits().empty());
}

TEST_F(AdBreakTest, PauseHidesTheAnnouncementAndResumeContinuesFromTheSameSecond) {
  AdBrake& brake = MakeBreak();
  game.RunSeconds(83.5);
  EXPECT_EQ(Countdown(brake), "AD BRAKE IN 07");
  brake.SetCountdownStatus("Stop");
  EXPECT_FALSE(brake.AdBreakAlertPopup->ActiveSelf());
  // Twenty seconds would carry a running countdown far past zero; the remaining 7 must not move.
  game.RunSeconds(20.0);
  EXPECT_EQ(brake.currentAutoAdTime, 7.0f);
  brake.SetCountdownStatus("Start");
  EXPECT_TRUE(brake.AdBreakAlertPopup->ActiveSelf());
  game.RunSeconds(1.0);
  EXPECT_EQ(Countdown(brake), "AD BRAKE IN 06");
  // An unknown status leaves the announcement as it was.
  brake.SetCountdownStatus("Other");
  EXPECT_TRUE(brake.AdBreakAlertPopup->ActiveSelf());
}

TEST_F(AdBreakTest, GameTimeHoldsTheTimerAndOddIntervalsAreMadeWhole) {
  AdBrake& brake = MakeBreak();
  game.GetEngine().GetTime().SetScale(0.0f);
  // Longer than a whole interval, so a timer on real time would have fired by now.
  game.RunSeconds(100.0);
  EXPECT_EQ(brake.currentAutoAdTime, 90.0f);

  GameObject& odd = game.GetEngine().CreateObject("OddBrake");
  game.GetEngine().BeginCreationBatch();
  AdBrake& other = odd.AddComponent<AdBrake>();
  // Set before the batch closes, which is when the interval is corrected: 20.4 becomes 60, not 20.
  other.AutoAdTime = 20.4f;
  game.GetEngine().EndCreationBatch();
  EXPECT_EQ(other.AutoAdTime, 60.0f);
}

TEST(OfflinePlayModeInfo, TimeLeftShowsMinutesWithinTheHourAndSeconds) {
  const std::pair<int, const char*> cases[] = {
      {3599, "59 : 59"}, {3600, "00 : 00"}, {61, "01 : 01"}, {0, "00 : 00"}, {3725, "02 : 05"}};
  for (auto [remaining, clock] : cases) {
    EXPECT_EQ(OfflinePlayModeInfoReciever::TimeLeft(remaining),
              std::string("Offline Play Mode Will Be Activated In: ") + clock)
        << remaining;
  }
}

}  // namespace
}  // namespace fm
