#include "content/scenes/PlayModeScene.h"

#include <vector>

#include "content/GameContent.h"
#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/ProvingControls.h"
#include "content/world/MiniMapBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/LocationBuilder.h"
#include "content/world/RoadTriggerBuilder.h"
#include "game/data/GameController.h"
#include "game/drive/GamePlayVehiclesHandler.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/PlayController.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"

namespace fm {

namespace {

VehicleCamera& BuildCameraRig(Engine& engine) {
  GameObject& rig = engine.CreateObject("VehicleCamera");
  auto& follow = rig.AddComponent<VehicleCamera>();
  auto& camera = rig.CreateChild("Camera").AddComponent<Camera>();
  camera.far_clip = 450.0f;
  // The large map's pins are for the map's own camera.
  camera.culling_mask &= ~(1u << LocationBuilder::kMapMarkerLayer);
  return follow;
}

void BuildSky(Engine& engine) {
  auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
  sky.automatic_season = false;
  sky.SetClock(2021, 1, 12, 0, 0);
  sky.ChangeWeather("Clear Sky");
}

/// The fuel station's pop-up, which the drive controller fills in; here it only shows.
void BuildFuelPopUp(GameObject& canvas, PlayController& play) {
  GameObject& popup = UiBuilder::Panel(canvas, "FuelPopUp", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {520, 160},
                                       {0.1f, 0.1f, 0.1f, 0.8f})
                          .Owner();
  UiBuilder::Label(popup, "Text", "FUEL STATION", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {480, 60}, 32);
  popup.Hide();
  GameObject& close =
      UiBuilder::ButtonWithLabel(canvas, "FuelPopUpCloseBtn", "X", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 110}, {60, 60})
          .Owner();
  close.Hide();
  play.FuelPopUp = &popup;
  play.FuelPopUpCloseBtn = &close;
}

/// A root object by name, shown or not (the finish points wait hidden until coupling).
GameObject* HiddenRoot(Engine& engine, std::string_view name) {
  for (std::size_t i = 0; i < engine.RootCount(); ++i) {
    if (engine.Root(i).Name() == name) return &engine.Root(i);
  }
  return nullptr;
}

void BuildPlayMode(Engine& engine, const CountrySource* source, const std::vector<float>& heights) {
  if (Singleton<AudioController>::Existing() == nullptr) BuildAudioController(engine);
  if (source == nullptr) {
    Log::Error("PlayMode: no country to drive in");
    return;
  }
  const Country& country = source->Get();
  RenderScene::Get().fog.enabled = true;
  RenderScene::Get().fog.start = 150.0f;
  RenderScene::Get().fog.end = 420.0f;
  GameController::Instance().IsGameOver = false;
  if (country.FindLocation(GameController::StartingLocation) == nullptr && !country.Layout().locations.empty()) {
    const std::string& first = country.Layout().locations.front().name;
    Log::Warning("PlayMode: no location \"", GameController::StartingLocation, "\"; starting at ", first);
    GameController::StartingLocation = first;
  }

  LocationBuilder::Build(engine, country, {});
  RoadTriggerBuilder::Build(engine, country);

  VehicleCamera& camera = BuildCameraRig(engine);
  BuildSky(engine);

  GameObject& canvas = UiBuilder::Canvas(engine, "PlayCanvas");
  MiniMapFollower& map = MiniMapBuilder::Build(engine, canvas);
  // The drive's set-up makes the environment, the trailer and the vehicle.
  auto& play = engine.CreateObject("PlayController").AddComponent<PlayController>();
  BuildFuelPopUp(canvas, play);
  play.FinishPoints = HiddenRoot(engine, "FinishPoints");
  play.CargoTrailerPositions = HiddenRoot(engine, "CargoTrailerPositions");
  play.miniMapFollower = &map;
  play.vehicleCamera = camera.ViewCamera();

  auto& handler = engine.CreateObject("GamePlayVehiclesHandler").AddComponent<GamePlayVehiclesHandler>();
  handler.vehicleCamera = &camera;
  handler.StartingPoint = engine.Find("StartingPoint");
  handler.Vehicle_Y_Diff = heights;
  play._GamePlayVehiclesHandler = &handler;

  Text& readout = UiBuilder::Label(canvas, "Readout", "", {0.0f, 1.0f}, {0.0f, 1.0f}, {16, -12}, {900, 32}, 22);
  UiBuilder::Label(canvas, "Keys",
                   "W/S or pad triggers: drive, brake, reverse   A/D: steer   Space: hand brake   I: engine   "
                   "L: lamps   Q/E: indicators   C: camera",
                   {0.0f, 0.0f}, {0.0f, 0.0f}, {16, 12}, {1250, 28}, 16);
  // The vehicle comes with the set-up; the controls take it from the kit's scene manager then.
  auto& controls = engine.CreateObject("DriveControls").AddComponent<ProvingControls>();
  controls.camera = &camera;
  controls.readout = &readout;
}

}  // namespace

void RegisterPlayModeScene(Engine& engine, const GameContent& content) {
  std::vector<float> heights;
  for (const TractorFigures& tractor : content.vehicles.tractors) heights.push_back(tractor.height_offset);
  engine.Scenes().Register(kPlayModeSceneName, SceneManager::kNoBuildIndex,
                           [source = content.country, heights](Engine& e) { BuildPlayMode(e, source.get(), heights); });
}

}  // namespace fm
