/*
 * Builds a drivable test scene from the first tractor and first trailer of the content. The ground
 * comes first because both vehicles are placed by its height; the trailer then fixes where the
 * tractor starts, and the tractor becomes the target of the chase camera and the sky. The
 * on-screen controls come last, since they hold pointers to the vehicle, the camera and the
 * readout text made before them. Registration copies the vehicle figures into the scene's build
 * function, so a later load does not depend on the caller's content.
 */
#include "content/scenes/ProvingScene.h"

#include <string>

#include "content/GameContent.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/MeshParts.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/ProvingControls.h"
#include "content/scenes/ProvingGround.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/vehicles/TrailerBuilder.h"
#include "content/vehicles/VehicleGeometry.h"
#include "game/data/GameController.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/Singleton.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

namespace {
constexpr float kTrailerZ = -14.0f;
// How far in front of the trailer's drawbar eye the tractor's hitch starts.
constexpr float kStartGap = 3.0f;

// Puts three loose crates on the trailer bed. They are children of the trailer but have a
// RigidBody of their own, so they can slide or tip instead of being part of the trailer's body.
// The places give only x and z; the height comes from the bed.
void AddLoads(GameObject& trailer, const TrailerFigures& figures) {
  const float bed = TrailerBedTop(figures);
  const glm::vec3 places[] = {{-0.45f, 0.0f, -1.0f}, {0.45f, 0.0f, -1.0f}, {0.0f, 0.0f, 0.6f}};
  int n = 0;
  for (const glm::vec3& at : places) {
    const float size = 0.7f;
    GameObject& load = trailer.CreateChild("Load" + std::to_string(++n));
    load.SetTag("Cargo");
    // A box is positioned by its centre, so it is raised by half its size, plus 0.01 so that it
    // starts just above the bed and not inside it. With a bed top at 0.8 the centre lies at 0.8 +
    // 0.35 + 0.01 = 1.16.
    load.GetTransform().SetLocalPosition(at + glm::vec3(0.0f, bed + size * 0.5f + 0.01f, 0.0f));
    load.AddComponent<RigidBody>().SetMass(120.0f);
    auto& box = load.AddComponent<BoxCollider>();
    // The collider and the visible mesh take the same size; change both together or the crates
    // will seem to float or sink.
    box.size = glm::vec3(size);
    box.friction = 0.8f;
    AddMeshPart(load, "Crate", MeshPrimitives::Box(glm::vec3(size)), {0, 0, 0}, {0.72f, 0.52f, 0.28f});
  }
}

void BuildProving(Engine& engine, const VehicleFigures& vehicles) {
  if (Singleton<AudioController>::Existing() == nullptr) BuildAudioController(engine);
  GameController::CurrentTrailer = 1;
  // An empty vehicle list falls back to default figures, so the scene can be built without any
  // content.
  const TractorFigures tractor_figures = vehicles.tractors.empty() ? TractorFigures{} : vehicles.tractors.front();
  const TrailerFigures trailer_figures = vehicles.trailers.empty() ? TrailerFigures{} : vehicles.trailers.front();
  // BuildTractor takes the whole list of trailers. It is never empty here, and its first entry is
  // the trailer that stands in the yard.
  const std::vector<TrailerFigures> trailers = vehicles.trailers.empty() ? std::vector{trailer_figures} : vehicles.trailers;

  ProvingGround::Build(engine);

  GameObject& trailer = BuildTrailer(engine, trailer_figures, 1);
  trailer.GetTransform().SetLocalPosition({0.0f, ProvingGround::Height(0.0f, kTrailerZ) + trailer_figures.ydiff, kTrailerZ});
  AddLoads(trailer, trailer_figures);

  GameObject& tractor = BuildTractor(engine, tractor_figures, trailers);
  // Works backwards from the wanted gap to the tractor's origin. With the eye 2 ahead of the
  // trailer's origin, eye_z is -14 + 2 = -12; with a hitch at -1.5 in the tractor's own space,
  // tractor_z is -12 + 3 + 1.5 = -7.5. The hitch then stands at -9, which is 3 in front of the
  // eye. This holds because neither vehicle is turned.
  const float eye_z = kTrailerZ + TrailerHitchOffset(trailer_figures).z;
  const float tractor_z = eye_z + kStartGap - TractorLayout::For(tractor_figures).hitch.z;
  tractor.GetTransform().SetLocalPosition({0.0f, ProvingGround::Height(0.0f, tractor_z) + 0.05f, tractor_z});

  GameObject& rig = engine.CreateObject("VehicleCamera");
  auto& follow = rig.AddComponent<VehicleCamera>();
  follow.SetTarget(&tractor);
  GameObject& view = rig.CreateChild("Camera");
  auto& camera = view.AddComponent<Camera>();
  camera.far_clip = 400.0f;

  GameObject& sky_object = engine.CreateObject("Sky");
  auto& sky = sky_object.AddComponent<SkySystem>();
  sky.automatic_season = false;
  sky.SetClock(2021, 150, 11, 0, 0);
  sky.ChangeWeather("Clear Sky");
  sky.SetPlayer(&tractor);
  // The sky is given its clock, weather, player and camera before StartSky, so it starts with all
  // of them known.
  sky.SetCamera(&camera);
  sky.StartSky();

  GameObject& canvas = UiBuilder::Canvas(engine, "ProvingCanvas");
  // Dark strips keep the text readable over sky and clouds.
  UiBuilder::Panel(canvas, "ReadoutPanel", {0.0f, 1.0f}, {0.0f, 1.0f}, {8, -8}, {920, 40}, {0.0f, 0.0f, 0.0f, 0.5f});
  UiBuilder::Panel(canvas, "KeysPanel", {0.0f, 0.0f}, {0.0f, 0.0f}, {8, 6}, {1264, 38}, {0.0f, 0.0f, 0.0f, 0.5f});
  // The label lies inside the dark strip made above: it spans x 16 to 916, the strip 8 to 928.
  // Move or resize the two together.
  Text& readout = UiBuilder::Label(canvas, "Readout", "", {0.0f, 1.0f}, {0.0f, 1.0f}, {16, -12}, {900, 32}, 22);
  UiBuilder::Label(canvas, "Keys",
                   "W/S or pad triggers: drive, brake, reverse   A/D: steer   Space: hand brake   I: engine   "
                   "L: lamps   Q/E: indicators   C: views (the third looks back)",
                   {0.0f, 0.0f}, {0.0f, 0.0f}, {16, 12}, {1250, 28}, 16);

  auto& controls = engine.CreateObject("ProvingControls").AddComponent<ProvingControls>();
  controls.vehicle = tractor.GetComponent<VehicleController>();
  controls.camera = &follow;
  controls.readout = &readout;
}
}  // namespace

void RegisterProvingScene(Engine& engine, const GameContent& content) {
  engine.Scenes().Register(kProvingSceneName, SceneManager::kNoBuildIndex,
                           [vehicles = content.vehicles](Engine& e) { BuildProving(e, vehicles); });
}

}  // namespace fm
