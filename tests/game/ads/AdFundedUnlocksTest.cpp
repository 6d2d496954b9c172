/*
 * Checks the two offers that trade watched videos for a reward: four videos for no ads during one
 * run, twenty for all vehicles for good. Results are mostly handed straight to the router, so no
 * advert has to play, and each is followed in the labels, panels, counters and stored preferences.
 * The offers live on a canvas of their own beside the menu, which must be loaded before they are
 * built because the vehicle offer points at it. Rebuilding them after a menu load stands for a
 * return to the menu, while a restart also reopens the preferences and resets the first-time flag.
 */
#include <gtest/gtest.h>

#include "content/builders/UiBuilder.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RemoveAdsWithAdManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/ads/UnlockAllVehiclesWithAdManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

/// The menu with both video-funded offers on a panel of their own, built as a scene would.
class AdFundedUnlocksTest : public MenuFixture {
 protected:
  // The flag is static and outlives a fixture, so without this a test would go on with the count
  // left by the one before it.
  AdFundedUnlocksTest() { RemoveAdsWithAdManager::IsFirstTime = true; }

  /// Builds the offers (again, as a menu reload would) and runs their first frame.
  void BuildOffers() {
    Engine& engine = game.GetEngine();
    const ProceduralClips& clips = ProceduralClips::Shared();
    // Everything between here and the end of the batch is wiring; the components must find their
    // buttons, popups and labels in place when they start.
    engine.BeginCreationBatch();
    GameObject& canvas = UiBuilder::Canvas(engine, "Offers");
    GameObject& remove_object = canvas.CreateChild("RemoveAds");
    // The sound source sits on the same object as the offer, and the failure test reads the clip
    // from it there.
    remove_object.AddComponent<AudioSource>();
    remove_ads = &remove_object.AddComponent<RemoveAdsWithAdManager>();
    // The button starts shown and the popup hidden, so a popup seen after the first frame was
    // opened by the offer itself.
    remove_ads->RemoveAdsBtns = {&Child(canvas, "RemoveAdsBtn", true)};
    remove_ads->RemoveAdsPopups = {&Child(canvas, "RemoveAdsPopup", false)};
    remove_ads->RemainingAdsDecTexts = {&Label(canvas, "RemoveAdsCount")};
    remove_ads->RemoveAdsResultPanel = &Child(canvas, "RemoveAdsResultPanel", false);
    remove_ads->RemoveAdsResultPanelText = &Label(canvas, "RemoveAdsResultTitle");
    remove_ads->RemoveAdsResultPanelDecText = &Label(canvas, "RemoveAdsResultDescription");
    remove_ads->ErrorSfx = clips.Get("Error");
    remove_ads->SuccessSfx = clips.Get("Achievement");

    GameObject& unlock_object = canvas.CreateChild("UnlockAll");
    unlock_object.AddComponent<AudioSource>();
    unlock_all = &unlock_object.AddComponent<UnlockAllVehiclesWithAdManager>();
    // Links the offer to the menu, whose vehicle on show becomes the current one when the last
    // video is counted.
    unlock_all->gamePlayUIController = &Menu();
    unlock_all->UnlockAllVehiclesBtns = {&Child(canvas, "UnlockAllBtn", true)};
    unlock_all->UnlockAllVehiclesPopups = {&Child(canvas, "UnlockAllPopup", false)};
    unlock_all->RemainingAdsDecTexts = {&Label(canvas, "UnlockAllCount")};
    unlock_all->UnlockAllVehiclesResultPanel = &Child(canvas, "UnlockAllResultPanel", false);
    unlock_all->UnlockAllVehiclesResultPanelText = &Label(canvas, "UnlockAllResultTitle");
    unlock_all->UnlockAllVehiclesResultPanelDecText = &Label(canvas, "UnlockAllResultDescription");
    unlock_all->ErrorSfx = clips.Get("Error");
    unlock_all->SuccessSfx = clips.Get("Achievement");
    engine.EndCreationBatch();
    game.RunFrames(1);
  }

