/*
 * Builds the ground, the map pins, the play interface and a drivable tractor in code, then runs
 * three frames and checks that the drive controller has taken the tractor as its vehicle. The
 * route is set before the interface is built because the job entries show it, and the tractor
 * comes last because its truck player needs the drive controller. The helpers show panels, find
 * objects and resize the window for the tests. The destructor clears static state that would
 * otherwise reach the next test.
 */
#include "content/playmode/PlayModeInterfaceFixture.h"

#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/PlayModeInterface.h"
#include "content/vehicles/VehicleGeometry.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/TruckPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/system/ExternalLinks.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleKitSettings.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

constexpr float kMass = 3000.0f;
constexpr float kSuspension = 0.2f;

/// A plain two-axle tractor with this game's controller, its lamps and its truck player.
TractorController& AddTractor(Engine& engine, PlayController& drive) {
  engine.BeginCreationBatch();
  GameObject& root = engine.CreateObject("Tractor");
  root.SetTag("Player");
  auto& body = root.AddComponent<RigidBody>();
  body.SetMass(kMass);
  body.SetCenterOfMass({0.0f, 0.7f, 0.0f});
  GameObject& chassis = root.CreateChild("Chassis");
  chassis.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.0f});
  chassis.AddComponent<BoxCollider>().size = {1.8f, 1.0f, 3.6f};
  auto& controller = root.AddComponent<TractorController>();
  controller.max_engine_torque = 330.0f;
  // Half the tractor's weight as a force, divided over the four wheels: 3000 * 9.81 * 0.5 / 4 =
  // 3678.75.
  controller.brake_torque = kMass * 9.81f * 0.5f / 4.0f;
  controller.fuel_consumption_rate = 0.2f;
  const float rest = RestLength(kSuspension);
  for (auto [name, x, z, radius, front] : {std::tuple{"WheelFL", -0.8f, 1.1f, 0.45f, true},
                                           std::tuple{"WheelFR", 0.8f, 1.1f, 0.45f, true},
                                           std::tuple{"WheelRL", -0.85f, -1.1f, 0.7f, false},
                                           std::tuple{"WheelRR", 0.85f, -1.1f, 0.7f, false}}) {
    GameObject& holder = root.CreateChild(name);
    // The larger rear wheels sit higher, at 0.7 + rest against 0.45 + rest, which brings the
    // bottoms of both sizes to the same level.
    holder.GetTransform().SetLocalPosition({x, radius + rest, z});
    auto& wheel = holder.AddComponent<WheelCollider>();
    wheel.radius = radius;
    wheel.suspension_distance = kSuspension;
    // The front axle carries 40 percent of the mass and the rear 60, split over two wheels: 3000 *
    // 0.4 / 2 = 600 for each front wheel and 900 for each rear one, which adds up to 3000.
    const SpringSettings spring = SpringFor(kMass * (front ? 0.4f : 0.6f) / 2.0f, kSuspension);
    wheel.spring = spring.spring;
    wheel.damper = spring.damper;
    controller.wheels.push_back({&wheel, {}, front, !front, !front});
  }
  for (auto [field, name] : {std::pair{&controller.LowHeadLightHodler, "LowHeadLights"},
                             std::pair{&controller.HighHeadLightHodler, "HighHeadLights"},
                             std::pair{&controller.BrakeLightHolder, "BrakeLights"},
                             std::pair{&controller.ReverseLightHolder, "ReverseLights"}}) {
    GameObject& lamps = root.CreateChild(name);
    // Lamps start hidden and the controller gets a reference to each holder, so a test can tell a
    // lit lamp from ActiveSelf.
    lamps.Hide();
    *field = &lamps;
  }
  auto& truck = root.AddComponent<TruckPlayer>();
  truck.playController = &drive;
  root.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  engine.EndCreationBatch();
  return controller;
}

}  // namespace

