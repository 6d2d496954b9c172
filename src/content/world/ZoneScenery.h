#pragma once

#include <string>

#include "content/world/Country.h"

namespace fm {

/// The name of the scenery zone a point lies in, or "Outside".
std::string SceneryZoneOf(const Country& country, glm::vec2 point);

/// Hands `sink` the scenery of one zone, as drawn and as made solid alike: each tree
/// (Tree(tree)), the two long fence sides of each fenced field (Fence(from, to)), each
/// building (Building(building)) and each piece of roadside hedge (Hedge(hedge)).
template <class Sink>
void VisitZoneScenery(const Country& country, const std::string& zone, Sink& sink) {
  const SceneryPlan& plan = country.Scenery();
  for (const SceneryPlan::Tree& tree : plan.trees) {
    if (SceneryZoneOf(country, tree.position) == zone) sink.Tree(tree);
  }
  for (const SceneryPlan::Field& field : plan.fields) {
    if (!field.fenced || SceneryZoneOf(country, field.centre) != zone) continue;
    const glm::vec2 along = HeadingDirection(field.heading) * field.half.x;
    const glm::vec2 across = glm::vec2(along.y, -along.x) * (field.half.y / field.half.x);
    // The two long sides only: enough to read as a paddock, half the triangles.
    sink.Fence(field.centre - along + across, field.centre + along + across);
    sink.Fence(field.centre - along - across, field.centre + along - across);
  }
  for (const SceneryPlan::Building& building : plan.buildings) {
    if (SceneryZoneOf(country, building.position) == zone) sink.Building(building);
  }
  for (const SceneryPlan::Hedge& hedge : plan.hedges) {
    if (SceneryZoneOf(country, (hedge.from + hedge.to) * 0.5f) == zone) sink.Hedge(hedge);
  }
}

}  // namespace fm
