#include "platform/vehicle/VehicleCamera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace fm {

void VehicleCamera::SetTarget(GameObject* target) { target_ = Ref<GameObject>(target); }

Camera* VehicleCamera::ViewCamera() const { return Owner().GetComponentInChildren<Camera>(true); }

}  // namespace fm
