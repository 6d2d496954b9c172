/*
 * Fits grid meshes to the terrain and stands objects on it. Make reads the owner's world position
 * and rotation once, so the owner has to be placed and turned before the call; moving it later
 * would carry the finished mesh off the ground it was fitted to. Vertices are worked out in world
 * space, where heights can be looked up, then turned back into the owner's space.
 */
#include "content/world/GroundDecal.h"

#include <algorithm>
#include <cmath>

#include "content/world/Country.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"

namespace fm {

Mesh GroundDecal::Make(const Country& country, const GameObject& owner, glm::vec2 size, float lift, float cell,
                       glm::vec2 offset) {
  const Transform& pose = owner.GetTransform();
  const glm::vec3 origin = pose.WorldPosition();
  const glm::quat rotation = pose.WorldRotation();
  const glm::quat inverse = glm::inverse(rotation);
  // Rounding up keeps a cell no longer than asked, with at least one: a 0.25 by 9 strip in 1.5
  // cells gets 1 by 6 cells, so 2 by 7 vertices.
  const int across = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
  const int along = std::max(1, static_cast<int>(std::ceil(size.y / cell)));
  Mesh mesh;
  for (int j = 0; j <= along; ++j) {
    for (int i = 0; i <= across; ++i) {
      const glm::vec2 uv{static_cast<float>(i) / static_cast<float>(across), static_cast<float>(j) / static_cast<float>(along)};
      const glm::vec3 local{offset.x + (uv.x - 0.5f) * size.x, 0.0f, offset.y + (uv.y - 0.5f) * size.y};
      const glm::vec3 world = origin + rotation * local;
      // The rotated y is dropped: only x and z pick the spot, and the terrain supplies the height.
      const glm::vec3 ground{world.x, country.HeightAt(world.x, world.z) + lift, world.z};
      mesh.positions.push_back(inverse * (ground - origin));
      mesh.normals.push_back(inverse * country.Grid().NormalAt({world.x, world.z}));
      mesh.uvs.push_back(uv);
    }
  }
  const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (across + 1) + i); };
  for (int j = 0; j < along; ++j) {
    for (int i = 0; i < across; ++i) {
      // Corners step +x (across) and +z (along): (i,j), (i,j+1), (i+1,j) winds up-facing.
      mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j)});
      mesh.indices.insert(mesh.indices.end(), {at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  }
  mesh.MarkChanged();
  return mesh;
}

void GroundDecal::PlaceOnGround(GameObject& object, const Country& country, glm::vec2 position, float heading) {
  object.GetTransform().SetLocalPosition(country.GroundPoint(position));
  object.GetTransform().SetLocalEulerAngles({0.0f, heading, 0.0f});
}

}  // namespace fm
