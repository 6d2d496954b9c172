/*
 * Turns one press of the pause action into at most one step back in the menu. Back tries an open
 * quit question first, then the pop-ups and screens in a fixed order, and last the main screen.
 */
#include "game/menu/MenuKeyBindings.h"

#include <string_view>
#include <utility>

#include "game/menu/GamePlayUIController.h"
#include "game/startup/ExitGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/input/Input.h"

namespace fm {

namespace {

// The reference is tested before it is used, so an unset screen counts as closed.
bool Up(const Ref<GameObject>& screen) { return screen && screen->ActiveInHierarchy(); }

}  // namespace

void MenuKeyBindings::OnFrame() {
  if (Input::WasPressed(InputAction::Pause)) Back();
}

void MenuKeyBindings::Back() {
  GamePlayUIController* m = menu.Get();
  if (m == nullptr) return;
  ExitGame* exit = exitGame.Get();
  if (exit != nullptr && exit->IsOpen()) {
    // Declining ends the press, so the screen beneath stays open.
    exit->DontExitGame();
    return;
  }
  // Pop-ups first, then the screen under them; names as the back buttons send them.
  const std::pair<const Ref<GameObject>*, std::string_view> screens[] = {
      {&m->NotEnoughCurrenyObj, "NotEnoughCurrency"}, {&m->Camera360Panel, "Camera360"},
      {&m->SettingsPanel, "Settings"},                {&m->FeedbackPanel, "Feedback"},
      {&m->TruckUpgradePanel, "Truck"},               {&m->DestinationPanel, "Destination"},
      {&m->LocationPanel, "Location"},                {&m->TrailerSlectionPanel, "Trailers"},
  };
  // The first open entry wins: with Settings over the garage, only Settings closes.
  for (const auto& [screen, name] : screens) {
    if (Up(*screen)) {
      m->BackFrom(name);
      return;
    }
  }
  // Reached only when no listed screen is up; without an exitGame nothing happens.
  if (exit != nullptr && Up(m->MainScreenPanel)) exit->OnExitPanelOpen();
}

void MenuKeyBindings::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("menu", menu);
  list.Require("exitGame", exitGame);
}

}  // namespace fm
