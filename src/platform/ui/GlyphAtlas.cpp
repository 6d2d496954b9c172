#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace fm {

namespace {

// One empty pixel between glyphs so linear filtering does not bleed a neighbour in.
constexpr int kPadding = 1;

void Blank(std::vector<std::uint8_t>& rgba, std::size_t from) {
  for (std::size_t i = from; i < rgba.size(); i += 4) {
    rgba[i] = 0;
    rgba[i + 1] = rgba[i + 2] = rgba[i + 3] = 255;
  }
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixel_size) : font_(font), pixel_size_(pixel_size) {
  rgba_.resize(static_cast<std::size_t>(kWidth) * height_ * 4);
  Blank(rgba_, 0);
  texture_ = Texture::FromPixels(kWidth, height_, rgba_);
}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph& glyph = glyphs_[codepoint];
  Bake(codepoint, glyph);
  return glyph;
}

void GlyphAtlas::Bake(char32_t codepoint, AtlasGlyph& glyph) {
  font_.Rasterize(codepoint, pixel_size_, scratch_, glyph.offset, glyph.size);
  if (glyph.size.x == 0 || glyph.size.y == 0) return;
  if (glyph.size.x + 2 * kPadding > kWidth) {
    glyph.size = glm::ivec2(0);
    return;
  }
  if (shelf_cursor_.x + glyph.size.x + kPadding > kWidth) {
    shelf_cursor_ = {kPadding, shelf_cursor_.y + shelf_height_ + kPadding};
    shelf_height_ = 0;
  }
  while (shelf_cursor_.y + glyph.size.y + kPadding > height_) {
    if (height_ * 2 > kMaxHeight) {
      if (!full_logged_) Log::Error("glyph atlas of ", font_.Path(), " at ", pixel_size_, " px is full");
      full_logged_ = true;
      glyph.size = glm::ivec2(0);
      return;
    }
    Grow();
  }
  glyph.position = shelf_cursor_;
  for (int y = 0; y < glyph.size.y; ++y) {
    for (int x = 0; x < glyph.size.x; ++x) {
      const std::size_t pixel = (static_cast<std::size_t>(glyph.position.y + y) * kWidth + glyph.position.x + x) * 4;
      rgba_[pixel] = scratch_[static_cast<std::size_t>(y) * glyph.size.x + x];
    }
  }
  shelf_cursor_.x += glyph.size.x + kPadding;
  shelf_height_ = std::max(shelf_height_, glyph.size.y);
  dirty_ = true;
}

void GlyphAtlas::Grow() {
  const std::size_t old_size = rgba_.size();
  height_ *= 2;
  rgba_.resize(static_cast<std::size_t>(kWidth) * height_ * 4);
  Blank(rgba_, old_size);
  dirty_ = true;
}

void GlyphAtlas::Upload() {
  if (!dirty_) return;
  texture_->SetPixels(kWidth, height_, rgba_);
  dirty_ = false;
}

}  // namespace fm
