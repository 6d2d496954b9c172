/*
 * Exercises the exit dialog from opening to either answer: confirming quits the game after a five
 * second wait, declining returns to the main panel and counts towards an advert. The fixture
 * builds the panels and wires the YES button to the dialog, while the advert network comes from
 * the base fixture. Declines are counted in a static on the menu's controller, shared with the
 * menu's own requests, so the tests set it or rely on its reset. Tests that expect adverts call
 * Started() before the first decline.
 */
#include "game/startup/ExitGame.h"

#include <gtest/gtest.h>

#include "content/builders/UiBuilder.h"
#include "game/ads/AdsFixture.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

class ExitGameTest : public AdsFixture {
 protected:
  ExitGameTest() {
    // The count is static and outlives each fixture. Without this reset, declines left by an
    // earlier test would bring the advert sooner than the third decline.
    GamePlayUIController::miniadinterval = 0;
    Engine& engine = game.GetEngine();
    engine.BeginCreationBatch();
    GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
    main = &UiBuilder::Fill(canvas, "MainPanel");
    GameObject& panel = UiBuilder::Fill(canvas, "ExitPanel");
    panel.Hide();
    // On an object that stays shown: the decline's advert outlives the dialog.
    dialog = &canvas.AddComponent<ExitGame>();
    dialog->MainPanel = main;
    dialog->ExitPanel = &panel;
    dialog->LoadingPanel = &UiBuilder::Fill(canvas, "LoadingPanel");
    dialog->LoadingPanel->Hide();
    dialog->LoadingPanelText = &UiBuilder::Label(*dialog->LoadingPanel.Get(), "LoadingPanelText", "", {0.5f, 0.5f},
                                                 {0.5f, 0.5f}, {0, 0}, {300, 50});
    Button& yes = UiBuilder::ButtonWithLabel(panel, "ExitBtn", "YES", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 60});
    dialog->ExitBtn = &yes;
    // The caption is the child named "Text" that the button builder makes, so the lookup depends
    // on that name.
    dialog->ExitBtnText = yes.Owner().FindChild("Text")->GetComponent<Text>();
    yes.AddClickListener([this] { dialog->QuitGame(); });
    engine.EndCreationBatch();
  }
  std::string Caption() const { return dialog->ExitBtnText->String(); }
  bool Confirmable() const { return dialog->ExitBtn->Interactable(); }
  // One whole refusal, with two frames after each step so that work begun by opening or declining
  // can run before the next.
  void Decline() {
    dialog->OnExitPanelOpen();
    game.RunFrames(2);
    dialog->DontExitGame();
    game.RunFrames(2);
  }

  GameObject* main = nullptr;
  ExitGame* dialog = nullptr;
};

TEST_F(ExitGameTest, TheConfirmButtonWakesAfterAFiveSecondCountdown) {
  dialog->OnExitPanelOpen();
  EXPECT_FALSE(main->ActiveSelf());
  EXPECT_TRUE(dialog->IsOpen());
  std::vector<std::string> seen;
  for (int second = 0; second < 5; ++second) {
    seen.push_back(Caption());
    EXPECT_FALSE(Confirmable());
    // The caption is grey for as long as the button is locked, and turns white together with the
    // unlocking checked below.
    EXPECT_EQ(dialog->ExitBtnText->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    game.RunSeconds(1.0);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"YES 05", "YES 04", "YES 03", "YES 02", "YES 01"}));
  game.RunFrames(2);
  EXPECT_EQ(Caption(), "YES");
  EXPECT_TRUE(Confirmable());
  EXPECT_EQ(dialog->ExitBtnText->color, glm::vec4(1.0f));
}

TEST_F(ExitGameTest, DecliningStopsTheCountAndReopeningStartsItAgainPausedItStands) {
  dialog->OnExitPanelOpen();
  // Stops halfway through the count, so a count that kept running would change the caption within
  // the three seconds after the decline.
  game.RunSeconds(2.5);
  dialog->DontExitGame();
  EXPECT_TRUE(main->ActiveSelf());
  EXPECT_FALSE(dialog->IsOpen());
  const std::string left = Caption();
  game.RunSeconds(3.0);
  EXPECT_EQ(Caption(), left) << "the count stopped";
  dialog->OnExitPanelOpen();
  // No frame has run since the reopening, so opening itself must write the full count and lock the
  // button, not the next update.
  EXPECT_EQ(Caption(), "YES 05");
  EXPECT_FALSE(Confirmable());
  game.GetEngine().GetTime().SetScale(0.0f);
  game.RunSeconds(8.0);
  EXPECT_EQ(Caption(), "YES 05");
}

TEST_F(ExitGameTest, EveryThirdDeclineShowsAnInterstitial) {
  Started();
  Decline();
  Decline();
  // Two declines are one short. Time is run before looking, so that an advert which takes a while
  // to load and show would be caught.
  game.RunSeconds(2.0);
  EXPECT_TRUE(ShownUnits().empty());
  Decline();
  game.RunSeconds(1.5);
  EXPECT_EQ(ShownUnits(), (std::vector<std::string>{"sim-interstitial-normal"}));
  // Closing the advert is followed by the count at 0, so the next one again takes three declines.
  network->CloseShownAd();
  game.RunSeconds(0.2);
  EXPECT_EQ(GamePlayUIController::miniadinterval, 0);
}

TEST_F(ExitGameTest, AfterTheMenuCountedPastThreeADeclineStillShowsAnAdvert) {
  // Three small requests of the menu leave the shared count at 3; an exact test for 3 would
  // then never show the exit's advert, nor the menu's at 4, for the rest of the run.
  Started();
  GamePlayUIController::miniadinterval = 3;
  // A single decline from 3 carries the count beyond the threshold and must still bring exactly
  // one advert.
  Decline();
  game.RunSeconds(1.5);
  EXPECT_EQ(ShownUnits().size(), 1u);
}

TEST_F(ExitGameTest, ConfirmingShowsExitingGameAndQuits) {
  dialog->OnExitPanelOpen();
  // Slightly over five seconds, because the button has to be unlocked before a press on it can
  // confirm.
  game.RunSeconds(5.2);
  // Pressed by name through the interface, so the listener wired in the fixture is what reaches
  // QuitGame().
  ASSERT_TRUE(game.Press("ExitBtn"));
  EXPECT_TRUE(game.GetEngine().QuitRequested());
  EXPECT_EQ(dialog->LoadingPanelText->String(), "Exiting Game");
  EXPECT_TRUE(dialog->LoadingPanel->ActiveSelf());
  EXPECT_FALSE(dialog->IsOpen());
}

}  // namespace
}  // namespace fm
