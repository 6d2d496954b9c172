/*
 * Turns a mesh into a coloured child object; the lamp variant builds on the plain one and then
 * changes only its glow and shadow.
 */
#include "content/builders/MeshParts.h"

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

MeshRenderer& AddMeshPart(GameObject& parent, std::string name, Mesh mesh, const glm::vec3& position,
                          const glm::vec3& colour, const glm::vec3& euler_degrees) {
  GameObject& part = parent.CreateChild(std::move(name));
  part.GetTransform().SetLocalPosition(position);
  part.GetTransform().SetLocalEulerAngles(euler_degrees);
  auto& renderer = part.AddComponent<MeshRenderer>();
  // The mesh is moved, not copied, into shared ownership, so the caller's argument is used up.
  renderer.mesh = std::make_shared<Mesh>(std::move(mesh));
  renderer.material.color = glm::vec4(colour, 1.0f);
  return renderer;
}

MeshRenderer& AddLampPart(GameObject& parent, std::string name, Mesh mesh, const glm::vec3& position,
                          const glm::vec3& colour) {
  MeshRenderer& lamp = AddMeshPart(parent, std::move(name), std::move(mesh), position, colour);
  // Glows in its own base colour, and casts no shadow of itself.
  lamp.material.emissive = colour;
  lamp.cast_shadows = false;
  return lamp;
}

}  // namespace fm
