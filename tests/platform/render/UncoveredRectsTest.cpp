/*
 * Checks the splitting of a surface into rectangles that leave out a set of covers. Covers and
 * results are both painted into per-pixel counts, and each pixel must be painted once outside the
 * covers and not at all under them. Rectangles are x, y, width and height.
 */
#include "platform/render/UncoveredRects.h"

#include <gtest/gtest.h>

#include <vector>

namespace fm {
namespace {

/// How many rectangles paint each pixel of a surface.
std::vector<int> Painted(glm::ivec2 size, const std::vector<glm::ivec4>& rects) {
  std::vector<int> count(static_cast<std::size_t>(size.x * size.y), 0);
  for (const glm::ivec4& r : rects) {
    for (int y = r.y; y < r.y + r.w; ++y) {
      for (int x = r.x; x < r.x + r.z; ++x) {
        // Covers may reach past the surface, so pixels outside it are skipped and never index the
        // array.
        if (x >= 0 && y >= 0 && x < size.x && y < size.y) ++count[static_cast<std::size_t>(y * size.x + x)];
      }
    }
  }
  return count;
}

TEST(UncoveredRectsTest, EveryPixelOutsideTheCoversOnceAndNoneUnderThem) {
  struct Case {
    const char* what;
    std::vector<glm::ivec4> cover;
    std::size_t most_rects;
  };
  // The last number limits how finely the surface may be cut. The row of four buttons leaves five
  // gaps beside them plus the strips above and below, hence 7.
  const std::vector<Case> cases = {
      {"no cover: the whole surface", {}, 1},
      {"one in the middle", {{10, 8, 12, 6}}, 4},
      {"two overlapping", {{4, 4, 10, 10}, {8, 8, 10, 10}}, 8},
      {"one in another", {{2, 2, 20, 20}, {5, 5, 3, 3}}, 4},
      {"touching side by side: one hole", {{4, 4, 6, 6}, {10, 4, 6, 6}}, 4},
      {"past the edges", {{-5, -5, 10, 40}, {30, 20, 40, 40}}, 3},
      {"the whole surface", {{0, 0, 40, 30}}, 0},
      {"empty and negative sizes change nothing", {{5, 5, 0, 10}, {5, 5, -3, 4}}, 1},
      {"a row of buttons", {{2, 20, 5, 4}, {9, 20, 5, 4}, {16, 20, 5, 4}, {23, 20, 5, 4}}, 7},
  };
  const glm::ivec2 size{40, 30};
  for (const Case& c : cases) {
    const std::vector<glm::ivec4> rects = UncoveredRects(size, c.cover);
    const std::vector<int> painted = Painted(size, rects);
    const std::vector<int> covered = Painted(size, c.cover);
    int wrong = 0;
    for (std::size_t i = 0; i < painted.size(); ++i) {
      // Overlapping covers count a pixel twice, so a cover is tested as more than 0, while the
      // result must match exactly.
      if (painted[i] != (covered[i] > 0 ? 0 : 1)) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << c.what;
    EXPECT_LE(rects.size(), c.most_rects) << c.what;
    for (const glm::ivec4& r : rects) EXPECT_TRUE(r.z > 0 && r.w > 0) << c.what;
  }
}

}  // namespace
}  // namespace fm
