#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/UiRect.h"

namespace fm {

class GlyphAtlas;

/// Vertical metrics of a font at one size, in the units the size was given in.
struct FontLineMetrics {
  float ascent = 0.0f;
  /// Below the baseline, so negative.
  float descent = 0.0f;
  float line_gap = 0.0f;
  float LineHeight() const { return ascent - descent + line_gap; }
};

/// A TrueType font file, measured at any size (the size is the em height). A font whose file is
/// missing or unreadable stays usable: it lays text out in fixed-width boxes and draws them plain.
/// Fonts are shared and cached by path for the whole process.
class Font {
 public:
  static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  /// Never null; a file that cannot be read is logged once and gives the fixed-width stand-in.
  static std::shared_ptr<Font> Load(const std::string& path);
  static std::shared_ptr<Font> Default(bool bold = false);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// False for the fixed-width stand-in of a missing file.
  bool IsLoaded() const;
  const std::string& Path() const { return path_; }

  FontLineMetrics LineMetrics(float size) const;
  float Advance(char32_t codepoint, float size) const;
  float Kerning(char32_t left, char32_t right, float size) const;
  /// The ink box of a glyph relative to its pen position on the baseline (y up).
  UiRect GlyphBox(char32_t codepoint, float size) const;
  /// Width of the widest line and height of all lines of plain UTF-8 text ('\n' breaks lines).
  glm::vec2 Measure(std::string_view text, float size) const;

  /// The glyph atlas of this font at a whole pixel size; null for the stand-in.
  GlyphAtlas* Atlas(int pixel_size);
  /// Renders one glyph's coverage for the atlas; `box_min` is the bitmap's offset from the pen
  /// (y down) and `box_size` its size, zero for a glyph without ink.
  void Rasterize(char32_t codepoint, int pixel_size, std::vector<unsigned char>& coverage, glm::ivec2& box_min,
                 glm::ivec2& box_size) const;

 private:
  struct Face;
  explicit Font(std::string path);

  std::string path_;
  std::unique_ptr<Face> face_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
};

}  // namespace fm
