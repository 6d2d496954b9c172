/*
 * Splits marked-up text into a plain string and colour runs in one pass from left to right. A
 * stack holds the open colours, and each accepted tag first closes the run gathered so far, then
 * changes the stack. Tags that are not accepted stay in the plain text, so run offsets count bytes
 * of the output and not of the source.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>

namespace fm {

namespace {

struct NamedColor {
  std::string_view name;
  glm::vec4 color;
};

// The web's colour names, so content writers can guess them.
constexpr std::array kNamedColors{
    NamedColor{"black", {0.0f, 0.0f, 0.0f, 1.0f}},     NamedColor{"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    NamedColor{"red", {1.0f, 0.0f, 0.0f, 1.0f}},       NamedColor{"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    NamedColor{"green", {0.0f, 0.5f, 0.0f, 1.0f}},     NamedColor{"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    NamedColor{"yellow", {1.0f, 1.0f, 0.0f, 1.0f}},    NamedColor{"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    NamedColor{"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},      NamedColor{"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    NamedColor{"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},   NamedColor{"grey", {0.5f, 0.5f, 0.5f, 1.0f}},
    NamedColor{"gray", {0.5f, 0.5f, 0.5f, 1.0f}},      NamedColor{"silver", {0.75f, 0.75f, 0.75f, 1.0f}},
    NamedColor{"orange", {1.0f, 0.647f, 0.0f, 1.0f}},  NamedColor{"purple", {0.5f, 0.0f, 0.5f, 1.0f}},
    NamedColor{"brown", {0.647f, 0.165f, 0.165f, 1.0f}}, NamedColor{"maroon", {0.5f, 0.0f, 0.0f, 1.0f}},
    NamedColor{"navy", {0.0f, 0.0f, 0.5f, 1.0f}},      NamedColor{"olive", {0.5f, 0.5f, 0.0f, 1.0f}},
    NamedColor{"teal", {0.0f, 0.5f, 0.5f, 1.0f}},      NamedColor{"darkblue", {0.0f, 0.0f, 0.545f, 1.0f}},
    NamedColor{"lightblue", {0.678f, 0.847f, 0.902f, 1.0f}},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquoted(std::string_view value) {
  // Quotes come off only as a matching pair. A value with a lone or mixed quote keeps it, matches
  // no colour, and so leaves its tag as text.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::optional<glm::vec4> RichText::ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is overwritten only by the eight-digit form: #ff8000 gives (1,
    // 128/255, 0, 1).
    glm::vec4 color{1.0f};
    for (std::size_t channel = 0; channel * 2 < hex.size(); ++channel) {
      const int high = HexDigit(hex[channel * 2]);
      const int low = HexDigit(hex[channel * 2 + 1]);
      // One bad digit rejects the whole value, so no half-read colour gets out.
      if (high < 0 || low < 0) return std::nullopt;
      color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
  }
  for (const NamedColor& named : kNamedColors) {
    if (EqualsIgnoringCase(named.name, value)) return named.color;
  }
  return std::nullopt;
}

void RichText::Parse(std::string_view source, RichTextParse& out) {
  out.plain.clear();
  out.runs.clear();
  // Nesting rarely passes two levels; a small fixed stack keeps parsing free of allocations.
  constexpr std::size_t kMaxDepth = 16;
  std::array<glm::vec4, kMaxDepth> stack{};
  std::size_t depth = 0;
  // Counting these keeps closing tags paired: with 17 colours open, the first closing tag only
  // lowers this count and the second pops the stack.
  std::size_t overflow = 0;  // opened beyond kMaxDepth; they keep the colour of the deepest kept
  std::size_t run_start = 0;

  // Ends the current run with the colour on top of the stack, so it must be called before the
  // stack changes. For "a<color=red>b</color>c" the plain text is "abc" and the runs are 0..1,
  // 1..2 in red and 2..3.
  const auto flush = [&] {
    // Adjacent tags with no text between them would otherwise leave an empty run.
    if (out.plain.size() == run_start) return;
    TextRun run{run_start, out.plain.size(), depth > 0, depth > 0 ? stack[depth - 1] : glm::vec4{1.0f}};
    // Neighbours of one colour are joined: two red spans side by side, "a" and "b", become the
    // single run 0..2.
    if (!out.runs.empty() && out.runs.back().has_color == run.has_color && out.runs.back().color == run.color) {
      out.runs.back().end = run.end;
    } else {
      out.runs.push_back(run);
    }
    run_start = out.plain.size();
  };

  std::size_t i = 0;
  while (i < source.size()) {
    if (source[i] == '<') {
      const std::size_t close = source.find('>', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = source.substr(i + 1, close - i - 1);
        // The size check leaves "<color=>", which names no colour, as ordinary text.
        if (tag.size() > 6 && EqualsIgnoringCase(tag.substr(0, 6), "color=")) {
          if (auto color = ParseColor(Unquoted(tag.substr(6)))) {
            // Text before the tag still belongs to the colour that was open until now.
            flush();
            if (depth < kMaxDepth) {
              stack[depth++] = *color;
            } else {
              ++overflow;
            }
            i = close + 1;
            continue;
          }
        } else if (EqualsIgnoringCase(tag, "/color") && depth > 0) {
          flush();
          if (overflow > 0) {
            --overflow;
          } else {
            --depth;
          }
          i = close + 1;
          continue;
        }
      }
    }
    // Only the '<' of a rejected tag is copied, and scanning resumes right behind it, so a real
    // tag further in is still found: in "<b<color=red>" the plain text gets "<b" and the colour
    // opens.
    out.plain += source[i++];
  }
  // The text after the last accepted tag has no tag to end its run.
  flush();
}

std::string RichText::Strip(std::string_view source) {
  RichTextParse parse;
  Parse(source, parse);
  // Returning a member of a local would copy the string, hence the explicit move.
  return std::move(parse.plain);
}

}  // namespace fm
