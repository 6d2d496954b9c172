#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/render/Mesh.h"

namespace fm {

class GameObject;
class MeshRenderer;

/// A child object that shows `mesh` in one colour, placed in its parent's space.
MeshRenderer& AddMeshPart(GameObject& parent, std::string name, Mesh mesh, const glm::vec3& position,
                          const glm::vec3& colour, const glm::vec3& euler_degrees = glm::vec3(0.0f));

/// As AddMeshPart, glowing by itself (lamps, markers).
MeshRenderer& AddLampPart(GameObject& parent, std::string name, Mesh mesh, const glm::vec3& position,
                          const glm::vec3& colour);

}  // namespace fm
