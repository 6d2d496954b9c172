/*
 * Supplies the pieces the menu screens share: buttons wired to the controller, hidden screens with
 * a title, and cash labels. A back button is a menu button with a fixed place and action, and a
 * menu button is a plain box whose click goes through one guarded listener.
 */
#include "content/scenes/menu/MenuKit.h"

#include "content/builders/UiBuilder.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

// The listener owns the moved action and holds the controller through a Ref that is checked on
// each press, so a button that outlives the controller does nothing.
void OnClick(Button& button, GamePlayUIController& menu, std::function<void(GamePlayUIController&)> action) {
  button.AddClickListener([controller = Ref<GamePlayUIController>(menu), action = std::move(action)] {
    if (GamePlayUIController* m = controller.Get()) action(*m);
  });
}

Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size, GamePlayUIController& menu,
                   std::function<void(GamePlayUIController&)> action, glm::vec4 colour, float font_size) {
  Button& button = PressBox(parent, name, caption, anchor, pivot, position, size, colour, font_size);
  OnClick(button, menu, std::move(action));
  return button;
}

// The name is captured by value, because the caller's string, often a temporary made from a
// literal, may be gone long before the press.
Button& BackButton(GameObject& screen, GamePlayUIController& menu, const std::string& name) {
  return MenuButton(screen, "Back", "BACK", {0, 1}, {0, 1}, {24, -24}, {150, 56}, menu,
                    [name](GamePlayUIController& m) { m.BackFrom(name); }, look::kButtonRed);
}

GameObject& Screen(MenuParts& parts, const std::string& name, const std::string& title) {
  GameObject& screen = FillPanel(parts.canvas, name, false);
  Caption(screen, "Title", title, {0.5f, 1}, {0.5f, 1}, {0, -24}, {700, 56}, 40).SetBold(true);
  return screen;
}

void CashLabel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
               GamePlayUIController& menu) {
  GameObject& plate = Plate(parent, name + "Plate", anchor, pivot, position, {240, 52}).Owner();
  Caption(plate, name + "Caption", "CASH", {0, 0.5f}, {0, 0.5f}, {12, 0}, {80, 40}, 18);
  Text& value = Caption(plate, name, "0", {1, 0.5f}, {1, 0.5f}, {-12, 0}, {150, 40}, 26);
  value.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  value.SetBold(true);
  value.color = look::kGold;
  // Appended rather than assigned, since several screens show the cash: the main screen and the
  // garage each add a label, and the controller needs them all to keep the amounts equal.
  menu.TotalCashText.push_back(&value);
}

}  // namespace fm
