/*
 * Walks through the choice of a trailer, a start and a destination, and the locks that a rewarded
 * video opens. SelectTrailer, SelectLocation and SelectDestination only mark a candidate; the
 * confirming call then stores it in a static field of GameController, or asks for a video if the
 * trailer or start is locked. Locks are preference strings, "Yes" or "No", and outlive a restart.
 * Trailer numbers count from one, while the lists of models and buttons count from zero.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

using TripChoiceTest = MenuFixture;

// Tells whether one of the button's faces, such as "Locked" or "Unlocked", is switched on. The
// button must have a child of that name, since the result of FindChild() is used directly.
bool FaceShown(GameObject* button, const char* face) { return button->FindChild(face)->ActiveSelf(); }

TEST_F(TripChoiceTest, TrailerArrowsWrapAndAFirstDisplayStoresItLocked) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  // Nothing is stored for trailer 3 before it is displayed, so the "No" read below is written by
  // the display itself.
  EXPECT_FALSE(pref::TrailerIsUnlocked(3).Exists());
  menu.SelectTrailer(-1);
  EXPECT_EQ(menu.CurrentTrailer, 3);
  EXPECT_EQ(pref::TrailerIsUnlocked(3).Get(), "No");
  EXPECT_TRUE(FaceShown(menu.TrailerPlayerBtn.Get(), "Locked"));
  EXPECT_FALSE(FaceShown(menu.TrailerPlayerBtn.Get(), "Unlocked"));
  // Trailer 3 is the model at index 2.
  EXPECT_TRUE(menu.Trailers[2]->ActiveSelf());
  EXPECT_FALSE(menu.Trailers[0]->ActiveSelf());
  menu.SelectTrailer(+1);
  EXPECT_EQ(menu.CurrentTrailer, 1);
  EXPECT_TRUE(FaceShown(menu.TrailerPlayerBtn.Get(), "Unlocked"));
}

TEST_F(TripChoiceTest, ALockedTrailerOpensByAVideoAndTheScreenWaitsForTheNextPress) {
  Started();
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.TrailerSlectionPanel->Show();
  menu.SelectTrailer(+1);
  // On a locked trailer this call asks for a video instead of going on to the next screen.
  menu.SelectTrailerAndGo();
  EXPECT_EQ(AdsManager::Instance().RewardedAdFor, "UnlockTrailer");
  game.RunFrames(2);
  ASSERT_EQ(network->ShowingOverlay(), AdOverlayKind::Rewarded);
  network->WatchToEnd();
  game.RunFrames(3);
  EXPECT_EQ(pref::TrailerIsUnlocked(2).Get(), "Yes");
  EXPECT_EQ(TextOf("RewardedOrNotPanelTitleText"), "<color=lime>CONGRATULATIONS</color>");
  EXPECT_EQ(TextOf("RewardedOrNotPanelDesText"), "Trailer No 02 IS UNLOCKED");
  EXPECT_TRUE(FaceShown(menu.TrailerPlayerBtn.Get(), "Unlocked"));
  EXPECT_TRUE(Shown("TrailerSlectionPanel"));
  // The video opens the lock and nothing more. CurrentTrailer stays 1 until the second
  // SelectTrailerAndGo(), which also opens the location screen.
  EXPECT_EQ(GameController::CurrentTrailer, 1) << "nothing chosen yet";
  menu.SelectTrailerAndGo();
  EXPECT_EQ(GameController::CurrentTrailer, 2);
  EXPECT_TRUE(Shown("LocationPanel"));
}

TEST_F(TripChoiceTest, AFailedUnlockKeepsTheLockAndShowsTheErrorForTwoSeconds) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.SelectTrailer(+1);
  // The result applies to the trailer on display, so SelectTrailer(+1) has to come first to make
  // that number 2.
  ASSERT_TRUE(RewardedResultRouter::Route("UnlockTrailer", false));
  EXPECT_EQ(LastEffect(), "Error");
  EXPECT_EQ(pref::TrailerIsUnlocked(2).Get(), "No");
  EXPECT_EQ(TextOf("RewardedOrNotPanelTitleText"), "<color=red>ERROR</color>");
  game.RunSeconds(2.1);
  EXPECT_FALSE(Shown("RewardedOrNotPanel"));
}

TEST_F(TripChoiceTest, PickingAStartMarksItAndAnUnknownOneIsStoredLocked) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.SelectLocation("RiverBend");
  EXPECT_EQ(pref::LocationIsUnlocked("RiverBend").Get(), "No");
  EXPECT_TRUE(FaceShown(menu.LocationSelectedBtn.Get(), "Locked"));
  EXPECT_TRUE(menu.LocationSelectedBtn->ActiveSelf());
  // Buttons and highlights must line up by index with kLocations; the picked entry is the one that
  // is lit and cannot be pressed.
  for (std::size_t n = 0; n < kLocations.size(); ++n) {
    const bool picked = kLocations[n] == "RiverBend";
    EXPECT_EQ(menu.StartingLocationBtns[n]->Interactable(), !picked) << kLocations[n];
    EXPECT_EQ(menu.StartingLocationHighlighting[n]->ActiveSelf(), picked) << kLocations[n];
  }
  menu.LocationPanel->Show();
  // The location is locked and no video can be shown, so the screen stays open and the start is
  // not taken.
  menu.LocationSelected();
  EXPECT_EQ(TextOf("RewardedOrNotPanelTitleText"), "<color=red>ERROR</color>") << "no video is ready";
  EXPECT_TRUE(Shown("LocationPanel"));
  EXPECT_EQ(GameController::StartingLocation, "");

  // The routed success opens the picked location, so the same LocationSelected() call that was
  // refused above now stores it and moves on.
  ASSERT_TRUE(RewardedResultRouter::Route("UnlockLocation", true));
  EXPECT_EQ(TextOf("RewardedOrNotPanelDesText"), "LOCATION: RiverBend IS UNLOCKED");
  EXPECT_EQ(pref::LocationIsUnlocked("RiverBend").Get(), "Yes");
  menu.LocationSelected();
  EXPECT_EQ(GameController::StartingLocation, "RiverBend");
  EXPECT_TRUE(Shown("DestinationPanel"));
}

TEST_F(TripChoiceTest, TheDestinationScreenHidesTheStartAndMovesOnlyTheFinishMark) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  // GreenMeadow is index 0 and already open, so it can be confirmed without a video.
  menu.SelectLocation("GreenMeadow");
  menu.LocationSelected();
  // One highlight object serves as start or finish mark depending on this label.
  auto mark_text = [&](std::size_t n) {
    return menu.DestinationLocationHighlighting[n]->FindChild("StartOrFinishText")->GetComponent<Text>()->String();
  };
  EXPECT_FALSE(menu.DestinationLocationBtns[0]->Owner().ActiveSelf()) << "no drive ends where it starts";
  EXPECT_TRUE(menu.DestinationLocationBtns[1]->Owner().ActiveSelf());
  EXPECT_TRUE(menu.DestinationLocationHighlighting[0]->ActiveSelf());
  EXPECT_EQ(mark_text(0), "START");

  menu.SelectDestination("RiverBend");
  EXPECT_TRUE(menu.DestinationSelectedBtn->ActiveSelf());
  EXPECT_EQ(mark_text(1), "FINISH");
  EXPECT_FALSE(menu.DestinationLocationBtns[1]->Interactable());
  // Moving the finish from index 1 to index 2 has to undo index 1 completely, highlight, label and
  // disabled button, while the start mark on index 0 stays.
  menu.SelectDestination("OldMill");
  EXPECT_EQ(mark_text(0), "START");
  EXPECT_TRUE(menu.DestinationLocationHighlighting[0]->ActiveSelf());
  EXPECT_EQ(mark_text(1), "");
  EXPECT_FALSE(menu.DestinationLocationHighlighting[1]->ActiveSelf());
  EXPECT_EQ(mark_text(2), "FINISH");
  EXPECT_TRUE(menu.DestinationLocationBtns[1]->Interactable());
  menu.DestinationSelected();
  EXPECT_EQ(GameController::DestinationLocation, "OldMill");
}

TEST_F(TripChoiceTest, TrailersAndLocationsOpenedByAVideoStayOpenAfterARestart) {
  LoadMenu();
  Menu().SelectTrailer(+1);
  ASSERT_TRUE(RewardedResultRouter::Route("UnlockTrailer", true));
  Menu().SelectLocation("OldMill");
  ASSERT_TRUE(RewardedResultRouter::Route("UnlockLocation", true));
  // Takes the result panel past its two seconds before the menu is loaded again.
  game.RunSeconds(2.1);

  game.ReopenPrefs();
  LoadMenu();
  GamePlayUIController& menu = Menu();
  // No result is routed after the restart, so the open faces and accepted choices below have to
  // come from the stored locks.
  menu.SelectTrailer(+1);
  EXPECT_TRUE(FaceShown(menu.TrailerPlayerBtn.Get(), "Unlocked"));
  menu.SelectTrailerAndGo();
  EXPECT_EQ(GameController::CurrentTrailer, 2);
  menu.SelectLocation("OldMill");
  EXPECT_TRUE(FaceShown(menu.LocationSelectedBtn.Get(), "Unlocked"));
  menu.LocationSelected();
  EXPECT_EQ(GameController::StartingLocation, "OldMill");
}

}  // namespace
}  // namespace fm
