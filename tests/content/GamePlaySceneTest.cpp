/*
 * Works the menu scene as a player would, pressing buttons by name or path and reading the result
 * from the controller's panels, the save and the static choices handed to the drive. The tests
 * follow the first-run intro, a purchase and a full choice of route, the way back from a drive,
 * and the back key. The last one presses buttons at random and looks for overlapping screens.
 * Static flags and the save are prepared before the scene loads, and about a second of running
 * lets the menu set itself up before it is used.
 */
#include "content/scenes/GamePlayScene.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "content/scenes/GameLoadingScene.h"
#include "content/scenes/PlayModeScene.h"
#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/input/InputNames.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// The menu scene from the shipped content, headless, offline (no advert holds it up).
class GamePlaySceneTest : public ::testing::Test {
 protected:
  GamePlaySceneTest() {
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    game.AddPresentation();
    game.RegisterContent();
  }
  ~GamePlaySceneTest() override {
    Reachability::SetMode(Reachability::Mode::Detect);
    GameController::ResetCrossSceneState();
  }
  GamePlayUIController& Menu() { return *game.GetEngine().FindFirstOfType<GamePlayUIController>(); }
  /// Presses an on-screen button and lets the frame that follows run.
  void Press(std::string_view name) {
    // A failed ASSERT returns from this helper only, so the calling test carries on and may report
    // further failures that follow from the first.
    ASSERT_TRUE(game.Press(name)) << name;
    game.RunFrames(2);
  }
  std::string TextOf(const Ref<Text>& text) { return text ? text->String() : "<none>"; }

  GameHarness game;
};

TEST_F(GamePlaySceneTest, AFirstRunGoesThroughTheIntroToTheMainScreenWithEveryVehicleOnShow) {
  game.LoadScene(kGamePlaySceneName);
  GamePlayUIController& menu = Menu();
  EXPECT_EQ(menu.VehicleCount(), 5);
  EXPECT_EQ(menu.Trailers.size(), 4u);
  EXPECT_EQ(TextOf(menu.LoadingPanelText), "LOADING HOME");
  game.RunSeconds(1.1);
  EXPECT_TRUE(menu.TimeLineObj->ActiveSelf());
  EXPECT_TRUE(menu.IntroTruck->ActiveSelf()) << "the first run of the installation shows the intro tractor";
  // Calls the controller directly to move past the intro instead of letting the timeline play out.
  menu.TimeLineOnFrontCanvas();
  game.RunFrames(2);
  EXPECT_TRUE(menu.MainScreenPanel->ActiveInHierarchy());
  EXPECT_TRUE(menu.Trucks[0]->ActiveInHierarchy());
  EXPECT_EQ(TextOf(menu.TotalCashText.front()), std::to_string(GameController::Instance().GetTotalCash()));
}