PlayModeInterfaceFixture::PlayModeInterfaceFixture() {
  game.AddPhysics();
  game.RegisterContent();
  VehicleSceneManager::Clear();
  VehicleKitSettings::SetControllerType(MobileController::TouchScreen);
  ExternalLinks::SetRecordOnly(true);
  ExternalLinks::ClearOpened();
  Engine& engine = game.GetEngine();
  GameController::StartingLocation = "GreenMeadow";
  GameController::DestinationLocation = "RiverBend";
  GameController::ThisTruckTotalFuel = 60.0f;
  GameController::TruckMaxSpeed = 25.0f;
  GameController& data = GameController::Instance();
  data.CreateDataFile();
  data.SetTotalCash(500);
  // 30 out of a tank of 60 is the stored half tank.
  pref::TractorCurrentFuel(0, 60.0f).Set(30.0f);
  audio = &BuildAudioController(engine);
  Manager();
  jobs = GameContent::Load(GameContent::DefaultFolder()).jobs;

  GameObject& yard = engine.CreateObject("Yard");
  // The box is 1 high and centred at -0.5, so its top lies at y = 0.
  yard.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  yard.AddComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};
  // The large map places its markers where the scene's pins stand.
  GameObject& pins = engine.CreateObject("MapMarkers");
  for (auto [name, x, z] : {std::tuple{"GreenMeadow", -400.0f, -300.0f}, std::tuple{"RiverBend", 350.0f, 200.0f},
                            std::tuple{"OldMill", 0.0f, 420.0f}}) {
    pins.CreateChild(name).GetTransform().SetLocalPosition({x, 30.0f, z});
  }

  engine.BeginCreationBatch();
  canvas = &UiBuilder::Canvas(engine, "PlayCanvas");
  drive = &engine.CreateObject("PlayController").AddComponent<PlayController>();
  BuildPlayModeInterface(engine, *canvas, *drive, jobs);
  engine.EndCreationBatch();

  tractor = &AddTractor(engine, *drive);
  // The drive picks up its vehicle while frames run, so the check comes after these three.
  game.RunFrames(3);
  EXPECT_EQ(drive->Vehicle(), tractor);
}

PlayModeInterfaceFixture::~PlayModeInterfaceFixture() {
  VehicleSceneManager::Clear();
  VehicleKitSettings::SetControllerType(MobileController::TouchScreen);
  ExternalLinks::ClearOpened();
  GameController::ResetCrossSceneState();
}

void PlayModeInterfaceFixture::FinishSetUp() {
  drive->LoadingPanel->Hide();
  drive->PlayPanel->Show();
  drive->PauseBtn->Show();
  game.RunFrames(1);
}

// A panel shown by an earlier call stays up, so a test that goes through several hides each one
// before the next. The panel must name something under the canvas.
void PlayModeInterfaceFixture::ShowOnly(std::string_view panel) {
  drive->LoadingPanel->Hide();
  drive->PlayPanel->Hide();
  canvas->FindChild(panel)->Show();
  game.RunFrames(1);
}

bool PlayModeInterfaceFixture::Shown(std::string_view name) {
  GameObject* object = game.Find(name);
  return object != nullptr && object->ActiveInHierarchy();
}

// Passing true takes in hidden objects, so closed panels can be found as well. The search goes by
// RectTransform and the first match wins. The name must exist, since a reference is returned.
GameObject& PlayModeInterfaceFixture::Object(std::string_view name) {
  GameObject* found = nullptr;
  for (auto* rect : game.GetEngine().FindAllOfType<RectTransform>(true)) {
    if (rect->Owner().Name() == name) {
      found = &rect->Owner();
      break;
    }
  }
  EXPECT_NE(found, nullptr) << name;
  return *found;
}

// Both sides must get the same size, or pointer positions would not match the laid-out controls.
void PlayModeInterfaceFixture::Window(glm::ivec2 size) {
  game.Ui().SetWindowSize(size);
  game.Input().SetWindowSize(size);
  game.RunFrames(1);
}

}  // namespace fm
