#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// A stretch of the plain text drawn in one colour.
struct TextRun {
  /// Byte range in the plain text.
  std::size_t begin = 0;
  std::size_t end = 0;
  /// False: the Text's own colour.
  bool has_color = false;
  glm::vec4 color{1.0f};
};

/// Text with its colour mark-up taken out: the plain string and the runs that colour it.
struct RichTextParse {
  std::string plain;
  /// Cover `plain` from start to end, in order, without empty runs.
  std::vector<TextRun> runs;
};

/// The colour mark-up of interface texts: `<color=NAME>`, `<color=#rrggbb>` or
/// `<color=#rrggbbaa>` up to `</color>`, nestable. Anything else in angle brackets, an unknown
/// colour, or a closing tag without an opening one is ordinary text; an unclosed colour lasts to
/// the end.
class RichText {
 public:
  /// Fills `out`, reusing its storage.
  static void Parse(std::string_view source, RichTextParse& out);
  static std::string Strip(std::string_view source);
  /// A colour name ("lime", case ignored) or #rrggbb / #rrggbbaa; empty when it is neither.
  static std::optional<glm::vec4> ParseColor(std::string_view value);
};

}  // namespace fm
