/*
 * Feeds marked-up strings to the parser and checks the plain text and the coloured runs it
 * returns. Runs hold begin and end offsets into the plain text, not the source, so the helpers cut
 * the text out and turn colours into names that read well in a failure. Tags the parser does not
 * accept stay in the text as ordinary characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace fm {
namespace {

/// A run written as its text and its colour ("" for the Text's own colour).
struct Piece {
  std::string text;
  std::string color;
  // Lets EXPECT_EQ compare whole vectors of pieces.
  bool operator==(const Piece&) const = default;
};

// The named colours are compared exactly, which works because their channels are 0 or 1. Other
// colours are written as hex: 128 / 255 times 255 plus 0.5 truncates back to 128, or 80. An
// explicit white is told apart from a run without a colour.
std::string ColorName(const TextRun& run) {
  if (!run.has_color) return "";
  const glm::vec4 c = run.color;
  if (c == glm::vec4(0, 1, 0, 1)) return "lime";
  if (c == glm::vec4(1, 0, 0, 1)) return "red";
  if (c == glm::vec4(1, 1, 1, 1)) return "white";
  if (c == glm::vec4(1, 1, 0, 1)) return "yellow";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5f),
                static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f),
                static_cast<int>(c.a * 255 + 0.5f));
  return buffer;
}

std::vector<Piece> Pieces(const RichTextParse& parse) {
  std::vector<Piece> pieces;
  for (const TextRun& run : parse.runs) pieces.push_back({parse.plain.substr(run.begin, run.end - run.begin), ColorName(run)});
  return pieces;
}

TEST(RichText, ParsesTheColourMarkUp) {
  struct Case {
    const char* source;
    const char* plain;
    std::vector<Piece> pieces;
  };
  // A closing tag returns to the enclosing colour, so "!" is red again after the white "low". An
  // unclosed colour runs to the end, an empty one leaves no run, and neighbours of equal colour
  // merge into one. Five hex digits are no colour, so that tag stays as text.
  const std::vector<Case> cases = {
      {"", "", {}},
      {"Cash: 250", "Cash: 250", {{"Cash: 250", ""}}},
      {"<color=lime>+250</color> earned", "+250 earned", {{"+250", "lime"}, {" earned", ""}}},
      {"<color=red>Fuel <color=white>low</color>!</color>", "Fuel low!", {{"Fuel ", "red"}, {"low", "white"}, {"!", "red"}}},
      {"<color=#ff8000>x</color>", "x", {{"x", "#ff8000ff"}}},
      {"<color=#FF800080>x</color>", "x", {{"x", "#ff800080"}}},
      {"<color=\"yellow\">q</color>", "q", {{"q", "yellow"}}},
      {"<COLOR=Lime>a</color>", "a", {{"a", "lime"}}},
      {"<b>bold</b> <size=20>x</size>", "<b>bold</b> <size=20>x</size>", {{"<b>bold</b> <size=20>x</size>", ""}}},
      {"<color=sparkly>x</color>", "<color=sparkly>x</color>", {{"<color=sparkly>x</color>", ""}}},
      {"<color=#12345>x", "<color=#12345>x", {{"<color=#12345>x", ""}}},
      {"<color=red>to the end", "to the end", {{"to the end", "red"}}},
      {"stray</color> close", "stray</color> close", {{"stray</color> close", ""}}},
      {"a < b > c <", "a < b > c <", {{"a < b > c <", ""}}},
      {"<color=red></color>", "", {}},
      {"<color=red>a</color><color=red>b</color>", "ab", {{"ab", "red"}}},
  };
  // One result serves all the cases, so Parse must clear what the previous source left in it.
  RichTextParse parse;
  for (const Case& c : cases) {
    RichText::Parse(c.source, parse);
    EXPECT_EQ(parse.plain, c.plain) << c.source;
    EXPECT_EQ(Pieces(parse), c.pieces) << c.source;
  }
  EXPECT_EQ(RichText::Strip("<color=lime>Done</color>, <i>really</i>"), "Done, <i>really</i>");
}

TEST(RichText, ColourValues) {
  EXPECT_EQ(RichText::ParseColor("green"), glm::vec4(0, 0.5f, 0, 1));
  // Fully transparent black is a valid colour and must not be confused with the empty result of a
  // failed parse.
  EXPECT_EQ(RichText::ParseColor("#00000000"), glm::vec4(0.0f));
  EXPECT_FALSE(RichText::ParseColor("#gg0000"));
  EXPECT_FALSE(RichText::ParseColor(""));
  EXPECT_FALSE(RichText::ParseColor("#"));
}

}  // namespace
}  // namespace fm
