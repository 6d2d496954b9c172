#pragma once

#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "content/scenes/playmode/InterfaceKit.h"

namespace fm {

class Button;
class Engine;
class GameContent;
class GameObject;
class GamePlayUIController;

/// What the menu's screen builders share: where they build and whom the buttons call.
struct MenuParts {
  Engine& engine;
  GameObject& canvas;
  GamePlayUIController& menu;
  const GameContent& content;
};

/// Clicking calls `action` as long as the menu controller lives.
void OnClick(Button& button, GamePlayUIController& menu, std::function<void(GamePlayUIController&)> action);
/// A pressable box that calls `action` on the menu.
Button& MenuButton(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 anchor,
                   glm::vec2 pivot, glm::vec2 position, glm::vec2 size, GamePlayUIController& menu,
                   std::function<void(GamePlayUIController&)> action, glm::vec4 colour = look::kButton,
                   float font_size = 22.0f);
/// A back button in the top left corner that sends `name` to BackFrom.
Button& BackButton(GameObject& screen, GamePlayUIController& menu, const std::string& name);
/// A screen filling the canvas, hidden, with a title across its top.
GameObject& Screen(MenuParts& parts, const std::string& name, const std::string& title);
/// A label showing the cash, added to the menu's cash labels.
void CashLabel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position,
               GamePlayUIController& menu);

void BuildMainScreen(MenuParts& parts);
void BuildFeedbackScreen(MenuParts& parts);
void BuildSettingsScreen(MenuParts& parts);
void BuildGarageScreen(MenuParts& parts);
void BuildOrbitScreen(MenuParts& parts);
void BuildTrailerScreen(MenuParts& parts);
void BuildLocationScreens(MenuParts& parts);
void BuildJobSearchScreen(MenuParts& parts);
/// Loading panel, result pop-ups, the countdown before a drive, the intro's fade and skip.
void BuildMenuOverlays(MenuParts& parts);
/// The video-funded offers of the main screen.
void BuildAdOffers(MenuParts& parts);
/// The cross-promotion: icons on the main screen and in the garage, a rectangle on the feedback
/// screen, and the full-screen promotion over every screen.
void BuildPromotions(MenuParts& parts);
/// The main screen's QUIT button, the dialog it opens, and the back key that closes screens.
void BuildExitDialog(MenuParts& parts);

}  // namespace fm