  /// A new run of the game: the class-wide state starts again, the stored state stays.
  void Restart() {
    // The flag has to be set before the offers are built, since they read it while starting. The
    // preferences are reopened before the menu loads, so menu and offers both see the stored
    // values.
    RemoveAdsWithAdManager::IsFirstTime = true;
    game.ReopenPrefs();
    LoadMenu();
    BuildOffers();
  }

  static GameObject& Child(GameObject& parent, const std::string& name, bool shown) {
    GameObject& child = UiBuilder::Fill(parent, name);
    child.SetActive(shown);
    return child;
  }
  static Text& Label(GameObject& parent, const std::string& name) {
    return UiBuilder::Label(parent, name, "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
  }

  // Both point at the components of the latest build; the engine's objects own them, and a new
  // build replaces the pointers.
  RemoveAdsWithAdManager* remove_ads = nullptr;
  UnlockAllVehiclesWithAdManager* unlock_all = nullptr;
};

TEST_F(AdFundedUnlocksTest, TheFourthVideoOfARunRemovesAdsAndANewRunAsksForFourAgain) {
  LoadMenu();
  BuildOffers();
  EXPECT_EQ(TextOf("RemoveAdsCount"), "WATCH '04' VIDEO AD's AND\nENJOY ADS FREE GAMEPLAY\nUNTILL GAME IS CLOSED");
  EXPECT_TRUE(Shown("RemoveAdsPopup")) << "the offer opens by itself until the watch button is pressed";
  // Three of the four videos: the label goes from 04 to 01 and ads stay on. The 3.1 seconds after
  // each one outlast the result panel's three.
  for (int video = 1; video <= 3; ++video) {
    ASSERT_TRUE(RewardedResultRouter::Route("RemoveAds", true));
    EXPECT_EQ(TextOf("RemoveAdsResultTitle"), "<color=white>AD WATCHED</color>");
    game.RunSeconds(3.1);
  }
  EXPECT_EQ(TextOf("RemoveAdsCount"), "WATCH '01' VIDEO AD's AND\nENJOY ADS FREE GAMEPLAY\nUNTILL GAME IS CLOSED");
  EXPECT_FALSE(AdsManager::Instance().GetRemoveAdsStatus());
  ASSERT_TRUE(RewardedResultRouter::Route("RemoveAds", true));
  EXPECT_TRUE(AdsManager::Instance().GetRemoveAdsStatus());
  EXPECT_EQ(TextOf("RemoveAdsResultDescription"),
            "<color=lime>CONGRATULATION</color>\nENJOY ADS FREE GAMEPLAY\nUNTILL GAME IS CLOSED");
  EXPECT_FALSE(Shown("RemoveAdsBtn"));
  EXPECT_FALSE(Shown("RemoveAdsPopup"));

  // Later in the same run the offer stays hidden; a new run starts again at four with ads on.
  LoadMenu();
  BuildOffers();
  EXPECT_FALSE(Shown("RemoveAdsBtn"));
  EXPECT_TRUE(AdsManager::Instance().GetRemoveAdsStatus());
  Restart();
  EXPECT_FALSE(AdsManager::Instance().GetRemoveAdsStatus());
  // The counter is static, so the fresh value comes from the first-time flag and not from building
  // a new component.
  EXPECT_EQ(RemoveAdsWithAdManager::NoOfRemainingAdsToRemoveAds, 4);
  EXPECT_TRUE(Shown("RemoveAdsBtn"));
}

TEST_F(AdFundedUnlocksTest, TwentyVideosOverSeveralRunsUnlockEveryVehicleForGood) {
  LoadMenu();
  BuildOffers();
  EXPECT_EQ(TextOf("UnlockAllCount"), "WATCH '20' VIDEO AD's AND\nUNLOCK ALL TRACTORS");
  for (int video = 1; video <= 19; ++video) {
    // The restart comes before the tenth video, with nine counted and 11 to go. The 01 after the
    // loop is 20 - 19, so the stored count must survive it.
    if (video == 10) Restart();
    ASSERT_TRUE(RewardedResultRouter::Route("UnlockAllVehicles", true));
    game.RunSeconds(3.1);
  }
  EXPECT_EQ(TextOf("UnlockAllCount"), "WATCH '01' VIDEO AD's AND\nUNLOCK ALL TRACTORS");
  EXPECT_FALSE(GameController::Instance().GetThisTruckUnlockedOrNot(2));
  // Steps the menu to another vehicle before the last video, so the index 2 expected below comes
  // from what is on show at the unlock.
  Menu().TViewTrucks(-1);
  ASSERT_TRUE(RewardedResultRouter::Route("UnlockAllVehicles", true));
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(GameController::Instance().GetThisTruckUnlockedOrNot(n)) << n;
  EXPECT_EQ(GameController::Instance().GetTruckData("CurrentTruck"), 2) << "the vehicle on show is chosen";
  EXPECT_EQ(pref::IsAllVehiclesUnlocked.Get(), "Yes");
  EXPECT_EQ(TextOf("UnlockAllResultDescription"), "<color=lime>CONGRATULATION</color>\nALL TRACTORS UNLOCKED\nENJOY");
  // The unlock is stored, so unlike the ads offer this one stays hidden in a new run.
  Restart();
  EXPECT_FALSE(Shown("UnlockAllBtn"));
  EXPECT_FALSE(Shown("UnlockAllPopup"));
}

TEST_F(AdFundedUnlocksTest, AFailedVideoCountsNothingAndItsResultStaysThreeSecondsWhilePaused) {
  LoadMenu();
  BuildOffers();
  // Game time stands still for the whole test, so the panels can only close if their three seconds
  // are unscaled.
  game.GetEngine().GetTime().SetScale(0.0f);
  ASSERT_TRUE(RewardedResultRouter::Route("UnlockAllVehicles", false));
  ASSERT_TRUE(RewardedResultRouter::Route("RemoveAds", false));
  // Both counters keep their full values, the stored 20 and the static 4.
  EXPECT_EQ(pref::NoOfRemainingAdsToUnlockAllVehicles.Get(), 20);
  EXPECT_EQ(RemoveAdsWithAdManager::NoOfRemainingAdsToRemoveAds, 4);
  for (const char* title : {"RemoveAdsResultTitle", "UnlockAllResultTitle"}) {
    EXPECT_EQ(TextOf(title), "<color=red>ERROR</color>");
  }
  EXPECT_EQ(TextOf("UnlockAllResultDescription"),
            "- AD FAILED TO SHOW OR SKIPPED\n- CHECK INTERNET CONNECTION\n- TRY AGAIN");
  EXPECT_EQ(remove_ads->Owner().GetComponent<AudioSource>()->clip, ProceduralClips::Shared().Get("Error"));
  // 2.9 and then 3.1 seconds in all put one check on either side of the three-second limit.
  game.RunSeconds(2.9);
  EXPECT_TRUE(Shown("UnlockAllResultPanel"));
  EXPECT_TRUE(Shown("RemoveAdsResultPanel"));
  game.RunSeconds(0.2);
  EXPECT_FALSE(Shown("UnlockAllResultPanel"));
  EXPECT_FALSE(Shown("RemoveAdsResultPanel"));
  EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "");
}

TEST_F(AdFundedUnlocksTest, PressingWatchOnceStopsTheOfferOpeningByItself) {
  LoadMenu();
  BuildOffers();
  remove_ads->WatchAdToRemoveAds();
  unlock_all->WatchAdToUnlockAllVehicles();
  // The press itself stores the flags; no result has been routed by the test.
  EXPECT_EQ(pref::IsWatchAdClicked.Get(), "Yes");
  EXPECT_EQ(pref::IsWatchAdClickedForVehicles.Get(), "Yes");
  game.RunSeconds(3.1);
  // A plain reload is enough, as the flags are preferences. They only stop the popups from
  // opening, and the buttons stay for a player who wants the offer.
  LoadMenu();
  BuildOffers();
  EXPECT_FALSE(Shown("RemoveAdsPopup"));
  EXPECT_FALSE(Shown("UnlockAllPopup"));
  EXPECT_TRUE(Shown("RemoveAdsBtn"));
  EXPECT_TRUE(Shown("UnlockAllBtn"));
}

}  // namespace
}  // namespace fm
