/*
 * Works out the whole country once from its layout and lays road routes onto the ground.
 */
#include "content/world/Country.h"

namespace fm {

// Members are initialised in the order the class declares them, and each one here reads earlier
// ones, so that order must stay.
Country::Country(CountryLayout layout)
    : layout_(std::move(layout)),
      roads_(layout_),
      heights_(layout_, roads_),
      grid_(layout_.terrain, heights_),
      scenery_(SceneryPlan::Make(layout_, roads_)) {}

std::shared_ptr<const Country> Country::Build(CountryLayout layout) {
  return std::make_shared<const Country>(std::move(layout));
}

std::vector<glm::vec3> Country::Route(const std::string& from, const std::string& to) const {
  std::vector<glm::vec3> route;
  for (const glm::vec2& point : roads_.Route(from, to)) route.push_back(GroundPoint(point));
  return route;
}

}  // namespace fm
