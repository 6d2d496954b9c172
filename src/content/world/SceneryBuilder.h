#pragma once

#include <string>

namespace fm {

class Country;
class GameObject;

/// Trees, fences and farm buildings from the scenery plan, made of procedural primitives and
/// merged into one mesh per zone and material, so a zone costs a handful of draws and streams
/// as a whole.
class SceneryBuilder {
 public:
  /// Adds "Scenery" under `parent` with one child per zone (plus "Outside" for what no zone holds).
  static GameObject& Build(GameObject& parent, const Country& country);
  /// The scenery of one zone under `parent`, named by the zone.
  static GameObject& BuildZone(GameObject& parent, const Country& country, const std::string& zone);
  /// Adds the scenery of `zone` to `holder` (one child per material).
  static void FillZone(GameObject& holder, const Country& country, const std::string& zone);
};

}  // namespace fm
