/*
 * Samples the alpha of the generated arrow textures at a few relative points to check their shape,
 * direction and mirroring.
 */
#include <gtest/gtest.h>

#include "content/scenes/playmode/ArrowIcon.h"
#include "platform/render/Texture.h"

namespace fm {
namespace {

// x and y are fractions of the size, from 0 up to but not including 1, since 1 would index past
// the last column or row. Each pixel takes four bytes and alpha is the fourth, hence the + 3.
int AlphaAt(const Texture& texture, float x, float y) {
  const int column = static_cast<int>(x * static_cast<float>(texture.Width()));
  const int row = static_cast<int>(y * static_cast<float>(texture.Height()));
  return texture.Pixels()[static_cast<std::size_t>((row * texture.Width() + column) * 4 + 3)];
}

TEST(ArrowIcon, EachArrowPointsItsWayAndTheLeftOneMirrorsTheRight) {
  const auto right = ArrowIcon::Pointing(false);
  const auto left = ArrowIcon::Pointing(true);
  ASSERT_EQ(right->Width(), ArrowIcon::kSize);
  struct Case {
    float x, y;
    bool solid;
    const char* where;
  };
  // In the right arrow's frame; the left arrow is probed at the mirrored places.
  for (const Case& c : {Case{0.85f, 0.5f, true, "near the tip"}, Case{0.5f, 0.2f, true, "the head's wide base"},
                        Case{0.2f, 0.5f, true, "the shaft"}, Case{0.2f, 0.25f, false, "beside the shaft"},
                        Case{0.97f, 0.5f, false, "past the tip"}, Case{0.8f, 0.15f, false, "outside the slant"},
                        Case{0.03f, 0.03f, false, "a corner"}}) {
    EXPECT_EQ(AlphaAt(*right, c.x, c.y) > 200, c.solid) << c.where;
    // An alpha from 50 to 200 fails one of the two checks either way, so a probe must not sit on a
    // soft edge.
    EXPECT_EQ(AlphaAt(*right, c.x, c.y) < 50, !c.solid) << c.where;
    EXPECT_EQ(AlphaAt(*left, 1.0f - c.x, c.y), AlphaAt(*right, c.x, c.y)) << c.where;
  }
}

}  // namespace
}  // namespace fm
