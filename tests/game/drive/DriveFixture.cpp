/*
 * Builds a drive in code for the tests: stored data, audio, ground, cockpit interface, tractor and
 * camera. The constructor first resets and fills the state that is shared across scenes, then
 * creates the interface with its PlayController, and after that the tractor, which is linked back
 * to that controller. It keeps pointers to the main parts, and the helpers below press, wait and
 * read through them or look objects up by name. The destructor clears the shared state again, so
 * one test does not leak into the next.
 */
#include "game/drive/DriveFixture.h"

#include "content/builders/AudioControllerBuilder.h"
#include "content/builders/UiBuilder.h"
#include "content/vehicles/VehicleGeometry.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/system/ExternalLinks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

constexpr float kSuspension = 0.2f;
constexpr float kMass = 3200.0f;

// Panels start hidden unless asked otherwise, so a test that finds one showing knows that the
// drive opened it.
GameObject& Panel(GameObject& parent, const std::string& name, bool shown = false) {
  GameObject& panel = UiBuilder::Fill(parent, name);
  panel.SetActive(shown);
  return panel;
}

Text& Label(GameObject& parent, const std::string& name) {
  return UiBuilder::Label(parent, name, "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
}

Image& Picture(GameObject& parent, const std::string& name) {
  return UiBuilder::Panel(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}, glm::vec4(1.0f));
}

AudioSource& Source(GameObject& on) { return on.AddComponent<AudioSource>(); }

GameObject& Hidden(GameObject& parent, const std::string& name) {
  GameObject& child = parent.CreateChild(name);
  child.Hide();
  return child;
}

void AddWheel(GameObject& root, TractorController& controller, const char* name, glm::vec3 mount, float radius,
              bool front) {
  GameObject& holder = root.CreateChild(name);
  holder.GetTransform().SetLocalPosition(mount);
  auto& wheel = holder.AddComponent<WheelCollider>();
  wheel.radius = radius;
  wheel.suspension_distance = kSuspension;
  // The front axle carries 40 percent of the mass and the rear 60, split over two wheels: 3200 *
  // 0.4 / 2 = 640 kg for a front wheel and 960 kg for a rear one. Spring and damper are fitted to
  // that share.
  const SpringSettings spring = SpringFor(kMass * (front ? 0.4f : 0.6f) / 2.0f, kSuspension);
  wheel.spring = spring.spring;
  wheel.damper = spring.damper;
  wheel.forward_friction = 1.4f;
  wheel.sideways_friction = 1.4f;
  // The entry is filled by position: the first flag is true for front wheels, the other two for
  // rear wheels. Reordering the fields of the wheel entry would silently change the drive layout.
  controller.wheels.push_back({&wheel, {}, front, !front, !front});
}

}  // namespace

