/*
 * Copies whether this component is enabled into takes_input of the OrbitCamera on the parent
 * object; without a parent or camera, nothing happens.
 */
#include "platform/camera/OrbitFreeLook.h"

#include "platform/camera/OrbitCamera.h"
#include "platform/core/GameObject.h"

namespace fm {

void OrbitFreeLook::OnEnabled() { Allow(true); }

void OrbitFreeLook::OnDisabled() { Allow(false); }

void OrbitFreeLook::Allow(bool allowed) {
  GameObject* parent = Owner().Parent();
  if (OrbitCamera* orbit = parent != nullptr ? parent->GetComponent<OrbitCamera>() : nullptr) orbit->takes_input = allowed;
}

}  // namespace fm
