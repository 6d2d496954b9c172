/*
 * Reads TrueType faces through stb_truetype, answers layout questions about them and rasterises
 * their glyphs. Load keeps one font per path; when a face cannot be used, `face_` stays null, the
 * layout methods answer with fixed proportions and Atlas returns null. With a face, metrics arrive
 * in font units and are multiplied by Face::Scale for the requested size.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <unordered_map>

#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/files/SmallFile.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Utf8.h"

namespace fm {

struct Font::Face {
  // stb_truetype does not copy the file: `info` points into these bytes, so they must stay in
  // place for as long as it is used.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0;
  int descent = 0;
  int line_gap = 0;

  // Makes the em square `size` pixels tall, not the span from ascent to descent.
  float Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

namespace {

// Proportions of the stand-in's boxes, close to a sans-serif face so layouts look alike.
constexpr float kFixedAdvance = 0.6f;
constexpr float kFixedAscent = 0.93f;
// Negative because it lies below the baseline, the same sign stb_truetype uses.
constexpr float kFixedDescent = -0.24f;

}  // namespace

Font::Font(std::string path) : path_(std::move(path)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  static std::unordered_map<std::string, std::shared_ptr<Font>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;

  auto font = std::shared_ptr<Font>(new Font(path));
  auto face = std::make_unique<Face>();
  auto bytes = SmallFile::Read(path);
  if (!bytes) {
    Log::Error("font ", path, " cannot be read; texts use fixed-width boxes");
  } else {
    face->data.assign(bytes->begin(), bytes->end());
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&face->info, face->data.data(), offset) == 0) {
      Log::Error("font ", path, " is not a TrueType font; texts use fixed-width boxes");
    } else {
      stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->line_gap);
      // Handed over only after every step has succeeded, so a non-null `face_` means the metrics
      // are ready.
      font->face_ = std::move(face);
    }
  }
  // A font that failed is cached as well, so its file is read and its error logged once.
  cache.emplace(path, font);
  return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
  // The first call loads both weights, whichever one was asked for.
  static const std::shared_ptr<Font> regular = Load(kRegularPath);
  static const std::shared_ptr<Font> heavy = Load(kBoldPath);
  return bold ? heavy : regular;
}

bool Font::IsLoaded() const { return face_ != nullptr; }

FontLineMetrics Font::LineMetrics(float size) const {
  if (!face_) return {kFixedAscent * size, kFixedDescent * size, 0.0f};
  const float scale = face_->Scale(size);
  return {face_->ascent * scale, face_->descent * scale, face_->line_gap * scale};
}

float Font::Advance(char32_t codepoint, float size) const {
  if (!face_) return kFixedAdvance * size;
  int advance = 0;
  int bearing = 0;
  stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * face_->Scale(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
  // Zero on the left means that no character comes before this one on the line.
  if (!face_ || left == 0) return 0.0f;
  return stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right)) *
         face_->Scale(size);
}

UiRect Font::GlyphBox(char32_t codepoint, float size) const {
  if (codepoint == U' ' || codepoint == U'\n') return {};
  // At size 20 the box spans 1 to 11 across and is 14 tall, leaving a gap of 1 on both sides of
  // the advance of 12.
  if (!face_) return {{0.05f * size, 0.0f}, {(kFixedAdvance - 0.05f) * size, 0.7f * size}};
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stbtt_GetCodepointBox(&face_->info, static_cast<int>(codepoint), &x0, &y0, &x1, &y1) == 0) return {};
  const float scale = face_->Scale(size);
  return {{x0 * scale, y0 * scale}, {x1 * scale, y1 * scale}};
}

glm::vec2 Font::Measure(std::string_view text, float size) const {
  if (text.empty()) return {0.0f, 0.0f};
  float widest = 0.0f;
  float line = 0.0f;
  int lines = 1;
  char32_t previous = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = Utf8::Next(text, i);
    if (c == U'\n') {
      widest = std::max(widest, line);
      line = 0.0f;
      // Forgetting the last character stops kerning from reaching across the line break.
      previous = 0;
      ++lines;
      continue;
    }
    line += Kerning(previous, c, size) + Advance(c, size);
    previous = c;
  }
  // The last line has no newline to close it, so it is compared here. Without a face, "ab" above
  // "c" at size 10 gives lines of 12 and 6, hence a width of 12.
  widest = std::max(widest, line);
  const FontLineMetrics metrics = LineMetrics(size);
  return {widest, lines * metrics.LineHeight() - metrics.line_gap};
}

GlyphAtlas* Font::Atlas(int pixel_size) {
  if (!face_) return nullptr;
  auto it = atlases_.find(pixel_size);
  // Atlases are made on first use for each pixel size and held by pointer, so an address handed
  // out earlier survives the map growing.
  if (it == atlases_.end()) it = atlases_.emplace(pixel_size, std::make_unique<GlyphAtlas>(*this, pixel_size)).first;
  return it->second.get();
}

void Font::Rasterize(char32_t codepoint, int pixel_size, std::vector<unsigned char>& coverage, glm::ivec2& box_min,
                     glm::ivec2& box_size) const {
  // Zeroed first so that the early returns report an empty glyph; `coverage` is then left
  // untouched.
  box_min = box_size = glm::ivec2(0);
  if (!face_) return;
  const float scale = face_->Scale(static_cast<float>(pixel_size));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointBitmapBox(&face_->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return;
  // The bitmap box has y pointing down, unlike GlyphBox, so a glyph's top above the baseline is
  // negative.
  box_min = {x0, y0};
  box_size = {x1 - x0, y1 - y0};
  coverage.assign(static_cast<std::size_t>(box_size.x) * box_size.y, 0);
  // The stride equals the width, so the rows are packed without padding.
  stbtt_MakeCodepointBitmap(&face_->info, coverage.data(), box_size.x, box_size.y, box_size.x, scale, scale,
                            static_cast<int>(codepoint));
}

}  // namespace fm