DriveFixture::DriveFixture(const Setup& setup) {
  game.AddPhysics();
  // The scene manager and the link record are shared by the whole process, so they are emptied
  // before anything is built.
  VehicleSceneManager::Clear();
  ExternalLinks::SetRecordOnly(true);
  ExternalLinks::ClearOpened();
  Engine& engine = game.GetEngine();
  // These values are static and stand in for the choice made before a drive. They are set before
  // the PlayController and the tractor are created.
  GameController::ThisTruckTotalFuel = setup.capacity;
  GameController::TruckMaxSpeed = setup.top_speed;
  GameController::JobRewardAmount = 900;
  GameController& data = GameController::Instance();
  data.CreateDataFile();
  data.SetTotalCash(setup.cash);
  pref::TractorCurrentFuel(0, setup.capacity).Set(setup.stored_fuel);
  pref::IsTruckTutorial.Set(setup.tutorial ? "Yes" : "No");
  // With first_drive the preference is left untouched here, so the drive treats the speed adjuster
  // according to what is already stored.
  if (!setup.first_drive) pref::IsSpeedChangeHolderFirstTime.Set("No");
  audio = &BuildAudioController(engine);
  Manager();  // the drive asks it for the network state at once, as the consent scene left it

  GameObject& yard = engine.CreateObject("Yard");
  yard.GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
  // The box is 1 high and centred at -0.5, so its top lies at height 0. It reaches 1000 in each
  // direction, which leaves room around the tractor's place at z = -500.
  yard.AddComponent<BoxCollider>().size = {2000.0f, 1.0f, 2000.0f};

  // The drive controller and its interface come first, as in the scene: the vehicle looks for
  // the drive when it is made.
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
  PlayController& play = canvas.AddComponent<PlayController>();
  drive = &play;
  GameObject& cockpit = Panel(canvas, "PlayPanel", true);
  play.PlayPanel = &cockpit;
  play.PausePanel = &Panel(canvas, "PausePanel");
  // Switched on itself but inside a hidden panel, so ActiveSelf is true while Shown reports false
  // until the pause panel opens.
  play.PauseJobDescriptionSection = &Panel(*play.PausePanel.Get(), "PauseJobDescriptionSection", true);
  play.ControlSideSection = &Panel(*play.PausePanel.Get(), "ControlSideSection");
  play.LoadingPanel = &Panel(canvas, "LoadingPanel");
  play.LoadingText = &Label(*play.LoadingPanel.Get(), "LoadingText");
  play.PauseBtn = &Panel(cockpit, "PauseBtn");
  play.TotalCashText = {&Label(cockpit, "CashText"), &Label(*play.PausePanel.Get(), "PauseCashText")};

  play.DriveText = &Label(cockpit, "DriveText");
  play.ReverseText = &Label(cockpit, "ReverseText");
  // The beeper sits on the reverse label's own object. The fixture keeps the pointer so that tests
  // can listen to it.
  beeper = &Source(play.ReverseText->Owner());
  beeper->clip = ProceduralClips::Shared().Get("BtnClick");
  play.ControlSideText = &Label(*play.ControlSideSection.Get(), "ControlSideText");
  GameObject& side_bg = Panel(*play.ControlSideSection.Get(), "ControlSideBg", true);
  play.ControlSideBg = &side_bg;
  Picture(side_bg, "Option (1)");
  Picture(side_bg, "Option (2)");
  // The table pairs the address of a controller field with an object name, so one body can build
  // the button and fill the matching field.
  for (auto [button, name] : {std::pair{&play.ArrowsBtn, "ArrowsBtn"}, std::pair{&play.SteeringBtn, "SteeringBtn"},
                              std::pair{&play.TiltBtn, "TiltBtn"}}) {
    Button& b = UiBuilder::ButtonWithLabel(*play.ControlSideSection.Get(), name, name, {0.5f, 0.5f}, {0.5f, 0.5f},
                                           {0, 0}, {100, 40});
    // Two shadows on purpose: code that switches only the first one it finds would be caught by
    // the steering mode test.
    b.Owner().AddComponent<Shadow>();
    b.Owner().AddComponent<Shadow>();
    *button = &b;
  }
  for (auto [holder, name] : {std::pair{&play.ArrowsSidesHolder, "ArrowsSidesHolder"},
                              std::pair{&play.SteeringSidesHolder, "SteeringSidesHolder"},
                              std::pair{&play.TiltSidesHolder, "TiltSidesHolder"}}) {
    GameObject& h = Panel(cockpit, name, true);
    Panel(h, "Left", true);
    Panel(h, "Right", true);
    *holder = &h;
  }
  play.EngineOn = &Panel(cockpit, "EngineOn");
  // The engine and the lights start switched off, so their off icons are the ones showing at the
  // beginning.
  play.EngineOff = &Panel(cockpit, "EngineOff", true);
  play.EngineArrowIndicator = &Panel(cockpit, "EngineArrowIndicator");
  // The interface view is named differently from the tractor's MirrorCameraLeft, so a lookup by
  // name cannot confuse the two.
  play.SideMirrorLeft = &Panel(cockpit, "SideMirrorLeftView");
  play.SideMirrorRight = &Panel(cockpit, "SideMirrorRightView");
  play.LightOff = &Panel(cockpit, "LightOff", true);
  play.LightLowBeam = &Panel(cockpit, "LightLowBeam");
  play.LightHighBeam = &Panel(cockpit, "LightHighBeam");
  play.WeatherPopUp = &Panel(cockpit, "WeatherPopUp");
  play.HornAudioSource = &Source(cockpit.CreateChild("Horn"));
  play.HornClips = {ProceduralClips::Shared().Get("BtnClick")};
  // One source goes to both the controller and the fixture, so a test observes the very source the
  // drive plays on. The indicator sound below is shared in the same way.
  play.SeatBeltAudioSource = belt_sound = &Source(cockpit.CreateChild("SeatBeltSound"));
  play.SeatBeltWarning = ProceduralClips::Shared().Get("Alert");
  play.SeatBeltFastened = ProceduralClips::Shared().Get("BtnClick");
  play.TruckBrakeAudioSource = &Source(cockpit.CreateChild("BrakeSound"));
  play.IndicatorAudioSource = indicator_sound = &Source(cockpit.CreateChild("IndicatorSound"));
  indicator_sound->clip = ProceduralClips::Shared().Get("BtnClick");
  play.SeatbeltImage = &Picture(cockpit, "SeatbeltImage");
  for (auto [rect, name] : {std::pair{&play.Gas, "Gas"}, std::pair{&play.Handbrake, "Handbrake"},
                            std::pair{&play.LeftArrow, "LeftArrow"}, std::pair{&play.RightArrow, "RightArrow"}}) {
    *rect = Picture(cockpit, name).Owner().GetComponent<RectTransform>();
  }
  Image& wheel = Picture(cockpit, "Steering");
  play.Steering = wheel.Owner().GetComponent<RectTransform>();
  // The wheel control is added to the object that also holds the Steering rect, so layout and
  // turning act on the same picture.
  play.steeringWheelController = &wheel.Owner().AddComponent<SteeringWheelControl>();
  play.EngineRPMSlider = &UiBuilder::HorizontalSlider(cockpit, "EngineRPMSlider", {0, 1}, {0, 1}, {0, 0}, {200, 20});
  play.FuelSlider = &UiBuilder::HorizontalSlider(cockpit, "FuelSlider", {0, 1}, {0, 1}, {0, -30}, {200, 20});
  play.GearSlider = &UiBuilder::HorizontalSlider(cockpit, "GearSlider", {0, 1}, {0, 1}, {0, -60}, {200, 20});
  play.CameraNumberText = &Label(cockpit, "CameraNumberText");
  play.Camera360 = &Picture(cockpit, "Camera360");
  // As a child of the hint picture the caption is hidden along with it, but it has a colour of its
  // own that must be faded separately.
  Label(play.Camera360->Owner(), "Camera360Caption");
  play.MiniMapBig = &Panel(cockpit, "MiniMapBig");
  play.SpeedChangeHolder = &Panel(cockpit, "SpeedChangeHolder");
  play.SpeedIcon = &Picture(cockpit, "SpeedIcon");
  play.SpeedText = &Label(cockpit, "SpeedText");
  play.TruckMaxSpeedText = &Label(*play.SpeedChangeHolder.Get(), "TruckMaxSpeedText");
  // The link test compares the recorded addresses with ones built from these three values, so a
  // change here needs the same change there.
  play.SupportEmail = "support@example.org";
  play.StoreHost = "store.example.org";
  play.PackageIdentifier = "org.example.furrowmark";

  play.FuelImage = &Picture(cockpit, "FuelImage");
  fuel_sound = &Source(play.FuelImage->Owner());
  fuel_sound->clip = ProceduralClips::Shared().Get("Alert");
  // A looping source does not stop by itself, so silence afterwards means that something stopped
  // it.
  fuel_sound->loop = true;
  play.FuelPopUp = &Panel(canvas, "FuelPopUp");
  play.FuelPopUpCloseBtn = &Panel(*play.FuelPopUp.Get(), "FuelPopUpCloseBtn", true);
  play.FuelRefilledOrNot = &Panel(canvas, "FuelRefilledOrNot");
  play.FuelRefilledOrNOtText = &Label(*play.FuelRefilledOrNot.Get(), "FuelRefilledOrNOtText");
  play.RefillAmountText = &Label(*play.FuelPopUp.Get(), "RefillAmountText");

  play.CompletePanel = &Panel(canvas, "CompletePanel");
  play.GoldRewardedText = &Label(*play.CompletePanel.Get(), "GoldRewardedText");
  play.RecklessDeductionText = &Label(*play.CompletePanel.Get(), "RecklessDeductionText");
  play.OnTimeBonusText = &Label(*play.CompletePanel.Get(), "OnTimeBonusText");
  play.TotalJobGoldText = &Label(*play.CompletePanel.Get(), "TotalJobGoldText");
  play.GameOverPanel = &Panel(canvas, "GameOverPanel");
  play.GameOverHolder = &Panel(*play.GameOverPanel.Get(), "GameOverHolder", true);
  play.GameOverModeSelection = &Panel(*play.GameOverPanel.Get(), "GameOverModeSelection");
  Image& parking = Picture(canvas, "ParkingImage");
  // The picture is disabled as a component while its object stays active. Shown looks at objects,
  // so it cannot tell whether this picture is visible.
  parking.SetEnabled(false);
  play.ParkingImage = &parking;
  engine.EndCreationBatch();

  engine.BeginCreationBatch();
  // AddTractor reads the drive pointer and sets the tractor pointer, so it must come after the
  // interface and before the camera is given its target.
  AddTractor();
  GameObject& rig = engine.CreateObject("VehicleCamera");
  camera = &rig.AddComponent<VehicleCamera>();
  camera->SetTarget(&tractor->Owner());
  rig.CreateChild("Camera").AddComponent<Camera>();
  engine.EndCreationBatch();
  // Runs the drive's set-up time before the test body starts. Tests that want to watch the set-up
  // itself turn finish_setup off.
  if (setup.finish_setup) game.RunSeconds(kSetUpSeconds);
}

