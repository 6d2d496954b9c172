/*
 * Reads the tutorial's cards from a content file and writes out their text for the player's
 * bindings. Bad entries are logged and passed over, so one mistake does not cost the other cards.
 */
#include "content/scenes/tutorial/TutorialCards.h"

#include "content/ContentFile.h"
#include "content/scenes/playmode/ControlKeyList.h"
#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"

namespace fm {

std::vector<TutorialCardText> LoadTutorialCards(const std::filesystem::path& file) {
  ContentFile content(file);
  std::vector<TutorialCardText> cards;
  int index = 0;
  for (const nlohmann::json& entry : content.Array("cards")) {
    // The index advances for skipped entries too, so the log names the entry's true place in the
    // file.
    const std::string where = "cards[" + std::to_string(index++) + "]";
    if (!entry.is_object()) {
      Log::Error("content file ", file.string(), ": ", where, " is not an object; left out");
      continue;
    }
    TutorialCardText card;
    card.control = content.String(entry, where, "control", "");
    card.title = content.String(entry, where, "title", "");
    card.text = content.String(entry, where, "text", "");
    if (card.title.empty() || card.text.empty()) {
      Log::Error("content file ", file.string(), ": ", where, " has no title or no text; left out");
      continue;
    }
    // The list may be absent or not an array; the card is then kept without actions and no error
    // is logged.
    if (auto found = entry.find("actions"); found != entry.end() && found->is_array()) {
      for (const nlohmann::json& name : *found) {
        const std::optional<InputAction> action =
            name.is_string() ? ActionFromName(name.get<std::string>()) : std::nullopt;
        if (action) {
          card.actions.push_back(*action);
        } else {
          Log::Error("content file ", file.string(), ": ", where, ".actions names no input action (", name.dump(),
                     "); left off the card");
        }
      }
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

std::string CardText(const TutorialCardText& card, const InputBindings& bindings) {
  std::string keys;
  for (const InputAction action : card.actions) {
    if (!keys.empty()) keys += " / ";
    keys += ControlKeyList::Describe(bindings.For(action));
  }
  if (keys.empty()) keys = "-";
  std::string text = card.text;
  static constexpr std::string_view kMark = "{keys}";
  // The search resumes behind the inserted keys, so they are never scanned themselves. In "Press
  // {keys}" the mark is at 6; with keys "W / S" the next search starts at 11. Every mark in the
  // text is replaced.
  for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + keys.size())) {
    text.replace(at, kMark.size(), keys);
  }
  return text;
}

}  // namespace fm
