#pragma once

#include <memory>
#include <string>

namespace fm {

class CountrySource;
class Engine;

/// Registers "MiniMap/<start>/To<destination>" for every ordered pair of locations: a root
/// "RouteMap" whose first child "Markers" (hidden; the drive shows it once the trailer is
/// coupled) holds the route markers along the road, "Marker1".."MarkerN" from start to
/// destination. Markers lie under the road, on layer 12, where only the mini map's marker pass
/// draws them and only a tractor's marker token reaches them.
class RouteMapTemplates {
 public:
  /// Metres between markers along the road, and how far under the road they lie.
  static constexpr float kSpacing = 18.0f;
  static constexpr float kDepth = 3.5f;

  static void Register(Engine& engine, std::shared_ptr<const CountrySource> source);
  static std::string PathFor(const std::string& start, const std::string& destination);
};

}  // namespace fm