// Also usable after construction: each call makes a new tractor, points the fixture's tractor and
// truck at it and leaves earlier objects in place.
TractorController& DriveFixture::AddTractor() {
  // A light two-axle body on four ray-cast wheels, with the lamps the cockpit switches.
  Engine& engine = game.GetEngine();
  PlayController& play = *drive;
  // This batch lies inside the constructor's batch on the first call and stands alone on later
  // ones, so Begin and End must stay paired here.
  engine.BeginCreationBatch();
  GameObject& root = engine.CreateObject("Tractor");
  root.SetTag("Player");
  auto& rigid = root.AddComponent<RigidBody>();
  rigid.SetMass(kMass);
  rigid.SetCenterOfMass({0.0f, 0.7f, 0.0f});
  rigid.SetLinearDamping(0.05f);
  GameObject& chassis = root.CreateChild("Chassis");
  chassis.GetTransform().SetLocalPosition({0.0f, 0.9f, 0.2f});
  chassis.AddComponent<BoxCollider>().size = {1.8f, 1.0f, 3.8f};
  auto& controller = root.AddComponent<TractorController>();
  tractor = &controller;
  controller.max_speed = 20.0f;  // the template's; the drive's top speed replaces it
  controller.max_engine_torque = 330.0f;
  controller.fuel_tank_capacity = 70.0f;
  controller.fuel_consumption_rate = 0.5f;
  // Weight times 0.7 times the rear wheel radius of 0.72, shared by four wheels: 3200 * 9.81 * 0.7
  // * 0.72 / 4 is about 3955 for each. The handbrake gets half as much again, about 5933. Changing
  // the mass scales both.
  controller.brake_torque = kMass * 9.81f * 0.7f * 0.72f / 4.0f;
  controller.hand_brake_torque = controller.brake_torque * 1.5f;
  controller.rear_anti_roll_horizontal = kMass * 4.0f;
  controller.front_anti_roll = kMass * 2.5f;
  const float rest = RestLength(kSuspension);
  // The mount height is the wheel radius plus the rest length, so a wheel hanging that far below
  // its mount touches the ground level with the tractor's root. The larger rear wheels therefore
  // need higher mounts.
  AddWheel(root, controller, "WheelFL", {-0.8f, 0.45f + rest, 1.15f}, 0.45f, true);
  AddWheel(root, controller, "WheelFR", {0.8f, 0.45f + rest, 1.15f}, 0.45f, true);
  AddWheel(root, controller, "WheelRL", {-0.85f, 0.72f + rest, -1.15f}, 0.72f, false);
  AddWheel(root, controller, "WheelRR", {0.85f, 0.72f + rest, -1.15f}, 0.72f, false);
  // The lamps start hidden to agree with the cockpit's initial Off state.
  controller.LowHeadLightHodler = &Hidden(root, "LowHeadLights");
  controller.HighHeadLightHodler = &Hidden(root, "HighHeadLights");
  controller.BrakeLightHolder = &Hidden(root, "BrakeLights");
  controller.ReverseLightHolder = &Hidden(root, "ReverseLights");
  // The kit's own reverse lamp is the same object: the cockpit's blinking must win.
  controller.reverse_lamps = controller.ReverseLightHolder;
  TruckPlayer& player = root.AddComponent<TruckPlayer>();
  truck = &player;
  player.playController = &play;
  player.SideMirrorLeft = &Hidden(root, "MirrorCameraLeft");
  player.SideMirrorRight = &Hidden(root, "MirrorCameraRight");
  GameObject& wheel_point = root.CreateChild("WheelCameraPosition");
  player.WheelCameraPosition = &wheel_point;
  const char* points[] = {"OldWheelcamPos", "FrontCameraPosition", "RightSideCameraPoition", "LeftSideCameraPosition",
                          "TopCameraPosition"};
  // Must keep the order of the names above, as the loop joins the two arrays by index.
  Ref<GameObject>* fields[] = {&player.OldWheelcamPos, &player.FrontCameraPosition, &player.RightSideCameraPoition,
                               &player.LeftSideCameraPosition, &player.TopCameraPosition};
  for (int i = 0; i < 5; ++i) {
    GameObject& point = root.CreateChild(points[i]);
    // Distinct x values from 1 to 5 make every camera point recognisable by its position alone.
    point.GetTransform().SetLocalPosition({static_cast<float>(i + 1), 2.0f, 0.0f});
    *fields[i] = &point;
  }
  // The parts were placed relative to the root, so moving it takes them all along. The tractor
  // starts 0.05 above the yard and settles onto its wheels.
  root.GetTransform().SetLocalPosition({0.0f, 0.05f, -500.0f});
  engine.EndCreationBatch();
  // During construction the camera rig does not exist yet and gets its target afterwards. A
  // tractor added later takes the existing camera over here.
  if (camera != nullptr) camera->SetTarget(&root);
  return controller;
}

