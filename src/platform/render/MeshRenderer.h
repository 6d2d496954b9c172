#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace fm {

/// Draws a mesh at its object's pose while enabled on an active object.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Mesh> mesh, Material material = {})
      : mesh(std::move(mesh)), material(std::move(material)) {}

  /// Shared between renderers of the same shape; null draws nothing.
  std::shared_ptr<Mesh> mesh;
  Material material;
  bool cast_shadows = true;
  /// Drawn after the view's other meshes (nearest first among such): a sky layer round the eye
  /// then shades only what the scenery leaves open.
  bool behind_scenery = false;

  /// The mesh's bounds in world space (empty without a mesh).
  Bounds WorldBounds() const;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
};

}  // namespace fm
