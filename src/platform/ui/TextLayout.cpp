/*
 * Places text in two passes over one glyph list. The first moves a pen along each line and breaks
 * at newlines or where the next glyph would pass the width, leaving x counted from the line's
 * start and y from its baseline. The second shifts each line for its alignment and sets it on its
 * baseline. It relies on a line's glyphs being contiguous, which holds because a wrap renumbers
 * only the tail of the list.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"
#include "platform/ui/Utf8.h"

namespace fm {

namespace {

constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// Rounding in the advances must not push a text that was measured to fit onto two lines.
constexpr float kFitSlack = 0.01f;

void ShiftX(PlacedGlyph& glyph, float dx) {
  glyph.origin.x += dx;
  glyph.box.min.x += dx;
  glyph.box.max.x += dx;
}

}  // namespace

void TextLayout::Layout(const Font& font, float size, const RichTextParse& text, glm::vec2 rect_size,
                        TextAlignment alignment, bool wrap, TextLayoutResult& out) {
  out.glyphs.clear();
  out.line_count = 0;
  if (text.plain.empty()) return;

  std::size_t line = 0;
  std::size_t line_start = 0;  // first glyph of the current line
  std::size_t last_space = kNone;
  float pen = 0.0f;
  char32_t previous = 0;
  std::size_t run = 0;

  for (std::size_t i = 0; i < text.plain.size();) {
    while (run + 1 < text.runs.size() && i >= text.runs[run].end) ++run;
    const TextRun* colour = text.runs.empty() ? nullptr : &text.runs[run];
    const char32_t c = Utf8::Next(text.plain, i);
    if (c == U'\n') {
      ++line;
      line_start = out.glyphs.size();
      last_space = kNone;
      pen = 0.0f;
      previous = 0;
      continue;
    }
    const float own = font.Advance(c, size);
    float kern = font.Kerning(previous, c, size);
    // The first glyph of a line is placed even when it is wider than the rect, so a narrow rect
    // gives one glyph per line rather than empty lines. Spaces do not trigger a break and may hang
    // past the edge.
    if (wrap && c != U' ' && pen + kern + own > rect_size.x + kFitSlack && out.glyphs.size() > line_start) {
      ++line;
      if (last_space != kNone) {
        // The word so far moves down whole; the space stays at the end of the line above.
        const std::size_t first = last_space + 1;
        // With advances of 10, no kerning and a width of 45, the d of "ab cd" would end at 50: c
        // moves from 30 to 0, the pen goes from 40 to 10 and d lands there. If the space is the
        // last glyph so far, only the pen moves.
        const float shift = first < out.glyphs.size() ? out.glyphs[first].origin.x : pen;
        for (std::size_t g = first; g < out.glyphs.size(); ++g) {
          ShiftX(out.glyphs[g], -shift);
          out.glyphs[g].line = line;
        }
        pen -= shift;
        line_start = first;
      } else {
        pen = 0.0f;
        line_start = out.glyphs.size();
        kern = 0.0f;
      }
      last_space = kNone;
    }
    PlacedGlyph glyph;
    glyph.codepoint = c;
    glyph.origin = {pen + kern, 0.0f};
    glyph.box = font.GlyphBox(c, size);
    glyph.box.min.x += glyph.origin.x;
    glyph.box.max.x += glyph.origin.x;
    glyph.advance = own;
    glyph.line = line;
    if (colour != nullptr && colour->has_color) {
      glyph.has_color = true;
      glyph.color = colour->color;
    }
    if (c == U' ') last_space = out.glyphs.size();
    out.glyphs.push_back(glyph);
    pen += kern + own;
    previous = c;
  }
  out.line_count = line + 1;

  const FontLineMetrics metrics = font.LineMetrics(size);
  // An empty line after a final newline counts too, but the gap below the last line does not. In a
  // rect 100 high, a block of 40 starts at 100 for Top, 70 for Middle and 40 for Bottom.
  const float block = out.line_count * metrics.LineHeight() - metrics.line_gap;
  float top = rect_size.y;
  if (alignment.vertical == VerticalAlign::Middle) top = rect_size.y - (rect_size.y - block) * 0.5f;
  if (alignment.vertical == VerticalAlign::Bottom) top = block;

  for (std::size_t g = 0; g < out.glyphs.size();) {
    const std::size_t this_line = out.glyphs[g].line;
    std::size_t end = g;
    float width = 0.0f;
    while (end < out.glyphs.size() && out.glyphs[end].line == this_line) {
      // Trailing spaces do not count, or right and centred lines would look pushed left.
      if (out.glyphs[end].codepoint != U' ') width = out.glyphs[end].origin.x + out.glyphs[end].advance;
      ++end;
    }
    float dx = 0.0f;
    if (alignment.horizontal == HorizontalAlign::Center) dx = (rect_size.x - width) * 0.5f;
    if (alignment.horizontal == HorizontalAlign::Right) dx = rect_size.x - width;
    // Empty lines have no glyphs to visit, yet their numbers still lower the lines after them.
    const float baseline = top - metrics.ascent - static_cast<float>(this_line) * metrics.LineHeight();
    for (std::size_t k = g; k < end; ++k) {
      ShiftX(out.glyphs[k], dx);
      out.glyphs[k].origin.y = baseline;
      out.glyphs[k].box.min.y += baseline;
      out.glyphs[k].box.max.y += baseline;
    }
    g = end;
  }
}

}  // namespace fm
