/*
 * Builds the quit confirmation: a covering panel asking the question with YES and NO, the QUIT
 * button on the main screen that opens it, and the key bindings that are handed both the menu and
 * the dialog. The dialog takes its panels from the menu controller as they stand at this moment,
 * so the main screen and the loading panel have to be built and stored there first.
 */
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "game/menu/GamePlayUIController.h"
#include "game/menu/MenuKeyBindings.h"
#include "game/startup/ExitGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// The listener outlives this call, so it keeps a Ref and looks the dialog up on each press; once
// the dialog is gone a press does nothing. Passing the operation as a member pointer lets YES, NO
// and QUIT share this wiring.
void Calls(Button& button, ExitGame& dialog, void (ExitGame::*operation)()) {
  button.AddClickListener([exit = Ref<ExitGame>(dialog), operation] {
    if (ExitGame* e = exit.Get()) (e->*operation)();
  });
}

}  // namespace

void BuildExitDialog(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& panel = FillPanel(parts.canvas, "ExitPanel", false);
  panel.AddComponent<Image>().color = look::kCover;
  // On the canvas, which stays shown: the decline's advert outlives the dialog.
  ExitGame& dialog = parts.canvas.AddComponent<ExitGame>();
  dialog.ExitPanel = &panel;
  dialog.MainPanel = menu.MainScreenPanel;
  dialog.LoadingPanel = menu.LoadingPanel;
  dialog.LoadingPanelText = menu.LoadingPanelText;
  Caption(panel, "Question", "DO YOU WANT TO QUIT THE GAME?", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {900, 60}, 36)
      .SetBold(true);
  Button& yes = PressBox(panel, "ExitBtn", "YES", {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, -20}, {240, 80}, look::kButtonRed,
                         30);
  dialog.ExitBtn = &yes;
  dialog.ExitBtnText = yes.Owner().FindChild("Text")->GetComponent<Text>();
  Calls(yes, dialog, &ExitGame::QuitGame);
  Button& no = PressBox(panel, "NoBtn", "NO", {0.5f, 0.5f}, {0.5f, 0.5f}, {150, -20}, {240, 80}, look::kButton, 30);
  Calls(no, dialog, &ExitGame::DontExitGame);

  // Without a stored main screen the QUIT button is left out, while the dialog and its key
  // bindings are still set up.
  if (GameObject* main = menu.MainScreenPanel.Get()) {
    Button& quit = PressBox(*main, "QuitBtn", "QUIT", {0, 0}, {0, 0}, {24, 24}, {260, 64}, look::kButtonRed, 22);
    Calls(quit, dialog, &ExitGame::OnExitPanelOpen);
  }
  MenuKeyBindings& keys = parts.canvas.AddComponent<MenuKeyBindings>();
  keys.menu = &menu;
  keys.exitGame = &dialog;
}

}  // namespace fm
