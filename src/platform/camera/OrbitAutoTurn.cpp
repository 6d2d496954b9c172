#include "platform/camera/OrbitAutoTurn.h"

#include "platform/camera/OrbitCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {

void OrbitAutoTurn::OnFrame() {
  GameObject* parent = Owner().Parent();
  OrbitCamera* orbit = parent != nullptr ? parent->GetComponent<OrbitCamera>() : nullptr;
  if (orbit == nullptr || !orbit->IsActiveAndEnabled()) return;
  OrbitView view = orbit->Wanted();
  // Real time, as the camera itself: the turntable goes on while the game is paused.
  view.yaw += degrees_per_second * GetEngine().GetTime().UnscaledDeltaTime();
  if (view.yaw > 180.0f) view.yaw -= 360.0f;
  orbit->SetView(view, false);
}

}  // namespace fm
