/*
 * Steps through the menu's showroom, buys vehicles, collects cash bonuses and opens the orbit
 * view, then compares named labels and panels with what GameController holds. The expected numbers
 * rest on a save with 1000 cash, three vehicles, and vehicle 0 owned and current. Stepping moves
 * only TruckShowing, while a purchase or an unlock also moves the stored CurrentTruck. Rewarded
 * results are routed by hand, except in one test that plays a video through the fixture's network.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/data/GameController.h"
#include "game/data/TruckGameDataFormat.h"
#include "platform/files/SmallFile.h"
#include "game/menu/MenuFixture.h"
#include "platform/core/GameObject.h"

namespace fm {
namespace {

using ShowroomTest = MenuFixture;

TEST_F(ShowroomTest, TheArrowsWrapAtBothEndsAndShowExactlyOneModel) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  // One step left of index 0 wraps to index 2 of three; the label counts from one, so it reads #
  // 3.
  menu.TViewTrucks(-1);
  EXPECT_EQ(menu.TruckShowing, 2);
  EXPECT_EQ(TextOf("CurrentTruckNmbrText"), "TRACTOR # 3");
  EXPECT_EQ(TextOf("TruckSpeedText"), "40");
  menu.TViewTrucks(+1);
  EXPECT_EQ(menu.TruckShowing, 0);
  menu.TViewTrucks(+1);
  // Counting over all the models catches a step that shows the new one but leaves the previous one
  // on, which would give 2.
  int shown = 0;
  for (const auto& model : menu.Trucks) shown += model->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(menu.Trucks[1]->ActiveSelf());
}

TEST_F(ShowroomTest, SteppingOntoALockedVehicleShowsItsPriceAndLeavesTheSelectedMark) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.TViewTrucks(+1);
  EXPECT_TRUE(Shown("BuyWithCashObj"));
  EXPECT_EQ(TextOf("PriceText"), "800");
  // The mark stays as it was although the vehicle on show is not the current one; a locked vehicle
  // gets the price button and no offer to select it.
  EXPECT_TRUE(Shown("SelectedTruckObj"));
  EXPECT_FALSE(Shown("SelectTruckObj"));
  menu.TViewTrucks(-1);
  EXPECT_FALSE(Shown("BuyWithCashObj"));
  EXPECT_TRUE(Shown("SelectedTruckObj")) << "back on the current vehicle";
}

TEST_F(ShowroomTest, BuyingWithExactlyThePriceLeavesNoCashAndDrivesTheNewVehicle) {
  LoadMenu();
  // Exactly the price of vehicle 1: 800 - 800 = 0 must still count as enough.
  GameController::Instance().SetTotalCash(800);
  GamePlayUIController& menu = Menu();
  menu.TViewTrucks(+1);
  menu.TPurchaseThisTruckWithCash();
  EXPECT_EQ(LastEffect(), "Achievement");
  EXPECT_EQ(StoredCash(), 0);
  EXPECT_TRUE(GameController::Instance().GetThisTruckUnlockedOrNot(1));
  // Buying also selects, so the new vehicle is the stored current one without another press.
  EXPECT_EQ(GameController::Instance().GetTruckData("CurrentTruck"), 1);
  EXPECT_EQ(TextOf("MainCashText"), "0");
  EXPECT_EQ(TextOf("GarageCashText"), "0");
  EXPECT_FALSE(Shown("BuyWithCashObj"));
  EXPECT_TRUE(Shown("SelectedTruckObj"));

  // Stepping back to the old one offers to select it.
  menu.TViewTrucks(-1);
  EXPECT_TRUE(Shown("SelectTruckObj"));
  EXPECT_FALSE(Shown("SelectedTruckObj"));
}

TEST_F(ShowroomTest, APurchaseIsInTheSaveAndTheLabelsAfterARestart) {
  LoadMenu();
  Menu().TViewTrucks(+1);
  Menu().TPurchaseThisTruckWithCash();
  game.ReopenPrefs();
  LoadMenu();
  // 1000 - 800 leaves 200, and the showroom opens on the bought vehicle, index 1, labelled # 2.
  EXPECT_EQ(StoredCash(), 200);
  EXPECT_EQ(TextOf("MainCashText"), "200");
  EXPECT_EQ(Menu().TruckShowing, 1);
  EXPECT_EQ(TextOf("CurrentTruckNmbrText"), "TRACTOR # 2");
  EXPECT_TRUE(GameController::Instance().GetThisTruckUnlockedOrNot(1));
}

TEST_F(ShowroomTest, TooLittleCashRefusesAndStoresNothing) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.TViewTrucks(-1);  // vehicle 2, 5000
  menu.TPurchaseThisTruckWithCash();
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_TRUE(Shown("NotEnoughCurrenyObj"));
  EXPECT_EQ(TextOf("NotEnoughCurrencyText"), "NOT ENOUGH CASH");
  // A refusal must leave three stored facts alone: the cash, the lock of vehicle 2 and the current
  // vehicle.
  EXPECT_EQ(StoredCash(), 1000);
  EXPECT_FALSE(GameController::Instance().GetThisTruckUnlockedOrNot(2));
  EXPECT_EQ(GameController::Instance().GetTruckData("CurrentTruck"), 0);
  menu.BackFrom("NotEnoughCurrency");
  EXPECT_FALSE(Shown("NotEnoughCurrenyObj"));
}

TEST_F(ShowroomTest, LeavingTheGarageWithTruckReturnsToTheCurrentVehicle) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.OnGarageClick();
  menu.TViewTrucks(+1);
  menu.TViewTrucks(+1);
  // Vehicle 2 is on show and locked at this point, so going back has to undo the model, the labels
  // and the price button together.
  menu.BackFrom("Truck");
  EXPECT_EQ(menu.TruckShowing, 0);
  EXPECT_EQ(TextOf("CurrentTruckNmbrText"), "TRACTOR # 1");
  EXPECT_EQ(TextOf("TruckFuelCapacityText"), "60");
  EXPECT_TRUE(menu.Trucks[0]->ActiveSelf());
  EXPECT_FALSE(menu.Trucks[2]->ActiveSelf());
  EXPECT_FALSE(Shown("BuyWithCashObj"));
}

TEST_F(ShowroomTest, AStoredVehicleOutsideTheShowroomShowsVehicleZero) {
  // A save from a version with more tractors than this showroom has.
  TruckGameData record;
  record.TotalCash = 1000;
  record.IsTrucksDataPopulated = true;
  record.TotalTrucks = 5;
  // Index 4 is valid among the record's five vehicles but lies past the showroom's three models.
  // All five are owned, so a lock cannot be the reason for showing vehicle 0.
  record.CurrentTruck = 4;
  record.TruckUnlockedOrNot = std::vector<bool>(5, true);
  // The record must be in place before LoadMenu(). A failed write has to stop the test, because
  // the usual save also opens on vehicle 0 and would pass.
  ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), TruckGameDataFormat::Encode(record)));
  LoadMenu();
  EXPECT_EQ(Menu().TruckShowing, 0);
  EXPECT_EQ(TextOf("CurrentTruckNmbrText"), "TRACTOR # 1");
}

TEST_F(ShowroomTest, TheFifteenthHiddenTapAloneAddsTheBonus) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  // Taps 1 to 14 leave 1000, tap 15 makes it 1000 + 150000 = 151000, and tap 16 checks that the
  // bonus is not paid again.
  for (int tap = 1; tap <= 16; ++tap) {
    menu.HiddenGold();
    EXPECT_EQ(StoredCash(), tap < 15 ? 1000 : 151000) << tap;
  }
  EXPECT_EQ(TextOf("MainCashText"), "151000");
}

TEST_F(ShowroomTest, FreeCashPaysFiftyEachTimeAndARefusalShowsTheErrorForTwoSeconds) {
  LoadMenu();
  for (int time = 1; time <= 2; ++time) {
    // The pending request is set by hand because no video plays here; Route() is called directly
    // with the result.
    AdsManager::Instance().RewardedAdFor = "MainFreeCash";
    ASSERT_TRUE(RewardedResultRouter::Route("MainFreeCash", true));
    EXPECT_EQ(StoredCash(), 1000 + 50 * time);
    EXPECT_EQ(TextOf("RewardedOrNotPanelTitleText"), "CONGRATULATIONS");
    EXPECT_EQ(TextOf("RewardedOrNotPanelDesText"), "50 IN-GAME CASH REWARDED");
    EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "");
    game.RunSeconds(2.1);
  }
  ASSERT_TRUE(RewardedResultRouter::Route("MainFreeCash", false));
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_EQ(TextOf("RewardedOrNotPanelTitleText"), "ERROR");
  EXPECT_EQ(TextOf("RewardedOrNotPanelDesText"), "- AD SKIPPED OR NOT AVAILABLE\n- CHECK INTERNET CONNECTION");
  EXPECT_TRUE(Shown("RewardedOrNotPanel"));
  // 1.9 seconds and then 0.2 more bracket the two-second limit: still shown at 1.9, gone by 2.1.
  game.RunSeconds(1.9);
  EXPECT_TRUE(Shown("RewardedOrNotPanel"));
  game.RunSeconds(0.2);
  EXPECT_FALSE(Shown("RewardedOrNotPanel"));
  EXPECT_EQ(StoredCash(), 1100);
}

TEST_F(ShowroomTest, TheFreeCashButtonAsksForAMainFreeCashVideo) {
  Started();
  LoadMenu();
  Menu().FreeCash();
  // Frames run before the overlay is checked, and again after the video ends so that its result
  // can reach the cash.
  game.RunFrames(2);
  EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Rewarded);
  network->WatchToEnd();
  game.RunFrames(3);
  EXPECT_EQ(StoredCash(), 1050);
}

TEST_F(ShowroomTest, UnlockingAllOwnsEveryVehicleAndSelectsTheOneOnShow) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  // Puts vehicle 2 on show, so the unlock must select that one and not the current vehicle 0.
  menu.TViewTrucks(-1);
  menu.UnlockAllTrucks();
  GameController& data = GameController::Instance();
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(data.GetThisTruckUnlockedOrNot(n)) << n;
  EXPECT_EQ(data.GetTruckData("CurrentTruck"), 2);
  EXPECT_FALSE(Shown("BuyWithCashObj"));
  EXPECT_EQ(StoredCash(), 1000);
}

TEST_F(ShowroomTest, TheOrbitViewReturnsToTheScreenThatOpenedIt) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  struct Case {
    const char* from;
    const char* screen;
  };
  // The name given to Show360Camera() decides which screen BackFrom("Camera360") restores, so each
  // pair takes one name through a full round trip.
  for (Case c : {Case{"Main", "MainScreenPanel"}, Case{"Vehicles", "TruckUpgradePanel"},
                 Case{"Trailers", "TrailerSlectionPanel"}}) {
    Named(c.screen)->Show();
    menu.Show360Camera(c.from);
    EXPECT_FALSE(Shown(c.screen)) << c.from;
    EXPECT_TRUE(Shown("Camera360Panel"));
    EXPECT_TRUE(Shown("Camera360Cam"));
    EXPECT_FALSE(Shown("FixedCamera"));
    menu.BackFrom("Camera360");
    EXPECT_TRUE(Shown(c.screen)) << c.from;
    EXPECT_FALSE(Shown("Camera360Panel"));
    EXPECT_TRUE(Shown("FixedCamera"));
    EXPECT_FALSE(Shown("Camera360Cam"));
    // Hidden by hand so that the next case does not start with this screen still open.
    Named(c.screen)->Hide();
  }
}

TEST_F(ShowroomTest, ClosingAnOrbitViewThatNoScreenOpenedShowsNoScreen) {
  LoadMenu();
  Menu().BackFrom("Camera360");
  EXPECT_FALSE(Shown("MainScreenPanel"));
  EXPECT_FALSE(Shown("TruckUpgradePanel"));
  EXPECT_TRUE(Shown("FixedCamera"));
  EXPECT_EQ(Menu().Camera360callFrom, "None");
}

}  // namespace
}  // namespace fm
