/*
 * Drives a countdown panel in a headless game and checks that its play button stays locked for
 * five seconds of game time. The fixture builds the panel hidden, with a play holder and a wait
 * holder inside one button. Each test shows the panel, which starts the count, runs a frame so
 * that the first state is in place, then reads button, holders and caption as time passes.
 */
#include "game/startup/BBLoading.h"

#include <gtest/gtest.h>

#include "content/builders/UiBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class BBLoadingTest : public ::testing::Test {
 protected:
  BBLoadingTest() {
    game.AddPresentation();
    Engine& engine = game.GetEngine();
    engine.BeginCreationBatch();
    GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
    panel = &UiBuilder::Fill(canvas, "BBLoadingPanel");
    // Hidden before the countdown is added, so that building the scene does not start the count;
    // the tests choose that moment with Show().
    panel->Hide();
    countdown = &panel->AddComponent<BBLoading>();
    play = &UiBuilder::ButtonWithLabel(*panel, "PlayBtn", "PLAY", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
    countdown->PlayBtn = play;
    countdown->PlayHolder = &UiBuilder::Fill(play->Owner(), "PlayHolder");
    countdown->WaitHolder = &UiBuilder::Fill(play->Owner(), "WaitHolder");
    countdown->WaitHolder->Hide();
    countdown->PlayBtnWaitText = &UiBuilder::Label(*countdown->WaitHolder.Get(), "PlayBtnWaitText", "", {0.5f, 0.5f},
                                                   {0.5f, 0.5f}, {0, 0}, {200, 60});
    engine.EndCreationBatch();
  }
  std::string WaitText() const { return countdown->PlayBtnWaitText->String(); }

  GameHarness game;
  GameObject* panel = nullptr;
  BBLoading* countdown = nullptr;
  Button* play = nullptr;
};

TEST_F(BBLoadingTest, CountsFiveSecondsFromTheFirstShowThenOffersPlay) {
  // Had these three seconds counted, the first caption below would be 02 instead of 05.
  game.RunSeconds(3.0);
  EXPECT_EQ(WaitText(), "") << "nothing counts while the panel is hidden";
  panel->Show();
  game.RunFrames(1);
  EXPECT_FALSE(play->Interactable());
  EXPECT_FALSE(countdown->PlayHolder->ActiveSelf());
  EXPECT_TRUE(countdown->WaitHolder->ActiveSelf());
  std::vector<std::string> seen;
  for (int second = 0; second < 5; ++second) {
    // Read before the second is run, so the samples fall about 0, 1, 2, 3 and 4 seconds into the
    // count.
    seen.push_back(WaitText());
    game.RunSeconds(1.0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"PLAY IN 05", "PLAY IN 04", "PLAY IN 03", "PLAY IN 02", "PLAY IN 01"}));
  game.RunFrames(2);
  EXPECT_TRUE(play->Interactable());
  EXPECT_TRUE(countdown->PlayHolder->ActiveSelf());
  EXPECT_FALSE(countdown->WaitHolder->ActiveSelf());
}

TEST_F(BBLoadingTest, TheCountStandsStillWhileTheGameIsPaused) {
  panel->Show();
  game.RunFrames(1);
  game.GetEngine().GetTime().SetScale(0.0f);
  game.RunSeconds(10.0);
  EXPECT_EQ(WaitText(), "PLAY IN 05");
  EXPECT_FALSE(play->Interactable());
  game.GetEngine().GetTime().SetScale(1.0f);
  // The pause used up nothing, so the full five seconds are still due; the extra 0.1 carries the
  // run past the end.
  game.RunSeconds(5.1);
  EXPECT_TRUE(play->Interactable());
}

}  // namespace
}  // namespace fm
