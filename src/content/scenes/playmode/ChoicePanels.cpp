/*
 * Builds two panels on the canvas for the drive controller: a chooser with two difficulty buttons,
 * and a plate with a title and a description. Each is hidden once built, and the controller gets
 * pointers to what it may show or write. A difficulty click reaches the controller as the button's
 * name, which is the only link between the two.
 */
#include "content/scenes/playmode/ChoicePanels.h"

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

void Difficulty(InterfaceParts& parts, GameObject& box, const char* name, const char* title, const char* what,
                float x, glm::vec4 colour) {
  // The name serves as both object name and click command, so changing it also changes what the
  // controller receives.
  Button& button = PressBox(box, name, "", {0.5f, 0}, {0.5f, 0}, {x, 30}, {300, 170}, colour);
  SendsOnClick(button, parts.play, name);
  Caption(button.Owner(), "Title", title, {0.5f, 1}, {0.5f, 1}, {0, -16}, {280, 50}, 36).SetBold(true);
  Caption(button.Owner(), "About", what, {0.5f, 0}, {0.5f, 0}, {0, 16}, {280, 70}, 17).SetWrap(true);
}

}  // namespace

void BuildModeSelection(InterfaceParts& parts) {
  PlayController& play = parts.play;
  GameObject& panel = FillPanel(parts.canvas, "ModeSelectionPanel", true);
  panel.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
  GameObject& box = Plate(panel, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 300}, look::kCover).Owner();
  Caption(box, "Title", "CHOOSE THE DIFFICULTY", {0.5f, 1}, {0.5f, 1}, {0, -14}, {600, 44}, 30).SetBold(true);
  // Buttons 300 wide centred at -170 and 170 leave 40 between them and 40 to each side of the 720
  // box.
  Difficulty(parts, box, "EasyMode", "EASY", "THE CARGO IS FIXED TO THE TRAILER", -170, look::kButton);
  Difficulty(parts, box, "ToughMode", "TOUGH", "LOOSE CARGO: IF IT FALLS OFF, THE JOB IS LOST", 170, look::kButtonRed);
  panel.Hide();
  play.ModeSelectionPanel = &panel;
}

void BuildRewardedResultPanel(InterfaceParts& parts) {
  PlayController& play = parts.play;
  Image& panel = Plate(parts.canvas, "RewardedOrNotPanel", {0, 0.5f}, {0, 0.5f}, {220, 0}, {520, 170},
                       {0.04f, 0.04f, 0.04f, 0.96f});
  // Starts empty, as does the description; the stored pointers let the controller fill them.
  Text& title = Caption(panel.Owner(), "RewardedOrNotPanelTitleText", "", {0.5f, 1}, {0.5f, 1}, {0, -12},
                        {500, 44}, 30);
  title.SetBold(true);
  play.RewardedOrNotPanelTitleText = &title;
  play.RewardedOrNotPanelDesText =
      &Caption(panel.Owner(), "RewardedOrNotPanelDesText", "", {0.5f, 0}, {0.5f, 0}, {0, 14}, {500, 90}, 20);
  panel.Owner().Hide();
  play.RewardedOrNotPanel = &panel.Owner();
}

}  // namespace fm
