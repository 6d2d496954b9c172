/*
 * Bakes each part's transform into its vertices and appends them to one growing mesh. Build hands
 * out a copy, so the builder can go on taking parts afterwards. Clusters of a part are not carried
 * over.
 */
#include "platform/render/MeshBuilder.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"

namespace fm {

glm::mat4 MeshBuilder::Pose(const glm::vec3& position, const glm::vec3& euler_degrees, const glm::vec3& scale) {
  const glm::vec3 r = glm::radians(euler_degrees);
  // Quaternion products apply from right to left: the turn about z comes first, then x, then y.
  // Scale acts before them and the translation last.
  const glm::quat rotation = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                             glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation), scale);
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform) {
  // The loops below index the part's arrays unchecked, so an inconsistent part is skipped whole.
  if (!part.IsValid()) {
    Log::Error("mesh part with ", part.VertexCount(), " vertices and ", part.indices.size(),
               " indices is inconsistent; left out of the model");
    return *this;
  }
  // Taken before the vertices are added: a part joining 24 existing vertices has its index 0
  // become 24.
  const auto first = static_cast<std::uint32_t>(mesh_.positions.size());
  // The inverse transpose keeps normals at right angles to their surface under uneven scale:
  // doubling x turns (1, 1, 0) into (0.5, 1, 0), normalised below.
  const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
  for (std::size_t i = 0; i < part.positions.size(); ++i) {
    mesh_.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
    const glm::vec3 normal = normal_matrix * part.normals[i];
    const float length = glm::length(normal);
    // A length of zero or NaN fails the test, and the part's own normal stands in.
    mesh_.normals.push_back(length > 0.0f ? normal / length : part.normals[i]);
    mesh_.uvs.push_back(part.uvs[i]);
  }
  for (std::size_t i = 0; i < part.indices.size(); i += 3) {
    const std::uint32_t a = first + part.indices[i];
    const std::uint32_t b = first + part.indices[i + 1];
    const std::uint32_t c = first + part.indices[i + 2];
    if (mirrored) {
      // Mirroring reverses the winding, and swapping two corners turns it back.
      mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
    } else {
      mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
  }
  return *this;
}

Mesh MeshBuilder::Build() const {
  Mesh built = mesh_;
  built.MarkChanged();
  return built;
}

std::shared_ptr<Mesh> MeshBuilder::BuildShared() const { return std::make_shared<Mesh>(Build()); }

}  // namespace fm
