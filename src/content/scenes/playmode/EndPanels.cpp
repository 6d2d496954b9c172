/*
 * Builds the two panels that end a job, one for a finished delivery and one for lost cargo, and
 * stores them in the play controller. Each is a cover over the whole canvas with a centred box,
 * and is hidden as soon as it is filled, so showing that one object brings up the finished panel.
 * The game-over cover holds two pages, of which the main one starts shown and the difficulty
 * choice hidden. Both panels get their home and restart buttons from the same helper.
 */
#include "content/scenes/playmode/EndPanels.h"

#include <string>

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec2 kWide{220, 62};

GameObject& Cover(InterfaceParts& parts, const char* name) {
  GameObject& panel = FillPanel(parts.canvas, name, true);
  panel.AddComponent<Image>().color = look::kCover;
  return panel;
}

Text& Figure(GameObject& box, const std::string& name, const std::string& label, int row) {
  // Rows go down from the box's top in steps of 50: row 0 is at -80 and row 4 at -280. The label
  // ends 20 right of the middle and the value begins at 50, so a gap of 30 runs down between the
  // columns.
  const float y = -80.0f - 50.0f * static_cast<float>(row);
  Text& caption = Caption(box, name + "Label", label, {0.5f, 1}, {1, 1}, {20, y}, {300, 42}, 22);
  caption.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  Text& value = Caption(box, name, "0", {0.5f, 1}, {0, 1}, {50, y}, {200, 42}, 28);
  value.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  value.SetBold(true);
  value.color = look::kGold;
  return value;
}

void HomeAndRestart(InterfaceParts& parts, GameObject& page, float y) {
  // `y` is the height above the page's lower edge. The buttons are 220 wide and centred at -120
  // and 120, so their inner edges are at -10 and 10, 20 apart.
  Button& home = PressBox(page, "Home", "HOME", {0.5f, 0}, {0.5f, 0}, {-120, y}, kWide, look::kButtonRed, 24);
  OnClick(home, parts.play, [](PlayController& p) { p.GoToScene("GameLoading"); });
  Button& restart = PressBox(page, "Restart", "RESTART", {0.5f, 0}, {0.5f, 0}, {120, y}, kWide, look::kButtonWarm, 24);
  OnClick(restart, parts.play, [](PlayController& p) { p.IsRestarting(); });
}

}  // namespace

void BuildJobCompletePanel(InterfaceParts& parts) {
  PlayController& play = parts.play;
  GameObject& panel = Cover(parts, "CompletePanel");
  GameObject& box = Plate(panel, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 640}, look::kPlate).Owner();
  Caption(box, "Title", "JOB COMPLETE", {0.5f, 1}, {0.5f, 1}, {0, -14}, {600, 54}, 40).SetBold(true);
  play.GoldRewardedText = &Figure(box, "GoldRewardedText", "JOB REWARD", 0);
  play.OnTimeBonusText = &Figure(box, "OnTimeBonusText", "ON-TIME BONUS", 1);
  play.RecklessDeductionText = &Figure(box, "RecklessDeductionText", "RECKLESS DRIVING", 2);
  play.TotalJobGoldText = &Figure(box, "TotalJobGoldText", "TOTAL PAY", 3);
  // The cash goes into a list, unlike the four pay figures, because the fuel pop-up adds a cash
  // label of its own to it.
  play.TotalCashText.push_back(&Figure(box, "TotalCashText", "YOUR CASH", 4));

  Caption(box, "RateTitle", "DID YOU LIKE THIS JOB?", {0.5f, 0}, {0.5f, 0}, {0, 160}, {600, 34}, 20);
  for (const bool like : {true, false}) {
    const char* name = like ? "Like" : "Dislike";
    Button& rate = PressBox(box, name, like ? "LIKE" : "DISLIKE", {0.5f, 0}, {0.5f, 0}, {like ? -90.0f : 90.0f, 104},
                            {160, 50}, like ? look::kButton : look::kButtonRed, 20);
    // `name` points to a string literal, so the captured pointer stays valid long after the loop
    // has ended.
    OnClick(rate, play, [name](PlayController& p) { p.CargoJobLikeDislikeFeedback(name); });
  }
  HomeAndRestart(parts, box, 24);
  panel.Hide();
  play.CompletePanel = &panel;
}

void BuildGameOverPanel(InterfaceParts& parts) {
  PlayController& play = parts.play;
  GameObject& panel = Cover(parts, "GameOverPanel");

  GameObject& main = FillPanel(panel, "GameOverHolder", true);
  GameObject& box = Plate(main, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 380}, look::kPlate).Owner();
  Caption(box, "Title", "GAME OVER", {0.5f, 1}, {0.5f, 1}, {0, -20}, {560, 60}, 48).SetBold(true);
  Caption(box, "Reason", "THE CARGO FELL OFF THE TRAILER", {0.5f, 1}, {0.5f, 1}, {0, -90}, {560, 36}, 22);
  Button& mode = PressBox(box, "ModeSelectionPanelBtn", "CHANGE DIFFICULTY", {0.5f, 0}, {0.5f, 0}, {0, 110},
                          {460, 62}, look::kButton, 22);
  // The command sent is "ModeSelectionPanel", without the "Btn" of the element's name; the
  // dispatcher receives the command, not the element's name.
  SendsOnClick(mode, play, "ModeSelectionPanel");
  HomeAndRestart(parts, box, 26);
  play.GameOverHolder = &main;

  // Built hidden beside the main page. Each page has its own controller field, so one can be
  // swapped for the other while the cover stays up.
  GameObject& choice = FillPanel(panel, "GameOverModeSelection", false);
  GameObject& choice_box = Plate(choice, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {640, 300}, look::kPlate).Owner();
  Caption(choice_box, "Title", "CHOOSE THE DIFFICULTY", {0.5f, 1}, {0.5f, 1}, {0, -20}, {560, 50}, 32).SetBold(true);
  Caption(choice_box, "About", "THE JOB STARTS AGAIN WITH THE SAME CARGO", {0.5f, 1}, {0.5f, 1}, {0, -76},
          {560, 30}, 18);
  for (const bool easy : {true, false}) {
    const char* name = easy ? "Easy" : "Tough";
    Button& button = PressBox(choice_box, name, easy ? "EASY" : "TOUGH", {0.5f, 0}, {0.5f, 0},
                              {easy ? -130.0f : 130.0f, 36}, {230, 90}, easy ? look::kButton : look::kButtonRed, 30);
    // Here the element's name and the command are one string, so renaming the element also changes
    // what the controller receives.
    SendsOnClick(button, play, name);
  }
  play.GameOverModeSelection = &choice;
  panel.Hide();
  play.GameOverPanel = &panel;
}

}  // namespace fm
