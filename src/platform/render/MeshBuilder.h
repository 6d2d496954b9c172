#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace fm {

/// Joins several meshes into one model, each part placed by its own transform, so a vehicle or
/// a building made of primitives draws as one mesh.
class MeshBuilder {
 public:
  /// A part's transform from position, Euler angles in degrees (as Transform applies them) and scale.
  static glm::mat4 Pose(const glm::vec3& position, const glm::vec3& euler_degrees = glm::vec3(0.0f),
                        const glm::vec3& scale = glm::vec3(1.0f));

  /// Appends `part` moved by `transform`; a mirroring transform keeps the faces facing outward.
  MeshBuilder& Add(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f));
  Mesh Build() const;
  std::shared_ptr<Mesh> BuildShared() const;

 private:
  Mesh mesh_;
};

}  // namespace fm
