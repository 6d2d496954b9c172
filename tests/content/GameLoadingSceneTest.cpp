/*
 * Checks the loading scene in both its roles: on a first run it tells the introduction text by
 * text and waits for a button, and on a later pass it goes on to the menu by itself. Preferences
 * and static flags have to be set before the scene loads, since they decide which role it takes.
 * The tests then step time and look just before and just after a change is due.
 */
#include "content/scenes/GameLoadingScene.h"

#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/scenes/GamePlayScene.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "game/startup/GameLoading.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class GameLoadingSceneTest : public ::testing::Test {
 protected:
  GameLoadingSceneTest() {
    Reachability::SetMode(Reachability::Mode::ForceOffline);
    game.AddPresentation();
  }
  ~GameLoadingSceneTest() override {
    Reachability::SetMode(Reachability::Mode::Detect);
    // The controller's cross-scene state is static and outlives the engine, so a flag set by one
    // test would reach the next.
    GameController::ResetCrossSceneState();
  }
  // The texts are replaced before Register, and the scene is loaded last, so that it is built from
  // the test's own introduction.
  void Load(std::vector<std::string> about_us) {
    content.about_us = std::move(about_us);
    content.Register(game.GetEngine());
    game.LoadScene(kGameLoadingSceneName);
  }
  GameLoading& Loading() { return *game.GetEngine().FindFirstOfType<GameLoading>(); }
  std::string Story() { return Loading().Dialoguetext->String(); }
  bool TransitionPlaying() {
    AudioController& audio = AudioController::Instance();
    // Comparing the clip as well tells the transition sound from another clip played on the same
    // source.
    return audio.SFX_AudioSource->IsPlaying() && audio.SFX_AudioSource->clip == audio.TransitionClip;
  }
  std::string Scene() { return game.GetEngine().Scenes().ActiveName(); }

  GameHarness game;
  GameContent content = GameContent::Load(GameContent::DefaultFolder());
};

TEST_F(GameLoadingSceneTest, TheFirstRunTellsTheIntroductionATextEveryThreeSecondsThenOffersLetsGo) {
  Load({"One.\n", "Two.\n", "Three."});
  EXPECT_TRUE(Loading().AboutUsPanel->ActiveSelf());
  EXPECT_FALSE(Loading().LoadingPanel->ActiveSelf());
  EXPECT_EQ(Story(), "One.\n");
  // 2.9 seconds stop just short of the three-second step and 0.2 more make 3.1, so the check does
  // not hang on one exact frame.
  game.RunSeconds(2.9);
  EXPECT_EQ(Story(), "One.\n");
  game.RunSeconds(0.2);
  EXPECT_EQ(Story(), "One.\nTwo.\n");
  EXPECT_TRUE(TransitionPlaying());
  game.RunSeconds(3.0);
  EXPECT_EQ(Story(), "One.\nTwo.\nThree.");
  EXPECT_FALSE(Loading().LetsGo->ActiveSelf());
  game.RunSeconds(3.0);
  EXPECT_TRUE(Loading().LetsGo->ActiveSelf());
  EXPECT_EQ(pref::IsAboutUsTold.Get(), "No") << "leaving before the button tells it again next time";

  ASSERT_TRUE(game.Press("LetsGo"));
  EXPECT_EQ(pref::IsAboutUsTold.Get(), "Yes");
  EXPECT_TRUE(Loading().LoadingPanel->ActiveSelf());
  EXPECT_EQ(Loading().LoadingPanelText->String(), "LOADING HOME");
  game.RunSeconds(1.9);
  EXPECT_EQ(Scene(), kGameLoadingSceneName);
  game.RunSeconds(0.2);
  EXPECT_EQ(Scene(), kGamePlaySceneName);
}

TEST_F(GameLoadingSceneTest, WithoutIntroductionTextsTheButtonComesAtOnce) {
  Load({});
  EXPECT_TRUE(Loading().LetsGo->ActiveSelf());
  EXPECT_TRUE(TransitionPlaying());
  EXPECT_EQ(Story(), "");
}

TEST_F(GameLoadingSceneTest, ALaterPassLoadsTheMenuAfterTwoSecondsAndClearsTheTutorialFlag) {
  pref::IsAboutUsTold.Set("Yes");
  pref::IsTruckTutorial.Set("Yes");
  GameController::IsFirstTime = false;
  Load({"Never shown."});
  EXPECT_FALSE(Loading().AboutUsPanel->ActiveSelf());
  EXPECT_EQ(Loading().LoadingPanelText->String(), "LOADING GAME ASSETS");
  game.RunSeconds(2.1);
  EXPECT_EQ(Scene(), kGamePlaySceneName);
  EXPECT_EQ(pref::IsTruckTutorial.Get(), "No");
}

}  // namespace
}  // namespace fm
