#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/world/CountryLayout.h"
#include "content/world/RoadNetwork.h"
#include "content/world/SceneryPlan.h"
#include "content/world/TerrainHeights.h"

namespace fm {

/// The country worked out from its layout: roads as lines, the ground's shape and grid, and the
/// scenery plan. What later code asks of the world goes through here.
class Country {
 public:
  explicit Country(CountryLayout layout);
  Country(const Country&) = delete;
  Country& operator=(const Country&) = delete;

  static std::shared_ptr<const Country> Build(CountryLayout layout);

  const CountryLayout& Layout() const { return layout_; }
  const RoadNetwork& Roads() const { return roads_; }
  const TerrainHeights& Heights() const { return heights_; }
  const TerrainGrid& Grid() const { return grid_; }
  const SceneryPlan& Scenery() const { return scenery_; }

  /// Height of the ground as the physics and the meshes have it.
  float HeightAt(float x, float z) const { return grid_.HeightAt({x, z}); }
  /// (x, ground height, z).
  glm::vec3 GroundPoint(glm::vec2 point) const { return {point.x, grid_.HeightAt(point), point.y}; }
  /// The road from one location's centre to another's, on the ground; empty when there is none.
  std::vector<glm::vec3> Route(const std::string& from, const std::string& to) const;
  /// The nearest point of any road (spurs to yards and parking bays included).
  RoadPoint NearestRoadPoint(glm::vec2 point) const { return roads_.Nearest(point); }
  /// Null when there is no location of that name.
  const CountryLocation* FindLocation(const std::string& name) const { return layout_.FindLocation(name); }

 private:
  CountryLayout layout_;
  RoadNetwork roads_;
  TerrainHeights heights_;
  TerrainGrid grid_;
  SceneryPlan scenery_;
};

}  // namespace fm