TEST_F(GamePlaySceneTest, TheButtonsBuyATractorAndChooseTrailerStartAndDestinationIntoTheDrive) {
  GameController::IsFirstTime = false;  // back from a drive: no intro
  GameController& data = GameController::Instance();
  data.CreateDataFile();
  // This is exactly the price of the second tractor: buying it leaves 0, so the purchase of the
  // third must be refused.
  data.SetTotalCash(3000);
  game.LoadScene(kGamePlaySceneName);
  game.RunSeconds(1.2);
  GamePlayUIController& menu = Menu();
  ASSERT_TRUE(menu.MainScreenPanel->ActiveInHierarchy());
  // The video offers open by themselves until their watch button has been pressed once.
  ASSERT_TRUE(game.Find("RemoveAdsPopup"));
  ASSERT_TRUE(game.Find("UnlockAllVehiclesPopup"));
  // The whole path is needed because both pop-ups have a button named CloseBtn.
  Press("MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn");
  Press("MenuCanvas/RemoveAdsPopup/Box/CloseBtn");
  // So does the time-of-day and weather choice, once an installation's first menu has set up.
  game.RunSeconds(1.0);
  Press("MenuCanvas/TimeOfDayAndWeatherPopUp/Box/CloseDayWeatherPopUp");

  Press("GarageBtn");
  Press("NextTruck");
  EXPECT_EQ(TextOf(menu.CurrentTruckNmbrText), "TRACTOR # 2");
  Press("BuyWithCashObj");
  EXPECT_EQ(data.GetTotalCash(), 0);
  // The save counts tractors from 0 and the garage label from 1, so TRACTOR # 2 is stored as 1.
  EXPECT_EQ(data.GetTruckData("CurrentTruck"), 1);
  Press("NextTruck");
  Press("BuyWithCashObj");
  EXPECT_TRUE(menu.NotEnoughCurrenyObj->ActiveSelf());
  Press("OkBtn");
  Press("Back");
  EXPECT_EQ(menu.TruckShowing, 1) << "the garage closes on the tractor now chosen";

  Press("NextBtn");
  EXPECT_TRUE(menu.TrailerSlectionPanel->ActiveInHierarchy());
  Press("TrailerPlayerBtn");
  EXPECT_TRUE(menu.LocationPanel->ActiveInHierarchy());
  Press("MenuCanvas/LocationPanel/StartButtons/GreenMeadow");
  Press("LocationSelectedBtn");
  ASSERT_TRUE(menu.DestinationPanel->ActiveInHierarchy());
  EXPECT_FALSE(game.Find("MenuCanvas/DestinationPanel/DestinationButtons/GreenMeadow")) << "no drive ends where it starts";
  Press("MenuCanvas/DestinationPanel/DestinationButtons/RiverBend");
  Press("DestinationSelectedBtn");
  EXPECT_TRUE(menu.SearchingJobPanel->ActiveInHierarchy());
  // Waits for the job search to offer its button, for at most 360 frames. If it never appears, the
  // press below reports it.
  for (int frame = 0; frame < 60 * 6 && !game.Find("LetsPlayBtn"); ++frame) game.RunFrames(1);
  Press("LetsPlayBtn");
  game.RunSeconds(1.2);
  ASSERT_TRUE(menu.BBLoadingPanel->ActiveInHierarchy()) << "ads are not removed: the countdown comes first";
  game.RunSeconds(5.2);
  Press("PlayBtn");
  EXPECT_EQ(game.GetEngine().Scenes().ActiveName(), kPlayModeSceneName);
  // The drive takes its route, trailer and top speed from these statics, so they must still hold
  // the menu's choices after the scene has changed.
  EXPECT_EQ(GameController::StartingLocation, "GreenMeadow");
  EXPECT_EQ(GameController::DestinationLocation, "RiverBend");
  EXPECT_EQ(GameController::CurrentTrailer, 1);
  EXPECT_FLOAT_EQ(GameController::TruckMaxSpeed, 30.0f);
}

TEST_F(GamePlaySceneTest, TheDrivesWayHomeGoesThroughTheLoadingSceneToTheMenuShowingTheNewCash) {
  // The drive scene needs physics, which the fixture leaves out for the tests that stay in the
  // menu.
  game.AddPhysics();
  // With the introduction already told, the loading scene moves on by itself instead of waiting
  // for LetsGo.
  pref::IsAboutUsTold.Set("Yes");
  GameController::IsFirstTime = false;
  GameController::StartingLocation = "GreenMeadow";
  GameController::DestinationLocation = "RiverBend";
  game.LoadScene(kPlayModeSceneName);
  game.RunSeconds(1.0);
  // Set while the drive scene is up, so the menu has to show a total that changed after the drive
  // began.
  GameController::Instance().SetTotalCash(1234);
  game.GetEngine().FindFirstOfType<PlayController>()->GoToScene("GameLoading");
  game.RunFrames(2);
  EXPECT_EQ(game.GetEngine().Scenes().ActiveName(), kGameLoadingSceneName);
  EXPECT_TRUE(GameController::IsFromPlay);
  game.RunSeconds(2.1);
  ASSERT_EQ(game.GetEngine().Scenes().ActiveName(), kGamePlaySceneName);
  EXPECT_FALSE(GameController::IsFromPlay) << "the menu handles the return once";
  game.RunSeconds(1.2);
  GamePlayUIController& menu = Menu();
  EXPECT_TRUE(menu.MainScreenPanel->ActiveInHierarchy());
  EXPECT_FALSE(menu.TimeLineObj->ActiveSelf()) << "no intro after a drive";
  EXPECT_EQ(TextOf(menu.TotalCashText.front()), "1234");
}

