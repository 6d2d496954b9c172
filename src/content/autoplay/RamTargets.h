#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// A solid thing beside a path that a careless driver swerves into.
struct RamTarget {
  glm::vec2 position{0.0f};
  /// Metres along the path to where it passes the target.
  float along = 0.0f;
};

/// Picks, from `candidates` (tree trunks, say), the ones standing beside `path`: between
/// `min_off` and `max_off` metres to one side of it, not within `first_metres` of its start
/// nor `last_metres` of its end, at least `spacing` metres apart along it, at most `count` of
/// them, in the order the path passes them.
struct RamTargets {
  float min_off = 7.0f;
  float max_off = 26.0f;
  float first_metres = 60.0f;
  float last_metres = 150.0f;
  float spacing = 180.0f;
  int count = 2;

  std::vector<RamTarget> Along(const std::vector<glm::vec2>& path, const std::vector<glm::vec2>& candidates) const;
};

}  // namespace fm
