/*
 * Builds the drive scene, runs it past its set-up and lets a test step a scripted driver through
 * it frame by frame. The job, the saved data and the active vehicle are shared through static
 * calls, so the constructor writes them before the scene loads and the destructor clears the
 * vehicle and the cross-scene state for the next drive. RunDriver uses the driver that AddDriver
 * made, so AddDriver comes first.
 */
#include "content/autoplay/AutoplayDrive.h"

#include <glm/gtc/quaternion.hpp>

#include "content/scenes/DriveHandOver.h"
#include "content/scenes/PlayModeScene.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

AutoplayDrive::AutoplayDrive(const std::string& start, const std::string& destination, int trailer, int vehicle,
                             std::optional<float> stored_fuel)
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
  if (stored_fuel) pref::TractorCurrentFuel(vehicle, 0.0f).Set(*stored_fuel);
  HandOverToTheDrive(content);
  game.LoadScene(kPlayModeSceneName);
  // The drive's set-up takes 3 s before the vehicle stands and the driving panel is up.
  game.RunSeconds(3.5);
  play = game.GetEngine().FindFirstOfType<PlayController>();
}

AutoplayDrive::~AutoplayDrive() {
  VehicleSceneManager::Clear();
  GameController::ResetCrossSceneState();
}

ScriptedDriver& AutoplayDrive::AddDriver() {
  Engine& engine = game.GetEngine();
  engine.BeginCreationBatch();
  driver = &engine.CreateObject("ScriptedDriver").AddComponent<ScriptedDriver>();
  // The country is set while the batch is still open, so the component has its map when the batch
  // ends.
  driver->country = content.country;
  engine.EndCreationBatch();
  return *driver;
}

bool AutoplayDrive::RunDriver(double seconds) {
  // Game time is counted in frames of 1/60 s, so 180 seconds is about 10800 frames; a driver that
  // has finished costs no further frame.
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
  // Yaw is measured from +z towards +x, hence x first: forward (0, 1) gives 0 and (1, 0) gives a
  // quarter turn.
  const float yaw = std::atan2(forward.x, forward.y);
  RigidBody& body = tractor->Rigid();
  body.SetPose({at.x, ground + 0.6f, at.y}, glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f)));
  body.SetLinearVelocity(glm::vec3(0.0f));
}

}  // namespace fm
