#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace fm {

class Font;

/// A UTF-8 text with the colour mark-up (see RichText), laid out in its element's rect. Texts do
/// not take presses unless asked to, so a label over a button leaves the button pressable.
class Text final : public Graphic {
 public:
  Text();
  explicit Text(std::string text, float font_size = 24.0f);

  void SetText(std::string text);
  /// As written, mark-up included.
  const std::string& String() const { return text_; }
  /// Without the mark-up: what a player reads.
  const std::string& PlainText() const { return parse_.plain; }

  /// Em height in interface units.
  void SetFontSize(float size);
  float FontSize() const { return font_size_; }
  void SetAlignment(TextAlignment alignment);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(HorizontalAlign horizontal, VerticalAlign vertical) { SetAlignment({horizontal, vertical}); }
  /// Breaks lines at spaces to stay within the rect's width.
  void SetWrap(bool wrap);
  bool Wrap() const { return wrap_; }
  void SetFont(std::shared_ptr<Font> font);
  /// The regular or bold system face.
  void SetBold(bool bold);
  const Font& GetFont() const { return *font_; }

  /// Width and height of the plain text on one line per '\n', unwrapped.
  glm::vec2 PreferredSize() const;
  /// The glyphs laid out in a rect of this size (kept until something changes).
  const TextLayoutResult& LayoutIn(glm::vec2 rect_size);
  /// The glyphs as of the last draw.
  const TextLayoutResult& CurrentLayout() const { return layout_; }

  void Draw(const UiPlacement& placement, const GraphicPaint& paint, std::vector<OverlayQuad>& out) override;

 private:
  std::string text_;
  RichTextParse parse_;
  std::shared_ptr<Font> font_;
  float font_size_ = 24.0f;
  TextAlignment alignment_;
  bool wrap_ = true;
  TextLayoutResult layout_;
  bool layout_valid_ = false;
  glm::vec2 layout_size_{-1.0f};
};

}  // namespace fm
