/*
 * Checks what PlayController does when the player leaves a drive for another scene or restarts it.
 * The fixture registers three scene names with one builder, which makes a fresh PlayController and
 * records the name in builds. Calls on the controller change flags and the loading panel at once,
 * while the scene itself changes during the next frame, so each test runs a frame before it looks
 * at the active scene or at builds.
 */
#include <gtest/gtest.h>

#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// A bare drive in a registered "PlayMode" scene, with the scenes it can leave for.
class LeavingTheDriveTest : public ::testing::Test {
 protected:
  LeavingTheDriveTest() {
    Reachability::SetMode(Reachability::Mode::ForceOnline);
    game.AddPresentation();
    for (const char* name : {"GameLoading", "GamePlay", "PlayMode"}) {
      // The name is captured by value because the builder runs long after the loop has ended. Each
      // build also repoints drive, so after a scene change it refers to the new scene's controller
      // and not the destroyed one.
      game.GetEngine().Scenes().Register(name, -1, [this, name](Engine& engine) {
        builds.emplace_back(name);
        GameObject& object = engine.CreateObject("Drive");
        drive = &object.AddComponent<PlayController>();
        drive->LoadingPanel = &object.CreateChild("LoadingPanel");
        drive->LoadingPanel->Hide();
        drive->LoadingText = &drive->LoadingPanel->CreateChild("LoadingText").AddComponent<Text>();
      });
    }
    game.LoadScene("PlayMode");
    game.RunFrames(1);
  }
  // Both settings are static and outlive the fixture; left as they are, they would leak into
  // whichever test runs next.
  ~LeavingTheDriveTest() override {
    GameController::ResetCrossSceneState();
    Reachability::SetMode(Reachability::Mode::Detect);
  }

  GameHarness game;
  PlayController* drive = nullptr;
  std::vector<std::string> builds;
};

TEST_F(LeavingTheDriveTest, HomeGoesThroughTheLoadingSceneAndTellsTheMenuItCameFromADrive) {
  game.GetEngine().GetTime().SetScale(0.0f);  // from the pause menu
  drive->GoToScene("GameLoading");
  EXPECT_TRUE(drive->LoadingPanel->ActiveSelf());
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  EXPECT_TRUE(GameController::IsFromPlay);
  game.RunFrames(1);
  EXPECT_EQ(game.GetEngine().Scenes().ActiveName(), "GameLoading");
}

TEST_F(LeavingTheDriveTest, AnotherSceneDoesNotMarkTheReturnFromADrive) {
  drive->GoToScene("GamePlay");
  game.RunFrames(1);
  EXPECT_FALSE(GameController::IsFromPlay);
  EXPECT_EQ(game.GetEngine().Scenes().ActiveName(), "GamePlay");
}

TEST_F(LeavingTheDriveTest, GameOverDifficultyButtonsSetTheModeAndRestartTheSameScene) {
  struct Case {
    const char* button;
    const char* mode;
  };
  // The second case presses its button on the controller built by the first restart, so it also
  // shows that a restarted drive can be restarted again.
  for (const Case& c : {Case{"Easy", "Easy"}, Case{"Tough", "Tough"}}) {
    SCOPED_TRACE(c.button);
    GameController::IsRestarting = false;
    // Counting builds tells a real restart from no change at all, since the active scene is called
    // PlayMode either way.
    const std::size_t before = builds.size();
    drive->OnBtnClick(c.button);
    EXPECT_EQ(GameController::ToughOrEasyMode, c.mode);
    EXPECT_TRUE(GameController::IsRestarting);
    EXPECT_EQ(drive->LoadingText->String(), "RESTARTING");
    game.RunFrames(1);
    ASSERT_EQ(builds.size(), before + 1);
    EXPECT_EQ(builds.back(), "PlayMode");
  }
}

}  // namespace
}  // namespace fm
