#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"

namespace fm {

class InputBindings;

/// One instruction card of the tutorial as content: the on-screen control it explains (by its
/// object name), the input actions whose keys and pad buttons it names, and its words. "{keys}"
/// in the text stands for those bindings as the player has them.
struct TutorialCardText {
  std::string control;
  std::vector<InputAction> actions;
  std::string title;
  std::string text;
};

/// The cards of tutorial.json in order. A missing or malformed file, or a card without a title
/// or text, is logged naming the file and the card; such cards are left out, an unknown action
/// name is left off its card.
std::vector<TutorialCardText> LoadTutorialCards(const std::filesystem::path& file);

/// The card's text with "{keys}" replaced by its actions' bindings ("W, Up | PAD RT"), several
/// joined by " / "; "-" for a card that names none.
std::string CardText(const TutorialCardText& card, const InputBindings& bindings);

}  // namespace fm
