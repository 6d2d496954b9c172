/*
 * Lays out marked-up text and turns its glyphs into quads that sample the font's glyph atlas. The
 * setters only mark the layout stale, and LayoutIn rebuilds it when next asked. Draw bakes missing
 * glyphs as it meets them, writes their quads, and uploads the atlas at the end. A font without an
 * atlas gets plain boxes instead.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"

namespace fm {

// Unlike other graphics, text lets presses through unless this is switched on again.
Text::Text() : font_(Font::Default()) { raycast_target = false; }

Text::Text(std::string text, float font_size) : Text() {
  font_size_ = font_size;
  SetText(std::move(text));
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  RichText::Parse(text_, parse_);
  layout_valid_ = false;
}

void Text::SetFontSize(float size) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 1.
  if (!(size > 0.0f)) size = 1.0f;
  if (size == font_size_) return;
  font_size_ = size;
  layout_valid_ = false;
}

void Text::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  layout_valid_ = false;
}

void Text::SetWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  layout_valid_ = false;
}

void Text::SetFont(std::shared_ptr<Font> font) {
  font_ = font ? std::move(font) : Font::Default();
  layout_valid_ = false;
}

void Text::SetBold(bool bold) { SetFont(Font::Default(bold)); }

// Measures without the mark-up and without wrapping, so the width is that of the longest line as
// written.
glm::vec2 Text::PreferredSize() const { return font_->Measure(parse_.plain, font_size_); }

const TextLayoutResult& Text::LayoutIn(glm::vec2 rect_size) {
  // The rect size is part of the cache key because no setter reports a change of it.
  if (!layout_valid_ || rect_size != layout_size_) {
    TextLayout::Layout(*font_, font_size_, parse_, rect_size, alignment_, wrap_, layout_);
    layout_size_ = rect_size;
    layout_valid_ = true;
  }
  return layout_;
}

void Text::Draw(const UiPlacement& placement, const GraphicPaint& paint, std::vector<OverlayQuad>& out) {
  const TextLayoutResult& layout = LayoutIn(placement.local.Size());
  // Bake at the canvas's unscaled size: a scale tween then stretches one atlas instead of baking many.
  const float pixels = font_size_ * placement.pixels_per_unit;
  const int pixel_size = std::max(1, static_cast<int>(std::lround(pixels)));
  GlyphAtlas* atlas = font_->Atlas(pixel_size);
  // Makes up for rounding to whole pixels: text of 12.4 px is baked at 12 and stretched by about
  // 1.033, on top of the placement's scale.
  const glm::vec2 stretch = placement.scale * (pixels / static_cast<float>(pixel_size));
  const glm::vec2 atlas_size = atlas ? glm::vec2(atlas->Size()) : glm::vec2(1.0f);
  // Remembers where this text's quads begin, so a second pass discards these and keeps those of
  // graphics drawn earlier.
  const std::size_t first_quad = out.size();

  for (const PlacedGlyph& glyph : layout.glyphs) {
    if (glyph.box.Width() <= 0.0f) continue;
    glm::vec4 tone = color;
    // A run's colour replaces the text's, but the alphas multiply, so fading the text fades its
    // coloured runs too: 0.5 on a run at 0.8 gives 0.4.
    if (glyph.has_color) tone = glm::vec4(glm::vec3(glyph.color), glyph.color.a * color.a);
    OverlayQuad quad;
    quad.color = paint.Apply(tone);
    if (atlas == nullptr) {
      const UiRect box{placement.local.min + glyph.box.min, placement.local.min + glyph.box.max};
      const UiRect window = UiRect::Ordered(placement.ToWindow(box.min), placement.ToWindow(box.max));
      quad.min = window.min + paint.offset;
      quad.max = window.max + paint.offset;
      out.push_back(quad);
      continue;
    }
    // Text of an opaque colour is drawn from glyphs baked in that colour, as an untinted picture
    // that a software rasteriser draws by its fast path.
    const AtlasGlyph* coloured = nullptr;
    // Tested after the paint is applied, so text being faded takes the tinted coverage glyphs.
    if (quad.color.a >= 1.0f) {
      const glm::u8vec3 colour(glm::round(glm::clamp(glm::vec3(quad.color), 0.0f, 1.0f) * 255.0f));
      coloured = atlas->ColouredGlyph(glyph.codepoint, colour);
    }
    // Also the fallback once the atlas has used up its colours: the plain glyph, tinted by the
    // quad.
    const AtlasGlyph& baked = coloured != nullptr ? *coloured : atlas->Glyph(glyph.codepoint);
    // A space has no ink, and a glyph that found no room in the atlas has its size set to zero.
    if (baked.size.x == 0) continue;
    // The texels already carry the colour, so tinting would apply it twice.
    if (coloured != nullptr) quad.color = glm::vec4(1.0f);
    const glm::vec2 pen = placement.ToWindow(placement.local.min + glyph.origin) + paint.offset;
    quad.min = pen + glm::vec2(baked.offset) * stretch;
    quad.max = quad.min + glm::vec2(baked.size) * stretch;
    quad.uv_min = glm::vec2(baked.position) / atlas_size;
    quad.uv_max = glm::vec2(baked.position + baked.size) / atlas_size;
    quad.texture = &atlas->GetTexture();
    quad.is_text = coloured == nullptr;
    out.push_back(quad);
  }
  if (atlas == nullptr) return;
  // Texture coordinates are fractions of the atlas height: row 32 is at 0.5 in a height of 64 but
  // at 0.25 in 128.
  if (glm::vec2(atlas->Size()) != atlas_size) {
    // The atlas grew while baking, so the coordinates written so far are stale; all glyphs are
    // baked now, and the second pass cannot grow it again.
    out.resize(first_quad);
    // The repeated call does its own upload, hence the return right after it.
    Draw(placement, paint, out);
    return;
  }
  // Runs after the loop, so all glyphs baked for this text go up together.
  atlas->Upload();
}

}  // namespace fm
