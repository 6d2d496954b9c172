/*
 * Builds the drive scene around a country: locations and road triggers, then camera, sky and mini
 * map, then the drive controller and vehicle handler that are connected to them. The order matters
 * because later steps look up objects by name or take references made by earlier ones. The start
 * location is read from GameController's shared state and corrected if the country doesn't have
 * it. Without a country the build stops after placing the services.
 */
#include "content/scenes/PlayModeScene.h"

#include <vector>

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/SceneServices.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "content/world/MiniMapBuilder.h"
#include "content/world/Country.h"
#include "content/world/WeatherSoundSources.h"
#include "content/world/CountrySource.h"
#include "content/world/LocationBuilder.h"
#include "content/world/RoadTriggerBuilder.h"
#include "game/data/GameController.h"
#include "game/drive/GamePlayVehiclesHandler.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/PlayController.h"
#include "game/environment/CloudsAnimateWithTime.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"

namespace fm {

namespace {

// The follow logic sits on the rig and the camera on its child. The follow component is returned
// because both the vehicle handler and the drive controller need it.
VehicleCamera& BuildCameraRig(Engine& engine) {
  GameObject& rig = engine.CreateObject("VehicleCamera");
  auto& follow = rig.AddComponent<VehicleCamera>();
  auto& camera = rig.CreateChild("ChaseCamera").AddComponent<Camera>();
  // Slightly beyond the fog's end at 420, so the far cut is hidden in full fog. Move the two
  // together.
  camera.far_clip = 450.0f;
  // The large map's pins are for the map's own camera.
  camera.culling_mask &= ~(1u << LocationBuilder::kMapMarkerLayer);
  return follow;
}

// The season is held and the clock and weather are set to fixed values, so every load of the scene
// starts under the same sky.
void BuildSky(Engine& engine) {
  GameObject& sky_object = engine.CreateObject("Sky");
  auto& sky = sky_object.AddComponent<SkySystem>();
  sky_object.AddComponent<CloudsAnimateWithTime>();
  AddWeatherSounds(sky_object);
  sky.automatic_season = false;
  sky.SetClock(2021, 1, 12, 0, 0);
  sky.ChangeWeather("Clear Sky");
}

/// A root object by name, shown or not (the finish points wait hidden until coupling).
GameObject* HiddenRoot(Engine& engine, std::string_view name) {
  // Walks the root objects by index and returns the first match. Children aren't searched, and the
  // result is null when no root has the name.
  for (std::size_t i = 0; i < engine.RootCount(); ++i) {
    if (engine.Root(i).Name() == name) return &engine.Root(i);
  }
  return nullptr;
}

// The heights come in list order, one for each tractor, and are passed on to the vehicle handler
// unchanged.
void BuildPlayMode(Engine& engine, const GameContent& content, const std::vector<float>& heights) {
  const CountrySource* source = content.country.get();
  PlaceMissingServices(engine, content);
  if (source == nullptr) {
    Log::Error("PlayMode: no country to drive in");
    return;
  }
  // The country is borrowed by reference. Its source is held by the content copy in the registered
  // builder, which is what keeps it alive.
  const Country& country = source->Get();
  RenderScene::Get().fog.enabled = true;
  RenderScene::Get().fog.start = 150.0f;
  RenderScene::Get().fog.end = 420.0f;
  // GameController outlives the scene, so the flag left by a finished drive has to be cleared
  // before the next one.
  GameController::Instance().IsGameOver = false;
  // Covers an empty name as well as one the country doesn't know: with locations A and B, a start
  // of X becomes A. If the country has no locations, the name is left as it was.
  if (country.FindLocation(GameController::StartingLocation) == nullptr && !country.Layout().locations.empty()) {
    const std::string& first = country.Layout().locations.front().name;
    Log::Warning("PlayMode: no location \"", GameController::StartingLocation, "\"; starting at ", first);
    GameController::StartingLocation = first;
  }

  // Comes before the lookups by name further down, which can find only objects that already exist.
  LocationBuilder::Build(engine, country, {});
  RoadTriggerBuilder::Build(engine, country);

  VehicleCamera& camera = BuildCameraRig(engine);
  BuildSky(engine);

  GameObject& canvas = UiBuilder::Canvas(engine, "PlayCanvas");
  MiniMapFollower& map = MiniMapBuilder::Build(engine, canvas);
  // The drive's set-up makes the environment, the trailer and the vehicle.
  auto& play = engine.CreateObject("PlayController").AddComponent<PlayController>();
  play.SupportEmail = content.links.support_email;
  play.StoreHost = content.links.store_host;
  play.PackageIdentifier = content.links.package_identifier;
  // Looked up among the roots because these objects may be hidden. Each pointer is null if its
  // object wasn't made.
  play.FinishPoints = HiddenRoot(engine, "FinishPoints");
  play.CargoTrailerPositions = HiddenRoot(engine, "CargoTrailerPositions");
  play.miniMapFollower = &map;
  play.vehicleCamera = camera.ViewCamera();

  auto& handler = engine.CreateObject("GamePlayVehiclesHandler").AddComponent<GamePlayVehiclesHandler>();
  handler.vehicleCamera = &camera;
  handler.StartingPoint = engine.Find("StartingPoint");
  // Indexed like the content's tractor list, so reordering one without the other would give
  // vehicles the wrong height.
  handler.Vehicle_Y_Diff = heights;
  // The handler is complete by now, with camera, starting point and heights set, before the drive
  // controller gets it.
  play._GamePlayVehiclesHandler = &handler;

  // After the mini map, which the interface takes under its driving panel.
  BuildPlayModeInterface(engine, canvas, play, content.jobs);
}

}  // namespace

void RegisterPlayModeScene(Engine& engine, const GameContent& content) {
  std::vector<float> heights;
  // Worked out once at registration, so the builder carries a ready list next to its copy of the
  // content.
  for (const TractorFigures& tractor : content.vehicles.tractors) heights.push_back(tractor.height_offset);
  // The scene keeps its own copy: it may be loaded long after the caller's content is gone.
  engine.Scenes().Register(kPlayModeSceneName, SceneManager::kNoBuildIndex,
                           [content, heights](Engine& e) { BuildPlayMode(e, content, heights); });
}

}  // namespace fm
