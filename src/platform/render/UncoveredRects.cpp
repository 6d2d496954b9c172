#include "platform/render/UncoveredRects.h"

#include <algorithm>

namespace fm {

namespace {

using Span = glm::ivec2;  // [x, end)

/// The spans of [0, width) that no cover crossing the whole band [low, high) hides.
std::vector<Span> OpenSpans(int width, int low, int high, std::span<const glm::ivec4> cover) {
  std::vector<Span> hidden;
  for (const glm::ivec4& c : cover) {
    if (c.y <= low && c.y + c.w >= high) hidden.emplace_back(std::max(c.x, 0), std::min(c.x + c.z, width));
  }
  std::sort(hidden.begin(), hidden.end(), [](Span a, Span b) { return a.x < b.x; });
  std::vector<Span> open;
  int x = 0;
  for (const Span& h : hidden) {
    if (h.x > x) open.emplace_back(x, h.x);
    x = std::max(x, h.y);
  }
  if (x < width) open.emplace_back(x, width);
  return open;
}

}  // namespace

std::vector<glm::ivec4> UncoveredRects(glm::ivec2 size, std::span<const glm::ivec4> cover) {
  std::vector<glm::ivec4> rects;
  if (size.x <= 0 || size.y <= 0) return rects;
  // Every edge a cover has splits the surface into bands no cover starts or ends inside.
  std::vector<int> edges{0, size.y};
  for (const glm::ivec4& c : cover) {
    if (c.z <= 0 || c.w <= 0) continue;
    edges.push_back(std::clamp(c.y, 0, size.y));
    edges.push_back(std::clamp(c.y + c.w, 0, size.y));
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

  std::vector<Span> above;  // the previous band's spans, whose rectangles may grow into this band
  std::size_t above_first = 0;
  for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
    const int low = edges[band];
    const int high = edges[band + 1];
    std::vector<Span> open = OpenSpans(size.x, low, high, cover);
    if (open == above) {
      for (std::size_t i = above_first; i < rects.size(); ++i) rects[i].w += high - low;
      continue;
    }
    above_first = rects.size();
    for (const Span& s : open) rects.emplace_back(s.x, low, s.y - s.x, high - low);
    above = std::move(open);
  }
  return rects;
}

}  // namespace fm
