#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/RichText.h"
#include "platform/ui/UiRect.h"

namespace fm {

class Font;

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// Where a text sits in its rect.
struct TextAlignment {
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
};

/// One laid-out character, in interface units relative to the rect's bottom-left corner (y up).
struct PlacedGlyph {
  char32_t codepoint = 0;
  /// The pen on the baseline.
  glm::vec2 origin{0.0f};
  /// The ink box; empty for spaces.
  UiRect box;
  float advance = 0.0f;
  std::size_t line = 0;
  bool has_color = false;
  glm::vec4 color{1.0f};
};

/// What a text lays out as, reused from frame to frame.
struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  std::size_t line_count = 0;
};

/// Places the characters of a parsed text in a rect: lines broken at '\n' and, with wrapping, at
/// spaces (a word wider than the rect is broken between characters), then aligned.
class TextLayout {
 public:
  static void Layout(const Font& font, float size, const RichTextParse& text, glm::vec2 rect_size,
                     TextAlignment alignment, bool wrap, TextLayoutResult& out);
};

}  // namespace fm
