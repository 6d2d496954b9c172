/*
 * Puts the mirror camera's picture on this object's image. Each late frame it goes from the active
 * vehicle to its truck, the mirror object of the chosen side and that object's camera, and gives
 * up quietly wherever a link is absent.
 */
#include "content/scenes/playmode/MirrorView.h"

#include "game/drive/TruckPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

void MirrorView::OnLateFrame() {
  Image* image = Owner().GetComponent<Image>();
  VehicleController* vehicle = VehicleSceneManager::ActivePlayerVehicle();
  if (image == nullptr || vehicle == nullptr) return;
  const TruckPlayer* truck = vehicle->Owner().GetComponent<TruckPlayer>();
  GameObject* mirror = truck ? (left ? truck->SideMirrorLeft.Get() : truck->SideMirrorRight.Get()) : nullptr;
  const Camera* camera = mirror ? mirror->GetComponent<Camera>() : nullptr;
  // The last test ends the work once the picture is in place; a new target is picked up on the
  // next late frame.
  if (camera == nullptr || camera->target == nullptr || image->sprite.texture == camera->target) return;
  image->SetTexture(camera->target);
  // A mirror shows the scene the other way round.
  image->sprite.uv_min = {1.0f, 0.0f};
  image->sprite.uv_max = {0.0f, 1.0f};
  image->color = glm::vec4(1.0f);
}

}  // namespace fm
