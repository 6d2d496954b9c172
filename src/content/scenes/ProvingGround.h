#pragma once

#include <glm/glm.hpp>

namespace fm {

class Engine;

/// The test field: flat yard, a 10-degree ramp up to a plateau, a patch of bumps and a low wall.
struct ProvingGround {
  static constexpr float kSize = 160.0f;
  static constexpr float kCell = 2.0f;
  static constexpr float kRampStart = 20.0f;
  static constexpr float kRampEnd = 55.0f;
  static constexpr float kRampDegrees = 10.0f;

  /// Ground height at (x, z), metres.
  static float Height(float x, float z);
  /// A point on the ramp, halfway up, and the way uphill.
  static glm::vec3 RampMiddle();

  /// Terrain mesh and collider, the wall and the markings.
  static void Build(Engine& engine);
};

}  // namespace fm
