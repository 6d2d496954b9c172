#include <gtest/gtest.h>

#include "content/autoplay/ScreenTouches.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// What the touches see as shown is what a walk of the world would find, at once, however the
// objects came and went.
class ScreenTouchesTest : public ::testing::Test {
 protected:
  ScreenTouchesTest() : touches(game.GetEngine()) {
    GameObject& canvas = game.GetEngine().CreateObject("Canvas");
    panel = &canvas.CreateChild("Panel");
    panel->CreateChild("Ok");
  }

  GameHarness game;
  ScreenTouches touches;
  GameObject* panel = nullptr;
};

TEST_F(ScreenTouchesTest, SeesAKnownObjectHideAndShowAtOnce) {
  ASSERT_NE(touches.Shown("Ok"), nullptr);
  panel->Hide();
  EXPECT_FALSE(touches.IsShown("Ok"));
  panel->Show();
  EXPECT_TRUE(touches.IsShown("Ok"));

  // Hidden from the start is known too: it shows without waiting for another look.
  panel->Hide();
  EXPECT_FALSE(touches.IsShown("Panel"));
  panel->Show();
  EXPECT_EQ(touches.Shown("Panel"), panel);
}

TEST_F(ScreenTouchesTest, FindsTheReplacementOfADestroyedObject) {
  GameObject* first = touches.Shown("Ok");
  ASSERT_NE(first, nullptr);
  // As a scene load does: the old one goes and a new one of the same name comes.
  game.GetEngine().DestroyImmediate(*first);
  game.RunFrames(1);
  GameObject& again = panel->CreateChild("Ok");
  EXPECT_EQ(touches.Shown("Ok"), &again);
  game.GetEngine().DestroyImmediate(again);
  game.RunFrames(1);
  EXPECT_FALSE(touches.IsShown("Ok"));
}

TEST_F(ScreenTouchesTest, AnObjectMadeLaterIsSeenAtOnce) {
  EXPECT_FALSE(touches.IsShown("Advert"));
  panel->CreateChild("Advert");
  EXPECT_TRUE(touches.IsShown("Advert"));
}

TEST_F(ScreenTouchesTest, AnswersTheFirstShownOfANameAsTheEngineDoes) {
  GameObject& second = game.GetEngine().CreateObject("Other").CreateChild("Ok");
  EXPECT_EQ(touches.Shown("Ok"), game.Find("Ok"));
  panel->Hide();
  EXPECT_EQ(touches.Shown("Ok"), &second);
  panel->Show();
  EXPECT_EQ(touches.Shown("Ok"), game.Find("Ok"));
  EXPECT_EQ(touches.Shown("Canvas/Panel/Ok"), game.Find("Canvas/Panel/Ok"));
}

}  // namespace
}  // namespace fm
