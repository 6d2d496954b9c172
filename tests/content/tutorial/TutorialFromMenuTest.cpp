/*
 * Starts the menu scene offline, closes pop-ups that are in the way, presses the tutorial button
 * and checks that the tutorial scene has become the active one. The engine lives in an inner
 * block, so it is gone before the static state is cleared at the end.
 */
#include <gtest/gtest.h>

#include "content/scenes/GamePlayScene.h"
#include "content/scenes/TutorialScene.h"
#include "game/data/GameController.h"
#include "game/menu/GamePlayUIController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// The way in: TUTORIAL on the menu's main screen opens the tutorial scene.
TEST(TutorialFromMenuTest, TheMainScreensTutorialButtonOpensTheTutorial) {
  // Forced before the engine exists, so the result does not depend on the network of the machine
  // running the test.
  Reachability::SetMode(Reachability::Mode::ForceOffline);
  {
    GameHarness game;
    game.AddPresentation();
    game.AddPhysics();
    game.RegisterContent();
    GameController::IsFirstTime = false;  // no intro
    GameController::Instance().CreateDataFile();
    game.LoadScene(kGamePlaySceneName);
    game.RunSeconds(1.2);
    auto* menu = game.GetEngine().FindFirstOfType<GamePlayUIController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->MainScreenPanel->ActiveInHierarchy());
    // The video offers that open by themselves would take the press.
    for (const char* popup :
         {"MenuCanvas/UnlockAllVehiclesPopup/Box/CloseBtn", "MenuCanvas/RemoveAdsPopup/Box/CloseBtn"}) {
      // The result of the press is ignored: an offer still in the way would show in the checks
      // below.
      if (game.Find(popup) != nullptr) game.Press(popup);
      game.RunFrames(2);
    }
    ASSERT_TRUE(game.Press("TutorialBtn"));
    game.RunFrames(2);
    EXPECT_EQ(game.GetEngine().Scenes().ActiveName(), kTutorialSceneName);
    EXPECT_NE(game.GetEngine().FindFirstOfType<TruckTutorial>(), nullptr);
  }
  VehicleSceneManager::Clear();
  GameController::ResetCrossSceneState();
  Reachability::SetMode(Reachability::Mode::Detect);
}

}  // namespace
}  // namespace fm