// Undoes what outlives the fixture: the scene manager, the recorded links and the static values
// written by the constructor.
DriveFixture::~DriveFixture() {
  VehicleSceneManager::Clear();
  ExternalLinks::ClearOpened();
  GameController::ResetCrossSceneState();
}

// The press is followed by 2.1 s of game time, so the caller continues after the starting delay
// and not in the middle of it.
void DriveFixture::StartEngine() {
  Click("EngineStartOrStop");
  game.RunSeconds(2.1);
}

// Writes the inputs straight into the tractor with can_control off. Nothing here turns it on
// again, so a test that wants the cockpit's controls back must do that itself.
void DriveFixture::Pedals(float gas, float brake, float steer) {
  tractor->can_control = false;
  tractor->throttle_input = gas;
  tractor->brake_input = brake;
  tractor->steer_input = steer;
}

// Tests the condition before each frame, so one that already holds costs no frame, and once more
// after the last. The limit counts game time in steps of 1/60 s, about 60 frames per second asked
// for. With zero or negative seconds no frame runs.
bool DriveFixture::RunUntil(const std::function<bool()>& done, double seconds) {
  for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
    if (done()) return true;
    game.RunFrames(1);
  }
  return done();
}

int DriveFixture::Cash() { return GameController::Instance().GetTotalCash(); }

