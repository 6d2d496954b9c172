#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace fm {

class LampLight;
struct MeshLighting;

/// Puts the lamps nearest to `eye` (at most LampLight::kMaxDrawn) into the view's lighting.
void PickLamps(const std::vector<LampLight*>& lamps, const glm::vec3& eye, MeshLighting& lighting);

}  // namespace fm
