#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Random.h"
#include "platform/tween/ShakeSettings.h"

namespace fm {

/// Fills `points` with the offsets a shake passes through: zero first and last, one point per
/// change of direction in between. Reuses the vector's storage.
void MakeShakePath(const ShakeSettings& settings, Random& random, std::vector<glm::vec3>& points);

/// The offset at `t` in [0, 1] along `points` (at least two), each leg taking the same time.
glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& points, float t);

}  // namespace fm
