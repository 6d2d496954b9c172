#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

class Font;
class Texture;

/// Where one glyph sits in its atlas, in atlas pixels.
struct AtlasGlyph {
  /// Offset of the bitmap's top-left corner from the pen on the baseline (y down).
  glm::ivec2 offset{0};
  glm::ivec2 size{0};
  /// Top-left corner in the atlas.
  glm::ivec2 position{0};
};

/// The glyphs of one font at one pixel size, baked on first use into a texture, each either as
/// coverage in the red channel or, for text of an opaque colour, coloured: its colour with the
/// coverage as alpha, which the interface draws untinted. Rows are packed as shelves; the atlas
/// grows taller when full.
class GlyphAtlas {
 public:
  static constexpr int kWidth = 512;
  static constexpr int kMaxHeight = 4096;
  /// A few colours an atlas: a colour that changes every frame would otherwise fill it.
  static constexpr int kMaxColours = 8;

  GlyphAtlas(const Font& font, int pixel_size);
  ~GlyphAtlas();

  int PixelSize() const { return pixel_size_; }
  /// The glyph, baked now when it is new (the texture catches up at the next Upload).
  const AtlasGlyph& Glyph(char32_t codepoint);
  /// The glyph in `colour` (0-255 a channel), or null once the atlas holds kMaxColours others.
  const AtlasGlyph* ColouredGlyph(char32_t codepoint, glm::u8vec3 colour);
  /// Pushes newly baked glyphs into the texture; cheap when nothing changed.
  void Upload();
  bool HasPendingUpload() const { return dirty_; }
  const Texture& GetTexture() const { return *texture_; }
  glm::ivec2 Size() const { return {kWidth, height_}; }

 private:
  /// Rasterises and places the glyph, as coverage or in `colour`.
  void Bake(char32_t codepoint, const glm::u8vec3* colour, AtlasGlyph& glyph);
  void Grow();
  /// The texture's pixels for an atlas `height` tall, copied when the renderer uploads them.
  std::vector<std::uint8_t> Rgba(int height) const;

  const Font& font_;
  int pixel_size_;
  // Starts small and doubles as glyphs come: an interface uses a dozen sizes, most for a few words.
  int height_ = 64;
  // All four channels: a coloured glyph needs them.
  std::vector<std::uint8_t> rgba_;
  std::shared_ptr<Texture> texture_;
  std::unordered_map<char32_t, AtlasGlyph> glyphs_;
  /// Keyed by colour (0xRRGGBB) and codepoint.
  std::unordered_map<std::uint64_t, AtlasGlyph> coloured_glyphs_;
  std::vector<std::uint32_t> colours_;
  std::vector<unsigned char> scratch_;
  glm::ivec2 shelf_cursor_{1, 1};
  int shelf_height_ = 0;
  bool dirty_ = false;
  bool full_logged_ = false;
};

}  // namespace fm
