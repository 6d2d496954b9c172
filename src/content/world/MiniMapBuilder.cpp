#include "content/world/MiniMapBuilder.h"

#include "content/builders/UiBuilder.h"
#include "content/world/WorldLayers.h"
#include "game/drive/MiniMapFollower.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

namespace fm {

namespace {

constexpr glm::vec4 kGroundless{0.30f, 0.42f, 0.26f, 1.0f};

GameObject& Placement(GameObject& follower, const char* name, glm::vec3 at, float pitch) {
  GameObject& placement = follower.CreateChild(name);
  placement.GetTransform().SetLocalPosition(at);
  placement.GetTransform().SetLocalEulerAngles({pitch, 0.0f, 0.0f});
  return placement;
}

std::uint32_t Bit(int layer) { return 1u << static_cast<unsigned>(layer); }

}  // namespace

MiniMapFollower& MiniMapBuilder::BuildFollower(Engine& engine, std::shared_ptr<Texture> target) {
  WorldLayers::Define();
  GameObject& root = engine.CreateObject("MiniMapFollower");
  auto& follower = root.AddComponent<MiniMapFollower>();
  // Straight down over the vehicle; low and tilted, looking ahead; high over a wide area.
  follower.MiniMapTop = Placement(root, "MiniMapTop", {0.0f, 0.0f, 0.0f}, 90.0f);
  follower.MiniMapNear = Placement(root, "MiniMapNear", {0.0f, -4.0f, -16.0f}, 62.0f);
  follower.MiniMapFar = Placement(root, "MiniMapFar", {0.0f, 45.0f, 0.0f}, 90.0f);

  GameObject& eye = root.CreateChild("MiniMapCamera");
  auto& camera = eye.AddComponent<Camera>();
  camera.target = target;
  camera.field_of_view = 55.0f;
  camera.near_clip = 1.0f;
  camera.far_clip = 300.0f;
  camera.clear_color = kGroundless;
  camera.depth = -10;
  camera.draws_particles = false;  // no rain or smoke on a map
  camera.draws_in_strips = true;   // the map moves slowly: no seam shows, and no frame pays for all of it
  camera.draws_behind_scenery = false;  // looking down, it never sees the sky
  camera.culling_mask = ~(Bit(WorldLayers::kVehicles) | Bit(kLargeMapPinsLayer) | Bit(WorldLayers::kMarkerReach) |
                          Bit(WorldLayers::kZones) | Bit(WorldLayers::kZoneReach));
  // The markers lie under the road; drawn after the ground with the depth cleared, they show on top.
  GameObject& marker_eye = eye.CreateChild("MiniMapMarkerCamera");
  auto& markers = marker_eye.AddComponent<Camera>();
  markers.target = target;
  markers.field_of_view = camera.field_of_view;
  markers.near_clip = camera.near_clip;
  markers.far_clip = camera.far_clip;
  markers.depth = camera.depth + 1;
  markers.clear = Camera::Clear::DepthOnly;
  markers.culling_mask = Bit(WorldLayers::kVehicles);
  markers.draws_particles = false;
  markers.draws_in_strips = true;
  markers.draws_behind_scenery = false;
  follower.MiniMapCamera = eye;
  // The framing the follower starts from ("Far"); following switches to "Top".
  eye.GetTransform().SetLocalPosition(follower.MiniMapFar->GetTransform().LocalPosition());
  eye.GetTransform().SetLocalRotation(follower.MiniMapFar->GetTransform().LocalRotation());
  return follower;
}

Image& MiniMapBuilder::BuildPanel(GameObject& canvas, std::shared_ptr<Texture> texture) {
  Image& frame = UiBuilder::Panel(canvas, "MiniMap", {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -24.0f}, {236.0f, 236.0f},
                                  {0.08f, 0.09f, 0.08f, 0.85f});
  frame.raycast_target = false;
  const auto shown = static_cast<float>(kTextureSize);
  Image& map = UiBuilder::Panel(frame.Owner(), "Map", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {shown, shown},
                                glm::vec4(1.0f));
  map.SetTexture(std::move(texture));
  map.raycast_target = false;
  return map;
}

MiniMapFollower& MiniMapBuilder::Build(Engine& engine, GameObject& canvas) {
  std::shared_ptr<Texture> texture = Texture::RenderTarget(kTextureSize, kTextureSize);
  BuildPanel(canvas, texture);
  return BuildFollower(engine, std::move(texture));
}

}  // namespace fm
