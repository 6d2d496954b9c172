/*
 * Builds one mesh from shifted copies of the unit box, with a cluster for each copy's index range.
 */
#include "support/ClusteredBoxes.h"

#include "platform/render/MeshPrimitives.h"

namespace fm {

Mesh ClusteredBoxes(const std::vector<float>& xs) {
  Mesh mesh;
  const Mesh box = MeshPrimitives::Box();
  for (const float x : xs) {
    // Box indices count from zero, so they are raised by the vertices already present; `first` is
    // where this box's indices start in the shared list.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    const auto first = static_cast<std::uint32_t>(mesh.indices.size());
    for (const glm::vec3& p : box.positions) mesh.positions.push_back(p + glm::vec3(x, 0.0f, 0.0f));
    mesh.normals.insert(mesh.normals.end(), box.normals.begin(), box.normals.end());
    mesh.uvs.insert(mesh.uvs.end(), box.uvs.begin(), box.uvs.end());
    for (const std::uint32_t i : box.indices) mesh.indices.push_back(base + i);
    mesh.clusters.emplace_back().range = {first, static_cast<std::uint32_t>(box.indices.size())};
  }
  mesh.MarkChanged();
  return mesh;
}

}  // namespace fm
