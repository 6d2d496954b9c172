/*
 * Builds the main screen and the feedback screen, both hidden at first, and stores their panels in
 * the menu controller. Each button forwards its click to a controller method, so no game logic
 * lives here. The exit dialog, the video offers and the promotions later attach their own elements
 * to these panels, which is why these builders have to run before those.
 */
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {
constexpr glm::vec2 kSide{260, 64};
}  // namespace

void BuildMainScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = FillPanel(parts.canvas, "MainScreenPanel", false);
  menu.MainScreenPanel = &screen;
  Caption(screen, "Title", "FURROWMARK", {0.5f, 1}, {0.5f, 1}, {0, -20}, {700, 70}, 54).SetBold(true);
  CashLabel(screen, "MainCashText", {1, 1}, {1, 1}, {-24, -24}, menu);

  // Pairs a button's labels with the controller method it opens, so the left column can be
  // extended by adding a table row.
  struct Entry {
    const char* name;
    const char* caption;
    void (GamePlayUIController::*open)();
  };
  const Entry left[] = {{"GarageBtn", "GARAGE", &GamePlayUIController::OnGarageClick},
                        {"SettingsBtn", "SETTINGS", &GamePlayUIController::OnSettingsClick},
                        {"TutorialBtn", "TUTORIAL", &GamePlayUIController::OnTutorialClick},
                        {"FeedbackBtn", "FEEDBACK", &GamePlayUIController::OnFeedbackClick},
                        {"HornBtn", "HORN", &GamePlayUIController::PlayHorn}};
  // The column runs from -140 in steps of 80: -140, -220, -300, -380 and -460. Buttons are 64
  // tall, which leaves 16 between neighbours.
  float y = -140.0f;
  for (const Entry& entry : left) {
    // The method pointer is copied into the lambda because the table is a local and is gone by the
    // time a button is pressed.
    MenuButton(screen, entry.name, entry.caption, {0, 1}, {0, 1}, {24, y}, kSide, menu,
               [open = entry.open](GamePlayUIController& m) { (m.*open)(); });
    y -= 80.0f;
  }
  MenuButton(screen, "NextBtn", "NEXT", {1, 0}, {1, 0}, {-24, 24}, {300, 90}, menu,
             [](GamePlayUIController& m) { m.OnNextClick(); }, look::kButtonWarm, 36);
  MenuButton(screen, "FreeCashBtn", "FREE CASH (VIDEO)", {1, 1}, {1, 1}, {-24, -100}, {240, 56}, menu,
             [](GamePlayUIController& m) { m.FreeCash(); }, look::kButtonWarm, 18);
  MenuButton(screen, "Camera360Btn", "360 VIEW", {0.5f, 0}, {0.5f, 0}, {0, 24}, {200, 60}, menu,
             [](GamePlayUIController& m) { m.Show360Camera("Main"); });
  // The hidden tap target: a see-through patch on the title.
  Button& hidden = UiBuilder::ButtonWithLabel(screen, "HiddenGold", "", {0.5f, 1}, {0.5f, 1}, {0, -20}, {160, 70},
                                              glm::vec4(0.0f));
  // The patch has the title's anchor, offset and height, so it covers the middle 160 of the
  // title's 700 units. Being created after the title, it lies on top of it.
  OnClick(hidden, menu, [](GamePlayUIController& m) { m.HiddenGold(); });
}

void BuildFeedbackScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = Screen(parts, "FeedbackPanel", "FEEDBACK");
  menu.FeedbackPanel = &screen;
  Caption(screen, "Question", "ENJOYING THE GAME? TELL US!", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {800, 50}, 28);
  // Both buttons are 260 wide and centred at -160 and 160, so they span -290 to -30 and 30 to 290,
  // with 60 between them.
  MenuButton(screen, "RateBtn", "RATE US", {0.5f, 0.5f}, {0.5f, 0.5f}, {-160, 0}, kSide, menu,
             [](GamePlayUIController& m) { m.GiveFeedback(); }, look::kButtonWarm);
  MenuButton(screen, "MailBtn", "WRITE TO US", {0.5f, 0.5f}, {0.5f, 0.5f}, {160, 0}, kSide, menu,
             [](GamePlayUIController& m) { m.OpenMail(); });
  BackButton(screen, menu, "Feedback");
}

}  // namespace fm
