#include "content/scenes/playmode/ArrowIcon.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace fm {

namespace {

// Coverage of a pixel centre at distance `inside` (positive inward) from the shape's edge:
// one pixel of blend keeps the outline smooth when the icon is scaled.
float Coverage(float inside) { return std::clamp(inside + 0.5f, 0.0f, 1.0f); }

// A right-pointing arrow in a unit square: the head's tip at x 0.9, its base at x 0.45,
// the shaft from x 0.1 with half the head's height.
float RightArrowCoverage(float x, float y, float pixels) {
  const float dy = std::abs(y - 0.5f);
  // The head: inside while the slanted edges are above the distance from the middle line.
  const float head_half = 0.38f * (0.9f - x) / 0.45f;
  const float head = std::min((head_half - dy) * 0.76f, x - 0.45f) * pixels;
  const float shaft = std::min({0.13f - dy, x - 0.1f, 0.47f - x}) * pixels;
  return std::max(Coverage(head), Coverage(shaft));
}

std::vector<std::uint8_t> Paint(bool left) {
  constexpr int n = ArrowIcon::kSize;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n * n * 4), 255);
  for (int row = 0; row < n; ++row) {
    for (int column = 0; column < n; ++column) {
      float x = (static_cast<float>(column) + 0.5f) / n;
      if (left) x = 1.0f - x;
      const float y = (static_cast<float>(row) + 0.5f) / n;
      const float alpha = RightArrowCoverage(x, y, static_cast<float>(n));
      rgba[static_cast<std::size_t>((row * n + column) * 4 + 3)] = static_cast<std::uint8_t>(alpha * 255.0f + 0.5f);
    }
  }
  return rgba;
}

}  // namespace

std::shared_ptr<Texture> ArrowIcon::Pointing(bool left) { return Texture::FromPixels(kSize, kSize, Paint(left)); }

}  // namespace fm