TEST_F(GamePlaySceneTest, TheBackKeyClosesScreensAndOnTheMainScreenAsksBeforeQuitting) {
  GameController::IsFirstTime = false;
  game.LoadScene(kGamePlaySceneName);
  game.RunSeconds(1.2);
  GamePlayUIController& menu = Menu();
  Press("MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn");
  Press("MenuCanvas/RemoveAdsPopup/Box/CloseBtn");
  const std::int32_t escape = *KeyFromName("Escape");
  // Holds the key for one frame and releases it for another, so that each call counts as a new
  // press and not as one long hold.
  auto back = [&] {
    game.Input().InjectKeyCode(escape, true);
    game.RunFrames(1);
    game.Input().InjectKeyCode(escape, false);
    game.RunFrames(1);
  };
  Press("GarageBtn");
  back();
  EXPECT_TRUE(menu.MainScreenPanel->ActiveSelf());
  EXPECT_FALSE(menu.TruckUpgradePanel->ActiveSelf());
  back();
  GameObject* dialog = game.Find("ExitPanel");
  ASSERT_NE(dialog, nullptr) << "the main screen's back asks first";
  EXPECT_FALSE(menu.MainScreenPanel->ActiveSelf());
  // The key that raised the dialog also dismisses it and brings the main screen back. The quit
  // that follows therefore starts again from QuitBtn.
  back();
  EXPECT_FALSE(game.Find("ExitPanel"));
  EXPECT_TRUE(menu.MainScreenPanel->ActiveSelf());
  Press("QuitBtn");
  game.RunSeconds(5.2);
  Press("ExitBtn");
  EXPECT_TRUE(game.GetEngine().QuitRequested());
}

// Six seeds make up to 150 presses each, and after a press at most one of the nine listed screens
// may be active. The cash is set once, before the first seed, and is not topped up between them.
TEST_F(GamePlaySceneTest, PressingShownButtonsInAnyOrderNeverLeavesTwoScreensUp) {
  GameController::IsFirstTime = false;
  GameController::Instance().CreateDataFile();
  GameController::Instance().SetTotalCash(100000);
  std::set<std::string> pressed;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    game.LoadScene(kGamePlaySceneName);
    game.RunSeconds(1.2);
    // The generator gives the same numbers for a seed with every standard library, and the plain
    // modulo below keeps it so. A failure can be replayed from the seed in the trace.
    std::mt19937 random(seed);
    for (int press = 0; press < 150 && game.GetEngine().Scenes().ActiveName() == kGamePlaySceneName; ++press) {
      GamePlayUIController& menu = Menu();
      std::vector<Button*> shown;
      for (Button* button : game.GetEngine().FindAllOfType<Button>()) {
        // QuitBtn is kept out of the draw because it leads to the quit dialog and not through the
        // menu.
        if (button->Interactable() && button->Owner().Name() != "QuitBtn") shown.push_back(button);
      }
      if (shown.empty()) {
        // Waiting uses up one of the 150 turns, so a menu that never shows a button cannot hold
        // the loop for ever.
        game.RunSeconds(0.5);
        continue;
      }
      Button* pick = shown[random() % shown.size()];
      const std::string path = pick->Owner().Path();
      game.Ui().Press(path);
      pressed.insert(pick->Owner().Name());
      // Waits 3 to 32 frames, so that the next press may come while the menu is still in the
      // middle of a timed step.
      game.RunFrames(3 + static_cast<int>(random() % 30));
      // A press may have led out of the menu. The controller behind the menu reference is then
      // gone and must not be read below.
      if (game.GetEngine().Scenes().ActiveName() != kGamePlaySceneName || !game.GetEngine().FindFirstOfType<GamePlayUIController>()) break;
      int screens = 0;
      std::string up;
      for (const Ref<GameObject>* screen : {&menu.MainScreenPanel, &menu.SettingsPanel, &menu.FeedbackPanel,
                                            &menu.TruckUpgradePanel, &menu.TrailerSlectionPanel, &menu.LocationPanel,
                                            &menu.DestinationPanel, &menu.SearchingJobPanel, &menu.Camera360Panel}) {
        if (*screen && (*screen)->ActiveSelf()) {
          ++screens;
          up += (*screen)->Name() + " ";
        }
      }
      ASSERT_LE(screens, 1) << "after pressing " << path << ": " << up;
    }
  }
  // Names are collected and not paths, so buttons that share a name, such as CloseBtn, count once.
  EXPECT_GE(pressed.size(), 25u) << "the presses reach most of the menu";
}

}  // namespace
}  // namespace fm
