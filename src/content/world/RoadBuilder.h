#pragma once

namespace fm {

class Country;
class GameObject;
class Mesh;
struct RoadLine;

/// The road surfaces: a dirt ribbon a hand's breadth above the ground along every road and spur,
/// so the way reads crisply up close where the colour map blurs.
class RoadBuilder {
 public:
  /// Height of the ribbon above the ground.
  static constexpr float kLift = 0.08f;

  /// Adds "Roads" under `parent` with one child per road line, named by its id.
  static GameObject& Build(GameObject& parent, const Country& country);
  static Mesh RibbonMesh(const Country& country, const RoadLine& line);
};

}  // namespace fm
