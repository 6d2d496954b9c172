/*
 * Sets up the menu's 3D yard and its opening film. BuildShowroom creates the fog, sky, yard, a
 * hidden model for each tractor and trailer, and the cameras, and records the objects in the menu
 * controller's fields. BuildIntro reads those fields back to key the intro's cameras, its tractor
 * and the fade, so it has to run after BuildShowroom, and after FadeCanvas is set if the fade is
 * wanted. Depth and hiding decide which view is seen: the normal one lies lowest, the 360-degree
 * one has depth 1 and the intro's have 2.
 */
#include "content/scenes/menu/Showroom.h"

#include <cmath>
#include <string>

#include "content/GameContent.h"
#include "content/builders/MeshParts.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/vehicles/TrailerBuilder.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/camera/OrbitAutoTurn.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/camera/OrbitFreeLook.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"
#include "platform/tween/Timeline.h"
#include "platform/ui/GraphicColorTrack.h"
#include "platform/ui/Image.h"

namespace fm {

namespace {

constexpr glm::vec3 kGrass{0.33f, 0.52f, 0.22f};
constexpr glm::vec3 kConcrete{0.62f, 0.6f, 0.56f};
constexpr glm::vec3 kBarnRed{0.55f, 0.13f, 0.1f};
constexpr glm::vec3 kRoof{0.25f, 0.25f, 0.28f};
constexpr glm::vec3 kWood{0.5f, 0.36f, 0.2f};
/// Long enough that a returning player is offered the skip button before it ends.
constexpr float kIntroSeconds = 14.0f;

/// A camera on `holder` at `position`, looking at `target`.
GameObject& CameraAt(GameObject& parent, const std::string& name, glm::vec3 position, glm::vec3 target) {
  GameObject& object = parent.CreateChild(name);
  object.GetTransform().SetLocalPosition(position);
  // Both points are in the parent's space and must differ, or the normalising divides by zero. Yaw
  // 0 faces +z and a positive pitch looks down: from {0, 3.2, 11} to {0, 1.3, 0} this gives yaw
  // 180 and pitch about 9.8.
  const glm::vec3 look = glm::normalize(target - position);
  const float yaw = glm::degrees(std::atan2(look.x, look.z));
  const float pitch = glm::degrees(std::asin(-look.y));
  object.GetTransform().SetLocalEulerAngles({pitch, yaw, 0.0f});
  Camera& camera = object.AddComponent<Camera>();
  camera.far_clip = 250.0f;
  return object;
}

/// Circles the show pad; the yard is flat, so the ground needs no collider to be kept out of.
OrbitCamera& AddOrbit(GameObject& camera, GameObject& target, OrbitView view) {
  OrbitCamera& orbit = camera.AddComponent<OrbitCamera>();
  orbit.look_offset = {0.0f, 0.0f, 0.0f};
  orbit.min_distance = 5.0f;
  orbit.max_distance = 16.0f;
  orbit.clearance.ground_height = [](glm::vec2) { return std::optional<float>(0.0f); };
  orbit.SetTarget(&target);
  orbit.SetView(view);
  return orbit;
}

/// The yard round the show pad: grass, a concrete pad, a barn with its doors, a fence.
void BuildYard(GameObject& environment) {
  AddMeshPart(environment, "Grass", MeshPrimitives::Plane({160, 160}), {0, 0, 0}, kGrass);
  AddMeshPart(environment, "ShowPad", MeshPrimitives::Cylinder(7.0f, 0.06f, 40), {0, 0.03f, 0}, kConcrete);
  GameObject& barn = environment.CreateChild("Barn");
  barn.GetTransform().SetLocalPosition({0, 0, -16});
  AddMeshPart(barn, "Walls", MeshPrimitives::Box({16, 7, 10}), {0, 3.5f, 0}, kBarnRed);
  MeshBuilder roof;
  // Two slabs lean together. Tilted by 28 degrees, half a slab reaches 3.1 * cos 28, about 2.74,
  // so with centres 2.6 out they overlap a little at the ridge and pass the walls, which end at 5,
  // by about 0.34.
  for (float side : {-1.0f, 1.0f}) {
    roof.Add(MeshPrimitives::Box({16.6f, 0.25f, 6.2f}), MeshBuilder::Pose({0, 8.3f, side * 2.6f}, {side * 28.0f, 0, 0}));
  }
  AddMeshPart(barn, "Roof", roof.Build(), {0, 0, 0}, kRoof);
  // At 5.05, where the wall's face is at 5, the doors stand just proud of it and do not share its
  // plane.
  AddMeshPart(barn, "Doors", MeshPrimitives::Box({6, 5, 0.2f}), {0, 2.5f, 5.05f}, {0.92f, 0.9f, 0.85f});
  MeshBuilder fence;
  // Twenty-one posts, 2.5 apart from -25 to 25, which is the 50 the rails span.
  for (int i = -10; i <= 10; ++i) {
    fence.Add(MeshPrimitives::Box({0.15f, 1.2f, 0.15f}), MeshBuilder::Pose({static_cast<float>(i) * 2.5f, 0.6f, 14}));
  }
  fence.Add(MeshPrimitives::Box({50, 0.12f, 0.08f}), MeshBuilder::Pose({0, 0.9f, 14}));
  fence.Add(MeshPrimitives::Box({50, 0.12f, 0.08f}), MeshBuilder::Pose({0, 0.5f, 14}));
  AddMeshPart(environment, "Fence", fence.Build(), {0, 0, 0}, kWood);
}

}  // namespace

void BuildShowroom(Engine& engine, const GameContent& content, GamePlayUIController& menu) {
  // Fog is full at 200, before the cameras' far plane at 250, so distant geometry fades out rather
  // than being cut off.
  RenderScene::Get().fog.enabled = true;
  RenderScene::Get().fog.start = 60.0f;
  RenderScene::Get().fog.end = 200.0f;
  auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
  sky.automatic_season = false;
  sky.SetClock(2021, 6, 21, 11, 0);
  sky.ChangeWeather("Clear Sky");

  GameObject& environment = engine.CreateObject("MainEnvirnment");
  menu.MainEnvirnment = &environment;
  BuildYard(environment);

  GameObject& vehicles = environment.CreateChild("VehiclesHolder");
  menu.VehiclesHolder = &vehicles;
  for (std::size_t n = 0; n < content.vehicles.tractors.size(); ++n) {
    const TractorFigures& tractor = content.vehicles.tractors[n];
    GameObject& model = BuildTractorModel(vehicles, tractor, "Truck" + std::to_string(n));
    model.GetTransform().SetLocalEulerAngles({0, 210, 0});
    model.Hide();
    // These lists run in parallel: index n is the same tractor in each, so an entry must be pushed
    // to all of them or to none.
    menu.Trucks.push_back(&model);
    menu.TrucksUnlockedOrNot.push_back(tractor.owned);
    menu.TruckUnlockedCashPrice.push_back(tractor.price);
    menu.TruckWeight.push_back(tractor.mass);
    menu.TruckSpeed.push_back(tractor.top_speed);
    menu.TruckTorque.push_back(tractor.engine_torque);
    menu.TruckRpm.push_back(tractor.max_rpm);
    menu.TruckFuelCapacity.push_back(tractor.fuel_capacity);
  }
  GameObject& trailers = environment.CreateChild("TrailersHolder");
  // The holder is hidden as well as each model, so showing a trailer takes both; the tractors'
  // holder stays shown.
  trailers.Hide();
  menu.TrailersHolder = &trailers;
  for (std::size_t n = 0; n < content.vehicles.trailers.size(); ++n) {
    GameObject& model = BuildTrailerModel(trailers, content.vehicles.trailers[n], "Trailer" + std::to_string(n + 1));
    model.GetTransform().SetLocalEulerAngles({0, 210, 0});
    model.Hide();
    menu.Trailers.push_back(&model);
  }
  // A separate copy of the first tractor, kept out of Trucks so the indices there are not
  // disturbed. With no tractors IntroTruck stays unset and BuildIntro leaves its track out.
  if (!content.vehicles.tractors.empty()) {
    GameObject& intro = BuildTractorModel(environment, content.vehicles.tractors.front(), "IntroTruck");
    intro.GetTransform().SetLocalPosition({0, 0, -6});
    intro.Hide();
    menu.IntroTruck = &intro;
  }

  // The normal camera looks at the pad from the yard gate; a drag on the main screen turns it
  // round the pad. The 360-degree view is a camera of its own, drawn over it.
  GameObject& target = environment.CreateChild("Camera360CamTarget");
  target.GetTransform().SetLocalPosition({0, 1.3f, 0});
  menu.Camera360CamTarget = &target;
  // The aim point repeats the position of Camera360CamTarget; move both together so the starting
  // aim and the orbit agree.
  GameObject& fixed = CameraAt(environment, "FixedCamera", {0, 3.2f, 11}, {0, 1.3f, 0});
  AddOrbit(fixed, target, {0.0f, 10.0f, 11.0f});
  menu.FixedCamera = &fixed;
  // Shown, the normal view turns slowly round the pad by itself.
  GameObject& turntable = fixed.CreateChild("RotateCamera");
  turntable.AddComponent<OrbitAutoTurn>();
  menu.RotateCamera = &turntable;
  // The player turns the normal view by hand only once the intro is over and this is shown.
  fixed.GetComponent<OrbitCamera>()->takes_input = false;
  GameObject& free_look = fixed.CreateChild("FreeLookCameraObj");
  free_look.AddComponent<OrbitFreeLook>();
  free_look.Hide();
  menu.FreeLookCameraObj = &free_look;
  GameObject& orbit = CameraAt(environment, "Camera360Cam", {6, 3, 6}, {0, 1.3f, 0});
  orbit.GetComponent<Camera>()->depth = 1;
  AddOrbit(orbit, target, {45.0f, 15.0f, 9.0f});
  orbit.Hide();
  menu.Camera360Cam = &orbit;

  // The intro's cameras draw over the normal one while it plays.
  GameObject& timeline = environment.CreateChild("TimeLineObj");
  timeline.Hide();
  menu.TimeLineObj = &timeline;
  // Camera1 is not hidden itself, only its holder is. Camera2 is hidden on its own as well, so
  // showing the holder brings up the first shot alone.
  GameObject& first = CameraAt(timeline, "Camera1", {-12, 2, 4}, {0, 1.2f, -6});
  first.GetComponent<Camera>()->depth = 2;
  menu.Camera1 = &first;
  GameObject& second = CameraAt(timeline, "Camera2", {5, 6, 12}, {0, 1, 0});
  second.GetComponent<Camera>()->depth = 2;
  second.Hide();
  menu.Camera2 = &second;
}

void BuildIntro(GamePlayUIController& menu) {
  GameObject* timeline_object = menu.TimeLineObj.Get();
  GameObject* first = menu.Camera1.Get();
  GameObject* second = menu.Camera2.Get();
  // Without the showroom's objects there is nothing to key, so no Timeline is added at all.
  if (timeline_object == nullptr || first == nullptr || second == nullptr) return;
  Timeline& intro = timeline_object->AddComponent<Timeline>();
  intro.real_time = true;
  // Out of the barn and onto the pad, seen from the side, then round the pad from above.
  intro.AddTrack(TransformTrack{&*first, true, true, false,
                                {{0.0f, {-12, 2, 4}, {5, 110, 0}},
                                 {6.0f, {-8, 1.6f, 7}, {4, 140, 0}, glm::vec3(1.0f), Ease::InOutSine}}});
  // The first key is at 6 seconds, where the first camera's last key and the cut below also lie;
  // move the three together.
  intro.AddTrack(TransformTrack{&*second, true, true, false,
                                {{6.0f, {9, 5, 9}, {18, 225, 0}},
                                 {kIntroSeconds, {-7, 3.5f, 10}, {12, 145, 0}, glm::vec3(1.0f), Ease::InOutSine}}});
  // Both cameras are set at time 0, so the opening shot does not depend on how they were left.
  intro.ShowAt(0.0f, *first);
  intro.HideAt(0.0f, *second);
  intro.CutAt(6.0f, *first, *second);
  if (GameObject* tractor = menu.IntroTruck.Get()) {
    // Starts at z -13, inside the barn, whose front wall is at -11, and reaches the middle of the
    // pad at 5 seconds. It ends at yaw 210, the same pose as the models on show, so changing over
    // to one of them does not make the view jump.
    intro.AddTrack(TransformTrack{tractor, true, true, false,
                                  {{0.0f, {0, 0, -13}, {0, 0, 0}},
                                   {5.0f, {0, 0, 0}, {0, 30, 0}, glm::vec3(1.0f), Ease::OutQuad},
                                   {kIntroSeconds, {0, 0, 0}, {0, 210, 0}, glm::vec3(1.0f), Ease::InOutSine}}});
  }
  if (GameObject* fade = menu.FadeCanvas.Get()) {
    if (Image* black = fade->GetComponent<Image>()) {
      intro.AddTrack(GraphicColorTrack(*black, {{0.0f, {0, 0, 0, 1}}, {1.5f, {0, 0, 0, 0}, Ease::OutQuad}}));
    }
  }
  // The tractor and fade tracks are optional, so the length is stated here and does not rest on
  // them.
  intro.SetMinimumDuration(kIntroSeconds);
  Ref<GamePlayUIController> controller = &menu;
  // Holds a Ref, because the controller may be gone by the time the timeline ends.
  intro.OnEnd([controller] {
    if (GamePlayUIController* m = controller.Get()) m->TimeLineOnFrontCanvas();
  });
}

}  // namespace fm
