/*
 * Feeds small JSON texts to the tutorial card loader and checks what is kept, dropped and logged,
 * then checks how a card's text takes in key names. Read writes its text to a temporary file
 * first, since the loader works from a path. The second test builds its card directly and needs no
 * file.
 */
#include "content/scenes/tutorial/TutorialCards.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/scenes/playmode/ControlKeyList.h"
#include "platform/input/InputBindings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

std::vector<TutorialCardText> Read(const std::string& json) {
  TempFolder folder;
  const auto path = folder.Path() / "tutorial.json";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(path) << json;
  return LoadTutorialCards(path);
}

TEST(TutorialCardsTest, ABadCardIsLeftOutAndAnUnknownActionLeftOffItsCardEachWithALogLine) {
  struct Case {
    const char* what;
    const char* json;
    std::size_t cards;
    const char* logged;  // null: nothing to say
  };
  const Case cases[] = {
      {"a good card", R"j({"cards":[{"control":"Horn","actions":["Horn"],"title":"HORN","text":"({keys})"}]})j", 1,
       nullptr},
      {"no title", R"({"cards":[{"control":"Horn","text":"t"},{"title":"T","text":"t"}]})", 1, "cards[0]"},
      {"not an object", R"({"cards":[3,{"title":"T","text":"t"}]})", 1, "cards[0]"},
      {"unknown action", R"({"cards":[{"title":"T","text":"t","actions":["Hover","Horn"]}]})", 1, "Hover"},
      {"no cards at all", R"({"other":[]})", 0, nullptr},
      {"not JSON", "{cards:", 0, "tutorial.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture per case keeps one case's lines from satisfying or spoiling the next.
    LogCapture log;
    const std::vector<TutorialCardText> cards = Read(c.json);
    EXPECT_EQ(cards.size(), c.cards);
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_TRUE(log.Lines().empty());
    }
  }
  // Index 3 is the unknown-action row, so the rows cannot be reordered without changing it. Its
  // card survives with Horn alone.
  const std::vector<TutorialCardText> kept = Read(cases[3].json);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].actions, std::vector<InputAction>{InputAction::Horn});
}

TEST(TutorialCardsTest, TheKeysMarkTakesEachActionsBindingsJoinedOrADashWithoutAny) {
  InputBindings bindings = InputBindings::Defaults();
  const std::string left = ControlKeyList::Describe(bindings.For(InputAction::SteerLeft));
  const std::string right = ControlKeyList::Describe(bindings.For(InputAction::SteerRight));
  TutorialCardText card{"Steering", {InputAction::SteerLeft, InputAction::SteerRight}, "STEER",
                        "Steer ({keys}), ({keys})."};
  // One mark stands for the whole list of actions, so two marks repeat the same joined text.
  EXPECT_EQ(CardText(card, bindings), "Steer (" + left + " / " + right + "), (" + left + " / " + right + ").");
  card.actions.clear();
  EXPECT_EQ(CardText(card, bindings), "Steer (-), (-).");
  card.text = "No mark here.";
  EXPECT_EQ(CardText(card, bindings), "No mark here.");
}

}  // namespace
}  // namespace fm
