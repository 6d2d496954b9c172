#include "content/world/TerrainFan.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace fm {

namespace {

float Cross(const glm::vec2& a, const glm::vec2& b) { return a.x * b.y - a.y * b.x; }

glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }

// The height of the fan from `hub` over `outline` (a closed loop) at `point`, which lies in it.
float FanHeight(const glm::vec3& hub, const std::vector<glm::vec3>& outline, const glm::vec2& point) {
  const glm::vec2 h = Flat(hub);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec3& a = outline[i];
    const glm::vec3& b = outline[(i + 1) % outline.size()];
    const float area = Cross(Flat(a) - h, Flat(b) - h);
    const float wa = Cross(point - h, Flat(b) - h) / area;
    const float wb = Cross(Flat(a) - h, point - h) / area;
    constexpr float kEdge = -1e-4f;
    if (wa >= kEdge && wb >= kEdge && wa + wb <= 1.0f - kEdge) return hub.y + wa * (a.y - hub.y) + wb * (b.y - hub.y);
  }
  return hub.y;
}

}  // namespace

TerrainFan TerrainFan::Build(const Mesh& mesh, int width, int column, int row, int columns, int rows) {
  TerrainFan best;
  if (columns < 2 || rows < 2) return best;
  const auto at = [&](int c, int r) { return static_cast<std::uint32_t>(r * width + c); };
  const auto position = [&](int c, int r) { return mesh.positions[at(c, r)]; };
  // The outline once round, corner to corner.
  std::vector<std::uint32_t> loop;
  for (int c = column; c < column + columns; ++c) loop.push_back(at(c, row));
  for (int r = row; r < row + rows; ++r) loop.push_back(at(column + columns, r));
  for (int c = column + columns; c > column; --c) loop.push_back(at(c, row + rows));
  for (int r = row + rows; r > row; --r) loop.push_back(at(column, r));
  std::vector<glm::vec3> outline;
  for (std::uint32_t i : loop) outline.push_back(mesh.positions[i]);
  // The fine surface where it may stray most from a fan: its inner vertices and cell middles
  // (on each cell's diagonal, so halfway between the diagonal's ends).
  std::vector<glm::vec3> samples;
  for (int r = row; r < row + rows; ++r) {
    for (int c = column; c < column + columns; ++c) {
      if (c > column && r > row) samples.push_back(position(c, r));
      samples.push_back((position(c + 1, r) + position(c, r + 1)) * 0.5f);
    }
  }

  best.error = std::numeric_limits<float>::infinity();
  for (int hr = row + 1; hr < row + rows; ++hr) {
    for (int hc = column + 1; hc < column + columns; ++hc) {
      const glm::vec3 hub = position(hc, hr);
      float error = 0.0f;
      for (const glm::vec3& s : samples) {
        error = std::max(error, std::abs(FanHeight(hub, outline, Flat(s)) - s.y));
        if (error >= best.error) break;
      }
      if (error >= best.error) continue;
      best.error = error;
      best.indices.clear();
      for (std::size_t i = 0; i < loop.size(); ++i) {
        std::uint32_t a = loop[i];
        std::uint32_t b = loop[(i + 1) % loop.size()];
        // Front faces up, as the fine cells wind.
        if (glm::cross(mesh.positions[a] - hub, mesh.positions[b] - hub).y < 0.0f) std::swap(a, b);
        best.indices.insert(best.indices.end(), {at(hc, hr), a, b});
      }
    }
  }
  return best;
}

}  // namespace fm
