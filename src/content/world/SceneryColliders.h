#pragma once

#include <string>

#include <glm/glm.hpp>

namespace fm {

class Country;
class GameObject;

/// The solid part of the scenery: static boxes for tree trunks, fence lines, hedges and farm buildings,
/// so a vehicle that drives into them stops and feels the knock; one collider per zone holds
/// them all. Crowns and roofs stay see-through to the physics.
struct SceneryColliders {
  /// Tree trunks are this wide for each unit of a tree's scale.
  static constexpr float kTrunkWidth = 0.5f;
  /// A fence line becomes one box for every this many posts' gap, so long fences on rolling
  /// ground stay close to it without a body per rail.
  static constexpr int kSpansPerBox = 4;
  static constexpr float kFenceThickness = 0.4f;
  /// A hedge block's width and height, and how much longer it is than its piece of the plan.
  static constexpr glm::vec3 kHedgeSize{1.2f, 1.8f, 0.4f};
  /// How deep hedges stand in the ground.
  static constexpr float kHedgeSink = 0.15f;

  /// Adds "Colliders" under `holder`, one static box set with the boxes of `zone` (the zone the
  /// scenery builder fills `holder` with); nothing when the zone holds nothing solid.
  static void Fill(GameObject& holder, const Country& country, const std::string& zone);
};

}  // namespace fm