// A name that is not found counts as not shown, so a false result does not prove that the object
// exists. Being shown requires all parents to be active too.
bool DriveFixture::Shown(std::string_view name) {
  GameObject* object = game.GetEngine().Find(name);
  return object != nullptr && object->ActiveInHierarchy();
}

std::string DriveFixture::TextOf(std::string_view name) {
  // Labels may sit on hidden panels, which Find does not see: look through the components.
  for (Text* text : game.GetEngine().FindAllOfType<Text>(true)) {
    if (text->Owner().Name() == name) return text->String();
  }
  // The marker cannot match a real label and puts the missing name into the failure message.
  return "<no label " + std::string(name) + ">";
}

glm::vec4 DriveFixture::ColourOf(std::string_view name) {
  // Graphic covers pictures as well as texts, so one lookup serves icons and labels, hidden ones
  // included. The first object with the name wins.
  for (Graphic* graphic : game.GetEngine().FindAllOfType<Graphic>(true)) {
    if (graphic->Owner().Name() == name) return graphic->color;
  }
  // No real colour has negative parts, so a wrong name fails an equality check and does not pass
  // for black or transparent.
  return glm::vec4(-1.0f);
}

// Tells the effect by the clip left on the source, whether or not it is still playing. The result
// is empty when no clip was ever set, and "other" for a clip that is none of the three compared.
std::string DriveFixture::LastEffect() const {
  const AudioSource* source = audio->SFX_AudioSource;
  if (source == nullptr || source->clip == nullptr) return "";
  if (source->clip == audio->ErrorClip) return "Error";
  if (source->clip == audio->AchievementClip) return "Achievement";
  if (source->clip == audio->AlertClip) return "Alert";
  return "other";
}

}  // namespace fm
