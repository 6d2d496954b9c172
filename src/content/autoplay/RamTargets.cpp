/*
 * Projects each candidate onto the nearest stretch of the path, keeps those whose offset and
 * distance along it fall within the limits, then thins them out in path order.
 */
#include "content/autoplay/RamTargets.h"

#include <algorithm>

namespace fm {

std::vector<RamTarget> RamTargets::Along(const std::vector<glm::vec2>& path,
                                         const std::vector<glm::vec2>& candidates) const {
  std::vector<RamTarget> near;
  if (path.size() < 2 || count <= 0) return near;
  std::vector<float> start_of(path.size(), 0.0f);
  for (std::size_t i = 1; i < path.size(); ++i) start_of[i] = start_of[i - 1] + glm::distance(path[i - 1], path[i]);
  const float length = start_of.back();
  for (const glm::vec2& c : candidates) {
    float best = 1e30f;
    float along = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) {
      const glm::vec2 ab = path[i] - path[i - 1];
      const float length_sq = glm::dot(ab, ab);
      // Repeated points make a segment of no length, which would divide by zero below.
      if (length_sq < 1e-8f) continue;
      const float t = std::clamp(glm::dot(c - path[i - 1], ab) / length_sq, 0.0f, 1.0f);
      const float d = glm::distance(c, path[i - 1] + ab * t);
      if (d < best) {
        best = d;
        along = start_of[i - 1] + t * std::sqrt(length_sq);
      }
    }
    if (best < min_off || best > max_off) continue;
    // With the defaults, a 300 m path leaves 60 to 150 m, and one under 210 m nothing.
    if (along < first_metres || along > length - last_metres) continue;
    near.push_back({c, along});
  }
  std::sort(near.begin(), near.end(), [](const RamTarget& a, const RamTarget& b) { return a.along < b.along; });
  std::vector<RamTarget> picked;
  for (const RamTarget& t : near) {
    if (static_cast<int>(picked.size()) >= count) break;
    // Measured from the last one picked: at 180 m spacing, 70, 200 and 260 give 70 and 260.
    if (!picked.empty() && t.along - picked.back().along < spacing) continue;
    picked.push_back(t);
  }
  return picked;
}

}  // namespace fm
