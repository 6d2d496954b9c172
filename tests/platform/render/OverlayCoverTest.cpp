/*
 * Checks which parts of a view are reported as hidden behind opaque overlay quads. The cover comes
 * back as rectangles of x, y, width and height in the view's own pixels, with rows counted from
 * the bottom, while quads are given in window pixels from the top. A quad counts only if it surely
 * paints every pixel, and its rectangle is drawn in by a pixel on each side.
 */
#include "platform/render/OverlayCover.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Texture.h"

namespace fm {
namespace {

OverlayQuad Quad(glm::vec2 min, glm::vec2 max, float alpha = 1.0f, const Texture* texture = nullptr) {
  OverlayQuad quad;
  quad.min = min;
  quad.max = max;
  quad.color = {0.2f, 0.3f, 0.4f, alpha};
  quad.texture = texture;
  return quad;
}

TEST(OverlayCoverTest, OnlyQuadsThatDrawOpaqueHideTheView) {
  const auto cleared = Texture::RenderTarget(16, 16);
  cleared->MarkPictureOpaque(true);
  const auto undrawn = Texture::RenderTarget(16, 16);
  const auto image = Texture::Solid(255, 255, 255);
  OverlayQuad text = Quad({0, 0}, {40, 40});
  text.texture = image.get();
  text.is_text = true;
  struct Case {
    const char* what;
    OverlayQuad quad;
    bool hides;
  };
  for (const Case& c : {Case{"a plain panel", Quad({0, 0}, {40, 40}), true},
                        Case{"a panel the view shows through", Quad({0, 0}, {40, 40}, 0.85f), false},
                        Case{"a camera's picture cleared opaque", Quad({0, 0}, {40, 40}, 1.0f, cleared.get()), true},
                        Case{"a picture fading in", Quad({0, 0}, {40, 40}, 0.9f, cleared.get()), false},
                        Case{"a picture not drawn yet", Quad({0, 0}, {40, 40}, 1.0f, undrawn.get()), false},
                        Case{"an image, which may have holes", Quad({0, 0}, {40, 40}, 1.0f, image.get()), false},
                        Case{"text", text, false},
                        Case{"a quad too thin to keep clear of its edges", Quad({10, 10}, {12, 40}), false}}) {
    SCOPED_TRACE(c.what);
    OverlayDrawList overlay;
    overlay.window_size = {100, 100};
    // One quad at a time, in a window the size of the view, so the number of rectangles alone
    // tells whether it hides anything.
    overlay.quads = {c.quad};
    EXPECT_EQ(OverlayCover(overlay, {100, 100}).size(), c.hides ? 1u : 0u);
  }
}

TEST(OverlayCoverTest, TheCoverKeepsAPixelClearOfTheQuadInTheViewsOwnPixels) {
  OverlayDrawList overlay;
  overlay.window_size = {200, 100};
  // 20..60 across and 10..30 down the window; off its right edge, the second.
  overlay.quads = {Quad({20, 10}, {60, 30}), Quad({180, 80}, {260, 140})};
  const std::vector<glm::ivec4> full = OverlayCover(overlay, {200, 100});
  ASSERT_EQ(full.size(), 2u);
  // Across, 20..60 less a pixel each side is 21..59, 38 wide. Up from the bottom, 10..30 becomes
  // 70..90, then 71..89, 18 high.
  EXPECT_EQ(full[0], glm::ivec4(21, 71, 38, 18)) << "rows counted from the bottom";
  // The margin comes before the cut: 181..259 is cut to 181..200, so no pixel is lost along the
  // view's own edge.
  EXPECT_EQ(full[1], glm::ivec4(181, 0, 19, 19)) << "cut at the view's edges";
  // Half size, with quad edges between view pixels: each side rounds inwards before the margin.
  overlay.quads = {Quad({21, 11}, {61, 31})};
  const std::vector<glm::ivec4> half = OverlayCover(overlay, {100, 50});
  ASSERT_EQ(half.size(), 1u);
  // Halved, 21..61 is 10.5..30.5, rounded inwards to 11..30 and drawn in to 12..29. From the
  // bottom, 34.5..44.5 becomes 35..44, then 36..43.
  EXPECT_EQ(half[0], glm::ivec4(12, 36, 17, 7));
}

TEST(OverlayCoverTest, ATextureChangingSizeIsNoLongerKnownOpaque) {
  const auto target = Texture::RenderTarget(64, 64);
  target->MarkPictureOpaque(true);
  EXPECT_TRUE(target->HasOpaquePicture());
  // The mark belongs to the picture, not the texture, so a resize has to drop it.
  target->ScaleRenderTarget(0.5f);
  EXPECT_FALSE(target->HasOpaquePicture()) << "its new picture is not drawn yet";
  const auto pixels = Texture::Solid(1, 2, 3);
  pixels->MarkPictureOpaque(true);
  EXPECT_FALSE(pixels->HasOpaquePicture()) << "only a camera's picture";
}

}  // namespace
}  // namespace fm
