/*
 * Covers the way from a font to placed glyphs and the atlas that holds their pictures. Text is
 * parsed into plain characters and runs, laid out into lines within a rectangle, and checked by
 * glyph position, with y up and the rectangle's lower left as origin. Expected widths come from
 * the font's own Measure and LineMetrics, so the tests do not depend on one particular typeface.
 * Font::Default hands out a shared font whose atlases persist, so the atlas tests use sizes of
 * their own, 31, 37 and 97, to avoid glyphs baked by one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/render/Texture.h"
#include "platform/ui/TextLayout.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

constexpr float kSize = 20.0f;

class TextLayoutTest : public ::testing::Test {
 protected:
  std::shared_ptr<Font> font = Font::Default();
  RichTextParse parse;
  TextLayoutResult result;

  // Returns a reference to the fixture's result, which the next call overwrites; copy what must
  // outlast it.
  const TextLayoutResult& Lay(const std::string& text, glm::vec2 rect, TextAlignment alignment = {}, bool wrap = true) {
    RichText::Parse(text, parse);
    TextLayout::Layout(*font, kSize, parse, rect, alignment, wrap, result);
    return result;
  }

  /// Each line's text, rebuilt from the glyphs (ASCII only).
  std::vector<std::string> Lines() const {
    // Sized by the line count, so a line without glyphs still shows up as an empty string. Spaces
    // have glyphs and appear here; newlines do not.
    std::vector<std::string> lines(result.line_count);
    for (const PlacedGlyph& g : result.glyphs) lines[g.line] += static_cast<char>(g.codepoint);
    return lines;
  }
};

TEST_F(TextLayoutTest, TheSystemFontLoadsAndMeasures) {
  ASSERT_TRUE(font->IsLoaded());
  const glm::vec2 one = font->Measure("Tractor", kSize);
  // Loose bounds that suit different fonts: seven letters at size 20 must measure between 60 and
  // 140.
  EXPECT_GT(one.x, 3 * kSize);
  EXPECT_LT(one.x, 7 * kSize);
  EXPECT_FLOAT_EQ(font->Measure("Tractor\nTractor", kSize).x, one.x);
  EXPECT_NEAR(font->Measure("Tractor\nTractor", kSize).y, one.y + font->LineMetrics(kSize).LineHeight(), 1e-3f);
  EXPECT_FLOAT_EQ(font->Measure("", kSize).x, 0.0f);
  EXPECT_GT(Font::Default(true)->Measure("Tractor", kSize).x, one.x);  // bold is wider
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInsideTheRect) {
  const glm::vec2 rect{300, 100};
  const FontLineMetrics m = font->LineMetrics(kSize);
  const float width = font->Measure("Fuel 80%", kSize).x;
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float left;      // pen of the first glyph
    float baseline;  // of the only line
  };
  // The descent is negative, so ascent - descent is the height of the line and -descent lifts the
  // baseline off the bottom edge. For the middle, half that height above 50 is the top of the
  // line, and the baseline lies one ascent below it.
  const std::vector<Case> cases = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0.0f, 100.0f - m.ascent},
      {HorizontalAlign::Center, VerticalAlign::Middle, (300.0f - width) / 2, 50.0f + (m.ascent - m.descent) / 2 - m.ascent},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 300.0f - width, -m.descent},
  };
  for (const Case& c : cases) {
    Lay("Fuel 80%", rect, {c.h, c.v});
    ASSERT_EQ(result.line_count, 1u);
    EXPECT_NEAR(result.glyphs.front().origin.x, c.left, 1e-3f);
    EXPECT_NEAR(result.glyphs.back().origin.x + result.glyphs.back().advance, c.left + width, 1e-3f);
    for (const PlacedGlyph& g : result.glyphs) EXPECT_NEAR(g.origin.y, c.baseline, 1e-3f);
  }
  // Ink of a capital stays inside a rect that is tall enough, with room above for accents.
  Lay("H", rect);
  EXPECT_LT(result.glyphs[0].box.max.y, 100.0f);
  EXPECT_GT(result.glyphs[0].box.max.y, 100.0f - m.ascent);
}

TEST_F(TextLayoutTest, WrappingBreaksAtSpacesAndKeepsLinesInsideTheWidth) {
  // The extra unit keeps rounding from breaking "three four", the line meant to fill the width.
  const float width = font->Measure("three four", kSize).x + 1.0f;
  Lay("one two three four five", {width, 200});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"one two ", "three four ", "five"}));
  for (const PlacedGlyph& g : result.glyphs) {
    // A space that ends a line stays on it and may hang over the edge, so only visible characters
    // are held to the width.
    if (g.codepoint != U' ') {
      EXPECT_LE(g.origin.x + g.advance, width + 0.01f);
    }
  }
  const float line_height = font->LineMetrics(kSize).LineHeight();
  EXPECT_NEAR(result.glyphs.back().origin.y, result.glyphs.front().origin.y - 2 * line_height, 1e-3f);
  // "one two " takes glyphs 0 to 7, its trailing space included, so glyph 8 is the first of the
  // second line.
  EXPECT_FLOAT_EQ(result.glyphs[8].origin.x, 0.0f);  // "three" starts its line

  // Right aligned, the trailing space does not push the words left.
  Lay("one two three four five", {width, 200}, {HorizontalAlign::Right, VerticalAlign::Top});
  const PlacedGlyph& o = result.glyphs[6];  // the 'o' ending "two"
  EXPECT_NEAR(o.origin.x + o.advance, width, 1e-3f);
}

TEST_F(TextLayoutTest, LongWordsBreakBetweenCharactersAndNewlinesAlwaysBreak) {
  // Half a unit of slack lets exactly four letters fit, so the eight-letter word splits after
  // "abcd".
  const float width = font->Measure("abcd", kSize).x + 0.5f;
  Lay("abcdefgh", {width, 200});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"abcd", "efgh"}));
  Lay("ab\ncd", {500, 200});
  EXPECT_EQ(Lines(), (std::vector<std::string>{"ab", "cd"}));
  // The same narrow width with wrapping off: the text runs past the edge on a single line.
  Lay("one two three four five", {width, 200}, {}, false);
  EXPECT_EQ(result.line_count, 1u);
  Lay("", {100, 100});
  EXPECT_TRUE(result.glyphs.empty());
}

TEST_F(TextLayoutTest, GlyphsCarryTheirMarkUpColour) {
  Lay("a<color=red>b</color>c", {500, 100});
  ASSERT_EQ(result.glyphs.size(), 3u);
  EXPECT_FALSE(result.glyphs[0].has_color);
  EXPECT_TRUE(result.glyphs[1].has_color);
  EXPECT_EQ(result.glyphs[1].color, glm::vec4(1, 0, 0, 1));
  EXPECT_FALSE(result.glyphs[2].has_color);
}

TEST(Font, AMissingFileIsLoggedOnceAndLaysOutFixedWidthBoxes) {
  LogCapture log;
  std::shared_ptr<Font> missing = Font::Load("/nonexistent/fonts/Missing.ttf");
  // The failed font is remembered by its path, so the second load returns the same object and adds
  // no log line. The capture has to start before the first load to see the message.
  EXPECT_EQ(Font::Load("/nonexistent/fonts/Missing.ttf"), missing);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Missing.ttf"));
  EXPECT_FALSE(missing->IsLoaded());
  EXPECT_EQ(missing->Atlas(20), nullptr);

  RichTextParse parse;
  RichText::Parse("abc", parse);
  TextLayoutResult result;
  // A font without a file still lays text out: the glyphs advance by equal steps and have boxes of
  // some width, even though there is no atlas to draw them from.
  TextLayout::Layout(*missing, 10.0f, parse, {100, 50}, {}, true, result);
  ASSERT_EQ(result.glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(result.glyphs[1].origin.x - result.glyphs[0].origin.x, result.glyphs[2].origin.x - result.glyphs[1].origin.x);
  EXPECT_GT(result.glyphs[0].box.Width(), 0.0f);
}

TEST(GlyphAtlas, BakesCoverageIntoTheRedChannelOnceAndUploadsOnDemand) {
  GlyphAtlas& atlas = *Font::Default()->Atlas(31);
  // Read before the glyph is requested, so that the upload can be seen to raise it.
  const std::uint64_t version = atlas.GetTexture().Version();
  const AtlasGlyph& w = atlas.Glyph(U'W');
  EXPECT_GT(w.size.x, 10);
  EXPECT_LT(w.offset.y, 0);  // rises above the baseline
  EXPECT_TRUE(atlas.HasPendingUpload());
  atlas.Upload();
  EXPECT_GT(atlas.GetTexture().Version(), version);
  // Asking again returns the same entry and leaves nothing to upload, so the glyph was not baked
  // twice.
  EXPECT_EQ(&atlas.Glyph(U'W'), &w);
  EXPECT_FALSE(atlas.HasPendingUpload());

  const Texture& texture = atlas.GetTexture();
  int inked = 0;
  // Four bytes to a texel: the coverage is in red, and the other three channels stay at 255
  // throughout the atlas.
  for (std::size_t i = 0; i < texture.Pixels().size(); i += 4) {
    ASSERT_EQ(texture.Pixels()[i + 1], 255);
    ASSERT_EQ(texture.Pixels()[i + 2], 255);
    ASSERT_EQ(texture.Pixels()[i + 3], 255);
    if (texture.Pixels()[i] > 128) ++inked;
  }
  EXPECT_GT(inked, 50);
  EXPECT_EQ(Font::Default()->Atlas(31), &atlas);
}

TEST(GlyphAtlas, ColouredGlyphsCarryTheirColourWithTheCoverageAsAlphaForAFewColours) {
  GlyphAtlas& atlas = *Font::Default()->Atlas(37);
  // A copy, so baking more glyphs cannot alter the values compared below.
  const AtlasGlyph plain = atlas.Glyph(U'W');
  const AtlasGlyph* yellow = atlas.ColouredGlyph(U'W', {250, 200, 40});
  ASSERT_NE(yellow, nullptr);
  EXPECT_EQ(atlas.ColouredGlyph(U'W', {250, 200, 40}), yellow) << "baked once";
  ASSERT_EQ(yellow->size, plain.size);
  EXPECT_EQ(yellow->offset, plain.offset);
  atlas.Upload();
  const std::vector<std::uint8_t>& rgba = atlas.GetTexture().Pixels();
  // The row is widened to size_t before the multiplication, then four bytes per texel give the
  // offset.
  const auto texel = [&](glm::ivec2 at) { return &rgba[(static_cast<std::size_t>(at.y) * GlyphAtlas::kWidth + at.x) * 4]; };
  int inked = 0;
  // Runs one texel beyond the glyph on each side to take in the ring. With the colour present
  // there as well, filtered sampling at the edge blends towards the same colour and not a foreign
  // one.
  for (int y = -1; y <= yellow->size.y; ++y) {
    for (int x = -1; x <= yellow->size.x; ++x) {
      const std::uint8_t* c = texel(yellow->position + glm::ivec2(x, y));
      ASSERT_EQ(glm::ivec3(c[0], c[1], c[2]), glm::ivec3(250, 200, 40)) << x << "," << y;
      const bool inside = x >= 0 && y >= 0 && x < yellow->size.x && y < yellow->size.y;
      // Inside, the coverage; around it, a ring of the colour at no alpha.
      ASSERT_EQ(c[3], inside ? texel(plain.position + glm::ivec2(x, y))[0] : 0) << x << "," << y;
      inked += c[3] > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 50);
  // The ring is the coloured glyph's own: the coverage glyphs around keep no ink in their padding.
  EXPECT_EQ(texel(plain.position + glm::ivec2(plain.size.x, 0))[0], 0);

  // Starts at 1 because the yellow above already uses one of the kMaxColours places; the loop
  // fills the rest with distinct reds. After that a new colour gets null, while a known one still
  // accepts new letters.
  for (int i = 1; i < GlyphAtlas::kMaxColours; ++i) {
    EXPECT_NE(atlas.ColouredGlyph(U'A', {static_cast<std::uint8_t>(i), 0, 0}), nullptr) << i;
  }
  EXPECT_EQ(atlas.ColouredGlyph(U'A', {0, 0, 255}), nullptr) << "one colour too many";
  EXPECT_NE(atlas.ColouredGlyph(U'B', {250, 200, 40}), nullptr) << "a colour it has still bakes";
}

// The renderer lets an uploaded atlas texture's pixels go; painted again (a new context), they
// are those of the size uploaded, even when the atlas has grown since and not uploaded yet.
TEST(GlyphAtlas, ATexturePaintedAgainKeepsItsOwnSizeAndInkWhileTheAtlasHasGrownSince) {
  GlyphAtlas& atlas = *Font::Default()->Atlas(97);
  atlas.Glyph(U'A');
  atlas.Upload();
  // The renderer's copy of the picture is backend state on the atlas's texture.
  auto& texture = const_cast<Texture&>(atlas.GetTexture());
  const int uploaded = atlas.Size().y;
  // Copied, because ReleasePixels drops the texture's own data and this is what the repainted
  // picture is compared with.
  const std::vector<std::uint8_t> first = texture.Pixels();
  texture.ReleasePixels();
  EXPECT_FALSE(texture.HoldsPixels());
  // Bakes letters only until the atlas grows taller, and does not upload, so the atlas and its
  // texture now differ in height. The assertion after it fails if the alphabet was not enough.
  for (char32_t c = U'B'; c <= U'Z' && atlas.Size().y == uploaded; ++c) atlas.Glyph(c);
  ASSERT_GT(atlas.Size().y, uploaded);

  LogCapture log;
  EXPECT_EQ(texture.Height(), uploaded);
  // Asking for the released pixels paints them again, at the uploaded height and not the atlas's
  // present one.
  ASSERT_EQ(texture.Pixels().size(), first.size());
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  const auto inked = [](const std::vector<std::uint8_t>& rgba) {
    int count = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) count += rgba[i] > 128 ? 1 : 0;
    return count;
  };
  EXPECT_GT(inked(first), 50);
  // At least as many, not equal: letters baked since the upload may lie within the repainted area
  // too.
  EXPECT_GE(inked(texture.Pixels()), inked(first)) << "the A is still there";

  // Only a new upload brings the texture to the atlas's present height.
  atlas.Upload();
  EXPECT_EQ(texture.Height(), atlas.Size().y);
  EXPECT_EQ(texture.Pixels().size(), static_cast<std::size_t>(GlyphAtlas::kWidth) * atlas.Size().y * 4);
}

}  // namespace
}  // namespace fm
