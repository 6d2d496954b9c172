/*
 * Walks the menu as a player would, from scene load through intro, screens, adverts and job choice
 * to the drive, and checks which objects are switched on at each step. Tests set preferences and
 * static flags first, since the menu reads them during creation, then load the scene and call the
 * controller's button handlers directly. Much of the timing rests on a loading panel that stays up
 * for about a second, which is why so many waits are just over or just under a whole second.
 * Adverts come from a simulated network and have to be closed by the test before the menu goes on.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/MenuFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/files/SmallFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/system/ExternalLinks.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

using MenuNavigationTest = MenuFixture;

TEST_F(MenuNavigationTest, CreationOpensTheDefaultsAndPointsTheShowroomAtTheStoredVehicle) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  EXPECT_EQ(pref::LocationIsUnlocked("GreenMeadow").Get(), "Yes");
  EXPECT_EQ(pref::TrailerIsUnlocked(1).Get(), "Yes");
  EXPECT_EQ(GameController::Instance().GetTruckData("TotalTrucks"), 3);
  // The label counts from 1 while the stored vehicle counts from 0, so vehicle 0 reads "# 1".
  EXPECT_EQ(TextOf("CurrentTruckNmbrText"), "TRACTOR # 1");
  EXPECT_EQ(TextOf("TruckTorqueText"), "400.5");
  EXPECT_EQ(TextOf("TruckWeightText"), "3000");
  EXPECT_EQ(TextOf("MainCashText"), "1000");
  EXPECT_EQ(TextOf("GarageCashText"), "1000");
  for (int n = 0; n < 3; ++n) {
    // The default given here is 0, so reading 60, 80 and 100 proves that creation stored a full
    // tank for each vehicle, including the two not owned.
    EXPECT_FLOAT_EQ(pref::TractorCurrentFuel(n, 0.0f).Get(), 60.0f + 20.0f * static_cast<float>(n));
  }
  EXPECT_FLOAT_EQ(GameController::ThisTruckTotalFuel, 60.0f);
  EXPECT_TRUE(Shown("VehiclesHolder"));
  EXPECT_FALSE(Shown("TrailersHolder"));
  // The first trailer's own switch is on although its holder is hidden, so it appears as soon as
  // the holder is shown.
  EXPECT_TRUE(menu.Trailers[0]->ActiveSelf());
}

TEST_F(MenuNavigationTest, TheMusicTrackAlternatesAndAnOddStoredNumberPlaysTheSoftOne) {
  const ProceduralClips& clips = ProceduralClips::Shared();
  struct Case {
    int stored;
    const char* clip;
    int next;
  };
  // Only a stored 1 plays the first track and moves on to 2. Any other number in the table plays
  // the second and stores 1, so 0 and 7 are back in the normal alternation after one load.
  for (Case c : {Case{1, "Transition", 2}, Case{2, "Achievement", 1}, Case{0, "Achievement", 1},
                 Case{7, "Achievement", 1}}) {
    pref::BgMusicNumber.Set(c.stored);
    LoadMenu();
    const AudioSource* music = Menu().BgMusic.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, clips.Get(c.clip)) << c.stored;
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(pref::BgMusicNumber.Get(), c.next) << c.stored;
  }
}

TEST_F(MenuNavigationTest, StoredValuesOfTheWrongTypeOrADamagedSaveOpenTheMenuOnDefaults) {
  // A string is stored where a number is read, and a number where a string is read.
  Prefs::SetString("BgMusicNumber", "one");
  Prefs::SetFloat("IsOneTime", 3.0f);
  // The fixture has already written a good save, so it is overwritten here, before the menu loads
  // and reads it.
  ASSERT_TRUE(SmallFile::ReplaceAtomically(GameController::FilePath(), std::vector<std::uint8_t>{0, 1, 2, 3}));
  LogCapture log;
  LoadMenu();
  game.RunSeconds(1.1);
  EXPECT_EQ(Menu().BgMusic->clip, ProceduralClips::Shared().Get("Transition")) << "read as its default, 1";
  // The default of 1 also takes part in the alternation, so a proper number 2 replaces the
  // unusable value.
  EXPECT_EQ(pref::BgMusicNumber.Get(), 2);
  EXPECT_TRUE(Shown("TimeLineObj")) << "a stored flag of the wrong type reads as its default";
  EXPECT_EQ(Menu().TruckShowing, 0);
  EXPECT_EQ(TextOf("CurrentTruckNmbrText"), "TRACTOR # 1");
  EXPECT_EQ(GameController::Instance().GetTruckData("TotalTrucks"), 3) << "a fresh save took the damaged one's place";
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(MenuNavigationTest, ALaterStartPlaysTheIntroWithTheCurrentVehicleAndOffersTheSkipAfterTenSeconds) {
  // Two flags decide the intro. This static one asks for it in the current run, and the stored
  // IsOneTime, left at "No" by the fixture, makes it a later intro and not the first ever.
  GameController::IsFirstTime = true;
  LoadMenu();
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(TextOf("LoadingPanelText"), "LOADING HOME");
  game.RunSeconds(1.05);
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_TRUE(Shown("TimeLineObj"));
  EXPECT_TRUE(Shown("Truck0"));
  EXPECT_FALSE(Shown("IntroTruck"));
  EXPECT_FALSE(GameController::IsFirstTime);
  // The ten seconds count from the start of the intro, about one second after the load. At 10.95 s
  // the button is still hidden, and at 11.15 s it is there.
  game.RunSeconds(9.9);
  EXPECT_FALSE(Shown("SkipIntroBtn"));
  game.RunSeconds(0.2);
  EXPECT_TRUE(Shown("SkipIntroBtn"));
}

TEST_F(MenuNavigationTest, TheFirstEverIntroShowsTheIntroTractorWithoutASkipAndIsNeverFirstAgain) {
  // Replaces the "No" stored by the fixture, so this installation has never played its intro.
  pref::IsOneTime.Set("Yes");
  GameController::IsFirstTime = true;
  LoadMenu();
  game.RunSeconds(1.05);
  EXPECT_TRUE(Shown("IntroTruck"));
  EXPECT_TRUE(Shown("FadeCanvas"));
  EXPECT_FALSE(Shown("Truck0"));
  EXPECT_EQ(pref::IsOneTime.Get(), "No");
  // This is about 16 s after the load, well past the 11 s at which a later intro offers its skip.
  game.RunSeconds(15.0);
  EXPECT_FALSE(Shown("SkipIntroBtn"));

  // The test ends the intro itself by calling the handler, which swaps the intro tractor for the
  // current vehicle and opens the main screen.
  Menu().TimeLineOnFrontCanvas();
  EXPECT_TRUE(Shown("MainScreenPanel"));
  EXPECT_FALSE(Shown("IntroTruck"));
  EXPECT_FALSE(Shown("TimeLineObj"));
  EXPECT_FALSE(Shown("FadeCanvas"));
  EXPECT_TRUE(Shown("Truck0"));
}

TEST_F(MenuNavigationTest, SkippingTheIntroSwitchesToTheRotatingCamera) {
  GameController::IsFirstTime = true;
  LoadMenu();
  // Past the 11 s mark, so the skip button is up and the check that it gets hidden means
  // something.
  game.RunSeconds(11.5);
  Menu().SkipIntro();
  EXPECT_TRUE(Shown("MainScreenPanel"));
  EXPECT_TRUE(Shown("RotateCamera"));
  EXPECT_FALSE(Shown("TimeLineObj"));
  // Each camera must be switched off itself; its hidden parent alone would not satisfy this.
  EXPECT_FALSE(Named("Camera1")->ActiveSelf());
  EXPECT_FALSE(Named("Camera2")->ActiveSelf());
  EXPECT_FALSE(Shown("SkipIntroBtn"));
  EXPECT_TRUE(Shown("Truck0"));
}

TEST_F(MenuNavigationTest, ComingBackFromADriveShowsAnAdvertThenTheMainScreenWithoutTheIntro) {
  GameController::IsFirstTime = false;
  GameController::IsFromPlay = true;
  Started();
  LoadMenu();
  // The flag is used up during creation, so a later load does not count as another return from a
  // drive.
  EXPECT_FALSE(GameController::IsFromPlay);
  EXPECT_EQ(TextOf("LoadingPanelText"), "LOADING GAME ASSETS");
  game.RunSeconds(1.05);
  EXPECT_FALSE(Shown("TimeLineObj"));
  EXPECT_FALSE(Shown("MainScreenPanel")) << "the special interstitial comes first";
  game.RunSeconds(1.5);
  // The whole list is compared, so a second advert or one from another unit would fail.
  ASSERT_EQ(ShownUnits(), (std::vector<std::string>{"sim-interstitial-special"}));
  network->CloseShownAd();
  game.RunSeconds(0.2);
  EXPECT_TRUE(Shown("MainScreenPanel"));
  EXPECT_TRUE(Shown("FreeLookCameraObj"));
  EXPECT_TRUE(Shown("Truck0"));
}

TEST_F(MenuNavigationTest, EveryFourthSmallRequestShowsAnAdvertCountedAcrossMenuReloads) {
  GameController::IsFirstTime = false;
  Started();
  LoadMenu();
  CloseAdvertWhenShown();  // the return-from-drive advert
  // Adverts so far are taken as the starting point, so only those caused by the presses below are
  // counted.
  const std::size_t before = ShownUnits().size();
  // Opening a screen and going back counts as one request, so three rounds bring the count to 3.
  // The wait in each round gives an unwanted advert time to appear.
  for (int press = 0; press < 3; ++press) {
    Menu().OnSettingsClick();
    Menu().BackFrom("Settings");
    game.RunSeconds(1.5);
  }
  EXPECT_EQ(ShownUnits().size(), before) << "three requests show nothing";
  EXPECT_EQ(GamePlayUIController::miniadinterval, 3);

  // The reload happens in the following frame, so Menu() after it finds the new controller.
  Menu().BackToMain();
  game.RunFrames(1);
  CloseAdvertWhenShown();  // the reloaded menu's own advert
  EXPECT_EQ(GamePlayUIController::miniadinterval, 3) << "the count survives the reload";
  const std::size_t reloaded = ShownUnits().size();
  // This is the fourth request, counted from the 3 that survived the reload. It shows the advert
  // and sets the count back to 0.
  Menu().OnFeedbackClick();
  Menu().BackFrom("Feedback");
  CloseAdvertWhenShown();
  ASSERT_EQ(ShownUnits().size(), reloaded + 1);
  EXPECT_EQ(ShownUnits().back(), "sim-interstitial-normal");
  EXPECT_EQ(GamePlayUIController::miniadinterval, 0);
}

TEST_F(MenuNavigationTest, ACountLeftPastFourShowsAtTheNextRequestInsteadOfNeverAgain) {
  GameController::IsFirstTime = false;
  Started();
  LoadMenu();
  CloseAdvertWhenShown();
  // The next request makes it 7. A check for exactly 4 would never be met from here, so the menu
  // has to show an advert at 4 or more.
  GamePlayUIController::miniadinterval = 6;  // as the exit dialog's declines can leave it
  const std::size_t before = ShownUnits().size();
  Menu().OnSettingsClick();
  Menu().BackFrom("Settings");
  CloseAdvertWhenShown();
  EXPECT_EQ(ShownUnits().size(), before + 1);
  EXPECT_EQ(GamePlayUIController::miniadinterval, 0);
}

TEST_F(MenuNavigationTest, EachScreenOpensFromTheMainScreenAndClosesBackToIt) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  struct Case {
    void (GamePlayUIController::*open)();
    const char* screen;
    const char* back;
  };
  for (Case c : {Case{&GamePlayUIController::OnSettingsClick, "SettingsPanel", "Settings"},
                 Case{&GamePlayUIController::OnFeedbackClick, "FeedbackPanel", "Feedback"},
                 Case{&GamePlayUIController::OnGarageClick, "TruckUpgradePanel", "Garage"},
                 Case{&GamePlayUIController::OnGarageClick, "TruckUpgradePanel", "Truck"}}) {
    // The main screen is shown by hand, since the test does not wait for the loading and intro
    // that lead to it. Without it, the check that opening a screen hides it would prove nothing.
    menu.MainScreenPanel->Show();
    (menu.*c.open)();
    EXPECT_FALSE(Shown("MainScreenPanel")) << c.screen;
    EXPECT_TRUE(Shown(c.screen));
    menu.BackFrom(c.back);
    EXPECT_FALSE(Shown(c.screen)) << c.back;
    EXPECT_TRUE(Shown("MainScreenPanel")) << c.back;
  }
}

TEST_F(MenuNavigationTest, TheRoadToTheJobSearchAndBackStepByStep) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.MainScreenPanel->Show();
  menu.OnNextClick();
  EXPECT_TRUE(Shown("TrailerSlectionPanel"));
  EXPECT_TRUE(Shown("TrailersHolder"));
  EXPECT_FALSE(Shown("VehiclesHolder"));
  menu.SelectTrailerAndGo();
  EXPECT_TRUE(Shown("LocationPanel"));
  menu.BackFrom("Location");
  EXPECT_TRUE(Shown("TrailerSlectionPanel"));
  menu.SelectTrailerAndGo();
  menu.SelectLocation("GreenMeadow");
  menu.LocationSelected();
  EXPECT_TRUE(Shown("DestinationPanel"));
  menu.BackFrom("Destination");
  EXPECT_TRUE(Shown("LocationPanel"));
  EXPECT_FALSE(Shown("DestinationPanel"));
  // No location is picked again after going back: the earlier choice of GreenMeadow still holds
  // and lets the player on.
  menu.LocationSelected();
  menu.SelectDestination("OldMill");
  menu.DestinationSelected();
  EXPECT_TRUE(Shown("SearchingJobPanel"));
  EXPECT_TRUE(Shown("JobSearchObj"));
  // The trailer number counts from 1, so the first trailer, at index 0, is stored as 1.
  EXPECT_EQ(GameController::CurrentTrailer, 1);
  EXPECT_EQ(GameController::StartingLocation, "GreenMeadow");
  EXPECT_EQ(GameController::DestinationLocation, "OldMill");

  // Back from the trailer screen returns to the main screen with the vehicles.
  menu.SearchingJobPanel->Hide();
  // The search panel has no back name, so the test switches the panels itself to reach the trailer
  // screen.
  menu.TrailerSlectionPanel->Show();
  menu.BackFrom("Trailers");
  EXPECT_TRUE(Shown("MainScreenPanel"));
  EXPECT_TRUE(Shown("VehiclesHolder"));
  EXPECT_FALSE(Shown("TrailersHolder"));
  EXPECT_FALSE(Shown("TrailerSlectionPanel"));
}

TEST_F(MenuNavigationTest, AnUnknownBackNameOnlyClicks) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  menu.SettingsPanel->Show();
  // Names must match exactly: a small first letter, an empty name or a trailing space all leave
  // the screens alone. The count stays at 0 because such a call is no advert request either.
  for (const char* name : {"settings", "", "SearchingJob", "Settings "}) menu.BackFrom(name);
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_EQ(GamePlayUIController::miniadinterval, 0);
}

TEST_F(MenuNavigationTest, LetsPlayWithAdsRemovedGoesStraightIntoTheDrive) {
  Manager().RemoveAdsFromGame();
  Started();
  LoadMenu();
  // Vehicle 1 is put on show directly. Its tank of 60 + 20 = 80 and speed of 30 + 5 = 35 are the
  // figures the drive must receive below.
  Menu().TruckShowing = 1;
  Menu().LetsPlay();
  EXPECT_EQ(TextOf("LoadingPanelText"), "LOADING JOB");
  game.RunFrames(1);
  EXPECT_EQ(game.Find("MainEnvirnment"), nullptr) << "the showroom is freed before the drive";
  EXPECT_FLOAT_EQ(GameController::ThisTruckTotalFuel, 80.0f);
  EXPECT_FLOAT_EQ(GameController::TruckMaxSpeed, 35.0f);
  // Just short of a second after the start the drive must not be loaded yet; the next 0.2 s carry
  // it past that second.
  game.RunSeconds(0.9);
  EXPECT_EQ(game.Find("DriveMarker"), nullptr);
  game.RunSeconds(0.2);
  EXPECT_NE(game.Find("DriveMarker"), nullptr);
}

TEST_F(MenuNavigationTest, LetsPlayWithAdsShowsTheAdvertThenTheCountdownPanelWhosePlayLoadsTheDrive) {
  Started();
  LoadMenu();
  game.RunSeconds(1.05);
  Menu().LetsPlay();
  // Two seconds would be enough to load the drive without adverts, so this shows that an open
  // advert holds everything back.
  game.RunSeconds(2.0);
  EXPECT_FALSE(Shown("BBLoadingPanel")) << "the advert is still up";
  network->CloseShownAd();
  game.RunSeconds(0.7);
  EXPECT_TRUE(Shown("BBLoadingPanel"));
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_EQ(game.Find("DriveMarker"), nullptr);
  // The panel's play button loads the drive without another second of waiting, so a single frame
  // is enough.
  Menu().LoadPlayModeScene();
  game.RunFrames(1);
  EXPECT_NE(game.Find("DriveMarker"), nullptr);
}

TEST_F(MenuNavigationTest, HornsPlayInOrderAndStartAgainAfterTheLast) {
  LoadMenu();
  GamePlayUIController& menu = Menu();
  std::vector<std::shared_ptr<const AudioClip>> played;
  for (int press = 0; press < 4; ++press) {
    // No frame runs between presses, so each press after the first replaces a horn that is still
    // sounding. With two horns the four presses give 0, 1, 0, 1.
    menu.PlayHorn();
    played.push_back(menu.HornAudioSource->clip);
    EXPECT_TRUE(menu.HornAudioSource->IsPlaying());
  }
  EXPECT_EQ(played, (std::vector{menu.HornsClips[0], menu.HornsClips[1], menu.HornsClips[0], menu.HornsClips[1]}));
}

TEST_F(MenuNavigationTest, FeedbackOpensTheStorePageAndTheMailWithTheExactSubject) {
  LoadMenu();
  Menu().GiveFeedback();
  Menu().OpenMail();
  // Nothing is opened, because the fixture only records links. The list is compared in call order,
  // and the subject keeps its spaces and bar just as written.
  EXPECT_EQ(ExternalLinks::Opened(),
            (std::vector<std::string>{"https://store.example.org/store/apps/details?id=org.example.furrowmark",
                                      "mailto:support@example.org?subject=Player Feedback | Furrowmark&body="}));
}

TEST_F(MenuNavigationTest, QuitAsksTheEngineToClose) {
  LoadMenu();
  Menu().QuitGame();
  // Quitting only raises a request, so the engine is still there for the test to ask.
  EXPECT_TRUE(game.GetEngine().QuitRequested());
}

}  // namespace
}  // namespace fm
