/*
 * Looks up a point's scenery zone by name, with kOutsideZones where there is none.
 */
#include "content/world/ZoneScenery.h"

#include "content/world/EnvironmentTemplates.h"

namespace fm {

std::string SceneryZoneOf(const Country& country, glm::vec2 point) {
  const SceneryZone* zone = country.Layout().ZoneAt(point);
  return zone ? zone->name : kOutsideZones;
}

}  // namespace fm
