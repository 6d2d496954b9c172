#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace fm {

namespace {

// One empty pixel between glyphs so linear filtering does not bleed a neighbour in.
constexpr int kPadding = 1;

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixel_size) : font_(font), pixel_size_(pixel_size) {
  coverage_.resize(static_cast<std::size_t>(kWidth) * height_);
  texture_ = Texture::Painted(kWidth, height_, [this, height = height_] { return Rgba(height); });
}

std::vector<std::uint8_t> GlyphAtlas::Rgba(int height) const {
  // The atlas only grows, so the rows of an older, shorter texture are all still here.
  const std::size_t pixels = std::min(coverage_.size(), static_cast<std::size_t>(kWidth) * height);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * height * 4, 255);
  for (std::size_t i = 0; i < pixels; ++i) rgba[i * 4] = coverage_[i];
  return rgba;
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
      const std::size_t pixel = static_cast<std::size_t>(glyph.position.y + y) * kWidth + glyph.position.x + x;
      coverage_[pixel] = scratch_[static_cast<std::size_t>(y) * glyph.size.x + x];
    }
  }
  shelf_cursor_.x += glyph.size.x + kPadding;
  shelf_height_ = std::max(shelf_height_, glyph.size.y);
  dirty_ = true;
}

void GlyphAtlas::Grow() {
  height_ *= 2;
  coverage_.resize(static_cast<std::size_t>(kWidth) * height_);
  dirty_ = true;
}

void GlyphAtlas::Upload() {
  if (!dirty_) return;
  texture_->SetPainter(kWidth, height_, [this, height = height_] { return Rgba(height); });
  dirty_ = false;
}

}  // namespace fm
