/*
 * Checks when a texture holds its pixels and when its version changes. A painted texture runs its
 * function at the first read and again after a release, while pixels that were handed over stay. A
 * render target can be scaled down and back, with a new version only when its size really changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/render/Texture.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

TEST(PaintedTextureTest, PaintsOnceWhenItsPixelsAreFirstReadAndNeverIfReplacedBefore) {
  int paintings = 0;
  const auto red_2x1 = [&paintings] {
    ++paintings;
    return std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255};
  };
  auto texture = Texture::Painted(2, 1, red_2x1);
  // Taken before any painting, so the later comparison shows that filling in the pixels does not
  // count as a change.
  const std::uint64_t version = texture->Version();
  EXPECT_EQ(texture->Width(), 2);
  EXPECT_EQ(texture->Height(), 1);
  EXPECT_EQ(paintings, 0) << "painted before anyone looked";
  EXPECT_EQ(texture->Pixels().size(), 8u);
  EXPECT_EQ(texture->Pixels()[0], 255);
  EXPECT_EQ(paintings, 1);
  EXPECT_EQ(texture->Version(), version) << "an upload made before the first read would be redone";

  auto replaced = Texture::Painted(2, 1, red_2x1);
  // Setting pixels before the first read drops the painting function, so the count stays at the 1
  // left by the first texture.
  replaced->SetPixels(1, 1, {0, 0, 255, 255});
  EXPECT_EQ(replaced->Pixels(), (std::vector<std::uint8_t>{0, 0, 255, 255}));
  EXPECT_EQ(paintings, 1);
}

TEST(PaintedTextureTest, ReleasedPixelsArePaintedAgainWhenNextReadWhileGivenPixelsAreKept) {
  int paintings = 0;
  auto painted = Texture::Painted(1, 1, [&paintings] {
    ++paintings;
    return std::vector<std::uint8_t>{10, 20, 30, 255};
  });
  const std::uint64_t version = painted->Version();
  painted->ReleasePixels();
  EXPECT_EQ(paintings, 0) << "releasing never paints";
  ASSERT_EQ(painted->Pixels().size(), 4u);
  painted->ReleasePixels();
  // The read after this paints a second time, which is why the count ends at 2.
  EXPECT_FALSE(painted->HoldsPixels());
  EXPECT_EQ(painted->Pixels(), (std::vector<std::uint8_t>{10, 20, 30, 255}));
  EXPECT_EQ(paintings, 2);
  EXPECT_EQ(painted->Version(), version) << "a repainting is the same picture";

  // Pixels handed over, or a painting replaced by them, exist nowhere else.
  auto given = Texture::FromPixels(1, 1, {1, 2, 3, 4});
  auto replaced = Texture::Painted(1, 1, [] { return std::vector<std::uint8_t>{9, 9, 9, 9}; });
  replaced->SetPixels(1, 1, {5, 6, 7, 8});
  for (const auto& [texture, pixels] : {std::pair{given, std::vector<std::uint8_t>{1, 2, 3, 4}},
                                       std::pair{replaced, std::vector<std::uint8_t>{5, 6, 7, 8}}}) {
    // Releasing does nothing here, since neither texture has a function left that could make its
    // pixels again.
    texture->ReleasePixels();
    EXPECT_TRUE(texture->HoldsPixels());
    EXPECT_EQ(texture->Pixels(), pixels);
  }
}

TEST(PaintedTextureTest, PaintingOfTheWrongSizeIsLoggedAndGivesOneWhitePixel) {
  LogCapture log;
  // A 4x4 picture needs 4 * 4 * 4 = 64 bytes, so 12 cannot fill it.
  auto texture = Texture::Painted(4, 4, [] { return std::vector<std::uint8_t>(12, 0); });
  EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 255, 255, 255}));
  EXPECT_EQ(texture->Width(), 1);
  EXPECT_TRUE(log.Contains("texture of 4x4 given 12 bytes"));
  texture->ReleasePixels();
  EXPECT_EQ(texture->Pixels(), (std::vector<std::uint8_t>{255, 255, 255, 255})) << "a bad painting is not tried again";
}

TEST(RenderTargetTest, ScalingKeepsWholePixelsOfTheMadeSizeAndChangesTheVersionOnlyWithTheSize) {
  struct Case {
    float scale;
    int width, height;
  };
  // Scales between 0 and 1 multiply the made size, with at least one pixel a side: 0.001 would
  // give 0.256 by 0.16 and ends as 1x1. Scales above 1, zero and negative ones give the made size.
  for (const Case& c : {Case{0.5f, 128, 80}, Case{0.75f, 192, 120}, Case{0.001f, 1, 1}, Case{1.0f, 256, 160},
                        Case{2.0f, 256, 160}, Case{0.0f, 256, 160}, Case{-1.0f, 256, 160}}) {
    auto target = Texture::RenderTarget(256, 160);
    const std::uint64_t made = target->Version();
    target->ScaleRenderTarget(c.scale);
    EXPECT_EQ(target->Width(), c.width) << "at " << c.scale;
    EXPECT_EQ(target->Height(), c.height) << "at " << c.scale;
    EXPECT_EQ(target->Version() != made, c.width != 256) << "at " << c.scale;
    // The scale applies to the made size and not to the current one, so even a target shrunk to
    // 1x1 returns to 256.
    target->ScaleRenderTarget(1.0f);
    EXPECT_EQ(target->Width(), 256) << "back from " << c.scale;
  }

  // A plain picture is no render target, so scaling leaves its size and its four bytes alone.
  auto picture = Texture::Solid(1, 2, 3);
  picture->ScaleRenderTarget(0.5f);
  EXPECT_EQ(picture->Width(), 1);
  EXPECT_EQ(picture->Pixels().size(), 4u);
}

}  // namespace
}  // namespace fm
