/*
 * Lists the component in the shared RenderScene while it is enabled, and moves its mesh's bounds
 * to the object's current pose on request.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderScene.h"

namespace fm {

Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return Bounds{};
  return mesh->GetBounds().Transformed(GetTransform().WorldMatrix());
}

void MeshRenderer::OnEnabled() { RenderScene::Get().Add(*this); }

void MeshRenderer::OnDisabled() { RenderScene::Get().Remove(*this); }

}  // namespace fm
