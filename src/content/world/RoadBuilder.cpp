/*
 * Lays a flat strip of triangles along each line of the road network and hangs them under one
 * "Roads" object. RibbonMesh puts a left and a right vertex at every sample of the line and drapes
 * both over the terrain, so the strip follows slopes across the road as well as along it.
 */
#include "content/world/RoadBuilder.h"

#include <memory>

#include "content/world/Country.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

Mesh RoadBuilder::RibbonMesh(const Country& country, const RoadLine& line) {
  Mesh mesh;
  const float half = country.Layout().terrain.road_width * 0.5f;
  const std::size_t count = line.points.size();
  // A line with fewer than two points has no direction, so its mesh stays empty.
  if (count < 2) return mesh;
  for (std::size_t i = 0; i < count; ++i) {
    // The direction runs from the previous sample to the next, which joins neighbouring quads
    // smoothly in bends; at the ends the point itself stands in for the missing neighbour.
    const glm::vec2 ahead = line.points[std::min(i + 1, count - 1)];
    const glm::vec2 behind = line.points[i > 0 ? i - 1 : 0];
    const glm::vec2 direction = glm::normalize(ahead - behind);
    const glm::vec2 right{direction.y, -direction.x};
    for (float side : {-1.0f, 1.0f}) {
      const glm::vec2 p = line.points[i] + right * (half * side);
      mesh.positions.emplace_back(p.x, country.HeightAt(p.x, p.y) + kLift, p.y);
      mesh.normals.push_back(country.Grid().NormalAt(p));
      // The texture repeats every 8 units of road: a sample 16 along has v = 2.
      mesh.uvs.emplace_back(side < 0.0f ? 0.0f : 1.0f, line.distances[i] / 8.0f);
    }
  }
  for (std::uint32_t i = 0; i + 1 < count; ++i) {
    const std::uint32_t left = 2 * i;
    const std::uint32_t right = left + 1;
    // Facing up: (left, next left, right) winds counter-clockwise seen from above.
    mesh.indices.insert(mesh.indices.end(), {left, left + 2, right, right, left + 2, right + 2});
  }
  mesh.MarkChanged();
  return mesh;
}

GameObject& RoadBuilder::Build(GameObject& parent, const Country& country) {
  GameObject& roads = parent.CreateChild("Roads");
  Material dirt;
  dirt.color = {0.56f, 0.44f, 0.30f, 1.0f};
  for (const RoadLine& line : country.Roads().Lines()) {
    GameObject& road = roads.CreateChild(line.id);
    auto& renderer = road.AddComponent<MeshRenderer>(std::make_shared<Mesh>(RibbonMesh(country, line)), dirt);
    renderer.cast_shadows = false;
    renderer.mesh->release_after_upload = true;
  }
  return roads;
}

}  // namespace fm
