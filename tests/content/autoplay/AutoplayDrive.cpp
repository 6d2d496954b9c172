#include "content/autoplay/AutoplayDrive.h"

#include <glm/gtc/quaternion.hpp>

#include "content/builders/UiBuilder.h"
#include "content/scenes/PlayModeScene.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/VehicleTouchButton.h"

namespace fm {

namespace {

Button& Pressable(GameObject& parent, const std::string& name, glm::vec2 at) {
  return UiBuilder::ButtonWithLabel(parent, name, name, {0.0f, 0.0f}, {0.5f, 0.5f}, at, {110, 60});
}

void Pedal(GameObject& panel, const std::string& name, TouchButtonRole role, glm::vec2 at, PlayController& play) {
  GameObject& pedal =
      UiBuilder::Panel(panel, name, {0.0f, 0.0f}, {0.5f, 0.5f}, at, {120, 120}, {0.3f, 0.3f, 0.3f, 0.6f}).Owner();
  Button& button = pedal.AddComponent<Button>();
  pedal.AddComponent<VehicleTouchButton>().role = role;
  if (role == TouchButtonRole::Gas) button.AddPointerDownListener([&play] { play.OnGasPressedCheckIsEngineStart(); });
  if (role == TouchButtonRole::Brake) {
    button.AddPointerDownListener([&play] { play.OnHandBrakeDown(); });
    button.AddPointerUpListener([&play] { play.OnHandBrakeUp(); });
  }
}

GameObject& HiddenPanel(GameObject& canvas, const std::string& name) {
  GameObject& panel = UiBuilder::Fill(canvas, name);
  panel.Hide();
  return panel;
}

void BuildCockpit(Engine& engine, PlayController& play) {
  engine.BeginCreationBatch();
  GameObject& canvas = UiBuilder::Canvas(engine, "AutoplayCanvas", 5);
  GameObject& panel = UiBuilder::Fill(canvas, "PlayPanel");
  play.PlayPanel = &panel;
  Pedal(panel, "Gas", TouchButtonRole::Gas, {1180, 100}, play);
  Pedal(panel, "Handbrake", TouchButtonRole::Brake, {1040, 100}, play);
  Pedal(panel, "LeftArrow", TouchButtonRole::Left, {100, 100}, play);
  Pedal(panel, "RightArrow", TouchButtonRole::Right, {240, 100}, play);
  float x = 100.0f;
  for (const char* name : {"EngineStartOrStop", "SeatBelt", "Drive", "Reverse"}) {
    Pressable(panel, name, {x, 400}).AddClickListener([&play, name] { play.OnBtnClick(name); });
    x += 130.0f;
  }

  GameObject& jobs = HiddenPanel(canvas, "JobCargoSelectionPanel");
  play.JobCargoSelectionPanel = &jobs;
  for (int index : {22, 29}) {
    const std::string entry = "Job (" + std::to_string(index) + ")";
    Button& button = Pressable(jobs, entry, {200.0f + static_cast<float>(index) * 10.0f, 500});
    button.AddClickListener([&play, index] { play.SelectJobCargo(index); });
    GameObject& details = button.Owner().CreateChild("JobDetails");
    UiBuilder::Label(details, "JobText", index == 22 ? "WOOD BARREL JOB" : "PIG JOB", {0.5f, 0.5f}, {0.5f, 0.5f},
                     {0, -40}, {200, 30});
  }
  Button& lets_play = Pressable(jobs, "LetsPlayBtn", {640, 200});
  lets_play.AddClickListener([&play] { play.OnBtnClick("LetsPlay"); });
  lets_play.Owner().CreateChild("Unlocked");
  lets_play.Owner().CreateChild("Locked").Hide();

  GameObject& modes = HiddenPanel(canvas, "ModeSelectionPanel");
  play.ModeSelectionPanel = &modes;
  Pressable(modes, "EasyMode", {500, 360}).AddClickListener([&play] { play.OnBtnClick("EasyMode"); });
  Pressable(modes, "ToughMode", {780, 360}).AddClickListener([&play] { play.OnBtnClick("ToughMode"); });

  GameObject& complete = HiddenPanel(canvas, "CompletePanel");
  play.CompletePanel = &complete;
  float y = 500.0f;
  for (auto [field, name] : {std::pair{&play.GoldRewardedText, "GoldRewardedText"},
                             std::pair{&play.OnTimeBonusText, "OnTimeBonusText"},
                             std::pair{&play.RecklessDeductionText, "RecklessDeductionText"},
                             std::pair{&play.TotalJobGoldText, "TotalJobGoldText"}}) {
    *field = &UiBuilder::Label(complete, name, "", {0.0f, 0.0f}, {0.0f, 0.0f}, {100, y}, {300, 40});
    y -= 50.0f;
  }
  play.GameOverPanel = &HiddenPanel(canvas, "GameOverPanel");
  play.LoadingPanel = &HiddenPanel(canvas, "LoadingPanel");
  engine.EndCreationBatch();
}

}  // namespace

AutoplayDrive::AutoplayDrive(const std::string& start, const std::string& destination, int trailer, int vehicle)
    : content(GameContent::Load(FURROWMARK_CONTENT_DIR)) {
  game.AddPresentation();
  game.AddPhysics();
  VehicleSceneManager::Clear();
  content.Register(game.GetEngine());
  GameController::StartingLocation = start;
  GameController::DestinationLocation = destination;
  GameController::CurrentTrailer = trailer;
  GameController::JobRewardAmount = 900;
  GameController& data = GameController::Instance();
  data.CreateDataFile();
  data.SetCurrentTruck(vehicle);
  data.SetTotalCash(1000);
  game.LoadScene(kPlayModeSceneName);
  game.RunFrames(2);
  play = game.GetEngine().FindFirstOfType<PlayController>();
  if (play != nullptr) BuildCockpit(game.GetEngine(), *play);
  game.RunFrames(1);
}

AutoplayDrive::~AutoplayDrive() {
  VehicleSceneManager::Clear();
  GameController::ResetCrossSceneState();
}

ScriptedDriver& AutoplayDrive::AddDriver() {
  Engine& engine = game.GetEngine();
  engine.BeginCreationBatch();
  driver = &engine.CreateObject("ScriptedDriver").AddComponent<ScriptedDriver>();
  driver->country = content.country;
  engine.EndCreationBatch();
  return *driver;
}

bool AutoplayDrive::RunDriver(double seconds) {
  for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
    if (driver->Finished()) return true;
    game.RunFrames(1);
  }
  return driver->Finished();
}

VehicleController* AutoplayDrive::Tractor() const { return VehicleSceneManager::ActivePlayerVehicle(); }

void AutoplayDrive::PlaceTractor(glm::vec2 at, glm::vec2 forward) {
  VehicleController* tractor = Tractor();
  if (tractor == nullptr) return;
  const float ground = content.country->Get().HeightAt(at.x, at.y);
  const float yaw = std::atan2(forward.x, forward.y);
  RigidBody& body = tractor->Rigid();
  body.SetPose({at.x, ground + 0.6f, at.y}, glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  body.SetLinearVelocity(glm::vec3(0.0f));
}

}  // namespace fm
