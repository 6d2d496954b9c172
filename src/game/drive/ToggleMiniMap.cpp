#include "game/drive/ToggleMiniMap.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

void ToggleMiniMap::OnCreated() {
  if (auto* renderer = Owner().GetComponent<MeshRenderer>()) renderer->material = MiniMapBase;
}

void ToggleMiniMap::OnTriggerEnter(GameObject& other) {
  if (auto* renderer = Owner().GetComponent<MeshRenderer>()) renderer->material = MinimapDestination;
  GetEngine().Destroy(other);
  // At once, so a second collider in the same step finds the marker already changed.
  GetEngine().DestroyImmediate(*this);
}

}  // namespace fm
