#include "platform/ui/GlyphAtlas.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace fm {

namespace {

// One empty pixel between glyphs so linear filtering does not bleed a neighbour in.
constexpr int kPadding = 1;

// An empty texel: no coverage, and see-through for the coloured glyphs.
constexpr std::uint8_t kEmpty[4] = {0, 255, 255, 255};

void AppendEmptyRows(std::vector<std::uint8_t>& rgba, int rows) {
  for (int i = 0; i < GlyphAtlas::kWidth * rows; ++i) rgba.insert(rgba.end(), std::begin(kEmpty), std::end(kEmpty));
}

}  // namespace

GlyphAtlas::GlyphAtlas(const Font& font, int pixel_size) : font_(font), pixel_size_(pixel_size) {
  AppendEmptyRows(rgba_, height_);
  texture_ = Texture::Painted(kWidth, height_, [this, height = height_] { return Rgba(height); });
  texture_->KeepInWindowOrder();
}

std::vector<std::uint8_t> GlyphAtlas::Rgba(int height) const {
  // The atlas only grows, so the rows of an older, shorter texture are all still here.
  const std::size_t bytes = std::min(rgba_.size(), static_cast<std::size_t>(kWidth) * height * 4);
  return std::vector<std::uint8_t>(rgba_.begin(), rgba_.begin() + static_cast<std::ptrdiff_t>(bytes));
}

GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Glyph(char32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph& glyph = glyphs_[codepoint];
  Bake(codepoint, nullptr, glyph);
  return glyph;
}

const AtlasGlyph* GlyphAtlas::ColouredGlyph(char32_t codepoint, glm::u8vec3 colour) {
  const std::uint32_t packed = (static_cast<std::uint32_t>(colour.r) << 16) | (colour.g << 8) | colour.b;
  const std::uint64_t key = (static_cast<std::uint64_t>(packed) << 32) | codepoint;
  auto it = coloured_glyphs_.find(key);
  if (it != coloured_glyphs_.end()) return &it->second;
  if (std::find(colours_.begin(), colours_.end(), packed) == colours_.end()) {
    if (static_cast<int>(colours_.size()) >= kMaxColours) return nullptr;
    colours_.push_back(packed);
  }
  AtlasGlyph& glyph = coloured_glyphs_[key];
  Bake(codepoint, &colour, glyph);
  return &glyph;
}

void GlyphAtlas::Bake(char32_t codepoint, const glm::u8vec3* colour, AtlasGlyph& glyph) {
  font_.Rasterize(codepoint, pixel_size_, scratch_, glyph.offset, glyph.size);
  if (glyph.size.x == 0 || glyph.size.y == 0) return;
  // A coloured glyph takes a ring of its colour at no alpha inside its own place, so a glyph
  // drawn between texels blends its edge into its own colour, as the coverage does.
  const int ring = colour != nullptr ? 1 : 0;
  const glm::ivec2 place = glyph.size + 2 * ring;
  if (place.x + 2 * kPadding > kWidth) {
    glyph.size = glm::ivec2(0);
    return;
  }
  if (shelf_cursor_.x + place.x + kPadding > kWidth) {
    shelf_cursor_ = {kPadding, shelf_cursor_.y + shelf_height_ + kPadding};
    shelf_height_ = 0;
  }
  while (shelf_cursor_.y + place.y + kPadding > height_) {
    if (height_ * 2 > kMaxHeight) {
      if (!full_logged_) Log::Error("glyph atlas of ", font_.Path(), " at ", pixel_size_, " px is full");
      full_logged_ = true;
      glyph.size = glm::ivec2(0);
      return;
    }
    Grow();
  }
  glyph.position = shelf_cursor_ + ring;
  for (int y = -ring; y < glyph.size.y + ring; ++y) {
    for (int x = -ring; x < glyph.size.x + ring; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < glyph.size.x && y < glyph.size.y;
      const std::uint8_t coverage = inside ? scratch_[static_cast<std::size_t>(y) * glyph.size.x + x] : 0;
      const std::size_t pixel = static_cast<std::size_t>(glyph.position.y + y) * kWidth + glyph.position.x + x;
      std::uint8_t* texel = &rgba_[pixel * 4];
      if (colour == nullptr) {
        texel[0] = coverage;
      } else {
        texel[0] = colour->r;
        texel[1] = colour->g;
        texel[2] = colour->b;
        texel[3] = coverage;
      }
    }
  }
  shelf_cursor_.x += place.x + kPadding;
  shelf_height_ = std::max(shelf_height_, place.y);
  dirty_ = true;
}

void GlyphAtlas::Grow() {
  AppendEmptyRows(rgba_, height_);
  height_ *= 2;
  dirty_ = true;
}

void GlyphAtlas::Upload() {
  if (!dirty_) return;
  texture_->SetPainter(kWidth, height_, [this, height = height_] { return Rgba(height); });
  dirty_ = false;
}

}  // namespace fm
