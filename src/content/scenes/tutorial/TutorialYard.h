#pragma once

#include <glm/glm.hpp>

namespace fm {

class Engine;

/// The tutorial's practice yard: open grass with a fence round it, a slalom of cones, a ring of
/// round bales to drive a loop round, a ramp up onto a low platform and down again, and a few
/// trees. The tractor starts at `kStart` facing north (+z).
struct TutorialYard {
  static constexpr float kSize = 180.0f;
  static constexpr glm::vec3 kStart{0.0f, 0.0f, -50.0f};
  /// Where the ring of bales stands, and its radius: a loop round it is clear of everything.
  static constexpr glm::vec3 kLoopCentre{35.0f, 0.0f, -20.0f};
  static constexpr float kLoopRadius = 11.0f;
  static constexpr float kRampDegrees = 9.0f;

  static void Build(Engine& engine);
};

}  // namespace fm
