/*
 * Runs the opening of a drive as one coroutine behind a loading panel, along with the steps it
 * calls. StartingCo creates the environment, places the trailer, sets up the vehicle, applies the
 * stored preferences and then swaps the loading panel for the play panel. The job arrives through
 * GameController's static fields and the player's choices through the pref keys, so both have to
 * be set before the coroutine starts. MiniMapNearOrFarSwitch stands outside this sequence.
 */
#include <string>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/GamePlayVehiclesHandler.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "game/drive/VehicleCargoSetup.h"
#include "game/environment/SkyChoices.h"
#include "game/settings/DriveSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/render/Camera.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringWheelControl.h"

namespace fm {

namespace {

// The label goes to the child object named "Text"; a marker without that child, or without a Text
// component on it, is still shown.
void SetMarker(GameObject& marker, std::string_view label) {
  marker.Show();
  GameObject* text_object = marker.FindChild("Text");
  Text* text = text_object ? text_object->GetComponent<Text>() : nullptr;
  if (text != nullptr) text->SetText(std::string(label));
}

}  // namespace

// The two waits add up to three seconds of real time, during which the loading panel stays up.
// Objects the scene may lack are tested one by one, so a missing one skips its own step and the
// rest of the start goes on.
Routine PlayController::StartingCo() {
  Engine& engine = GetEngine();
  SetShown(LoadingPanel, true);
  if (GameObject* environment = engine.Templates().Create("GamePlay/Environment")) {
    environment->SetName("Environment");
    environment->Show();
    Environment = environment;
  }
  co_await WaitRealSeconds{1.0};

  SetShown(MiniMapBase, true);
  PlaceTrailer();
  if (GamePlayVehiclesHandler* handler = _GamePlayVehiclesHandler.Get()) handler->SetUpVehicle(this);
  drive_settings::ApplyAtStart();
  if (SteeringWheelControl* wheel = steeringWheelController.Get()) wheel->Init();
  CurrentControlSide = pref::ControlSide.Is("Left") ? 1 : 2;
  ChangeControlSide(0);
  const std::string control = pref::SteeringControl.Get();
  // At most one of the three flags is true; a stored value that matches none of the names passes
  // three times false.
  SetControlBtns(control == "Arrows", control == "Steering", control == "Tilt");
  if (Text* text = RefillAmountText.Get()) text->SetText("REFILL WITH " + std::to_string(ReFillFuelTankAmount) + " CASH");
  UpdateCash();
  // The upper bound is exclusive, as it is for the index draws of the start and finish points, so
  // the bonus lies between 10 and 49.
  OnTimeBonus = engine.Rng().Range(10, 50);
  ApplyStoredSky();
  co_await WaitRealSeconds{2.0};

  SetShown(LoadingPanel, false);
  SetShown(PlayPanel, true);
  if (drive_settings::TakeNoSensorNotice()) SayNoMotionSensor();
  if (Text* text = LoadingText.Get()) text->SetText("LOADING GAME ASSETS");
  for (const Ref<GameObject>& location : MiniMapBigLocations) {
    GameObject* marker = location.Get();
    if (marker == nullptr) continue;
    // A location that is both start and destination gets "START", since this branch is tested
    // first; markers matching neither name are left untouched.
    if (marker->Name() == GameController::StartingLocation) {
      SetMarker(*marker, "START");
    } else if (marker->Name() == GameController::DestinationLocation) {
      SetMarker(*marker, "FINISH");
    }
  }
  ShowCamera360Fading();
  // Any stored value other than "No" counts as the first time. Storing "No" at once means the next
  // drive starts with the holder hidden.
  if (pref::IsSpeedChangeHolderFirstTime.Is("No")) {
    SetShown(SpeedChangeHolder, false);
  } else {
    pref::IsSpeedChangeHolderFirstTime.Set("No");
    SetShown(SpeedChangeHolder, true);
    ShowMaxSpeed();
  }
  // ToggleStartingPoint::GetStartingPoint reads the same flag, so it must not be cleared before a
  // start point has been picked, or a restart would look like a fresh start there.
  if (GameController::IsRestarting) {
    GameController::IsRestarting = false;
    FillJobDetails();
    SetShown(PlayPanel, true);
  }
}

void PlayController::PlaceTrailer() {
  Engine& engine = GetEngine();
  const std::string path = "Trailers/Trailer" + std::to_string(GameController::CurrentTrailer);
  GameObject* points = CargoTrailerPositions.Get();
  GameObject* point = points ? points->FindChild(GameController::StartingLocation) : nullptr;
  // Checked before the template is created, so a location without a point leaves no stray trailer
  // in the scene.
  if (point == nullptr) {
    Log::Error("PlayController: no trailer point for the location \"", GameController::StartingLocation,
               "\"; no trailer is placed");
    return;
  }
  GameObject* trailer = engine.Templates().Create(path);
  if (trailer == nullptr) return;
  const auto* script = trailer->GetComponent<TrailerScriptUpdated>();
  const float ydiff = script ? script->ydiff : 0.0f;
  // ydiff is the trailer's own height correction: a point at height 2.0 and a ydiff of 0.5 put the
  // trailer at 2.5. Without the script the point's height is used as it is.
  trailer->GetTransform().SetLocalPosition(point->GetTransform().WorldPosition() + glm::vec3(0.0f, ydiff, 0.0f));
  trailer->GetTransform().SetLocalRotation(point->GetTransform().LocalRotation());
  trailer->Show();
  if (auto* setup = trailer->GetComponentInChildren<VehicleCargoSetup>(true)) vehicleCargoSetup = setup;
}

void PlayController::ApplyStoredSky() {
  SkySystem* sky = GetEngine().FindFirstOfType<SkySystem>();
  if (sky == nullptr) return;
  // The sky's own progress is switched off first, so that the stored time, season and weather stay
  // as chosen during the drive.
  sky->time_progression = SkySystem::TimeProgression::None;
  sky->automatic_season = false;
  sky->automatic_weather = false;
  const std::string timeofday = pref::TimeOfDay.Get();
  if (const std::optional<SkyClockChoice> clock = TimeOfDayClock(timeofday)) {
    // Only the hour and minute come from the player's choice; the other arguments are the same for
    // every drive.
    sky->SetClock(2021, 1, clock->hour, clock->minute, 0);
  } else {
    Log::Warning("PlayController: unknown time of day \"", timeofday, "\"; the sky keeps its clock");
  }
  const std::string season = pref::Season.Get();
  // Only these two values change the season; with any other the sky keeps the one it has, without
  // a log entry.
  if (season == "Spring") sky->ChangeSeason(Season::Spring);
  if (season == "Winter") sky->ChangeSeason(Season::Winter);
  const std::string weather = pref::Weather.Get();
  if (const std::optional<std::string_view> preset = WeatherPresetOf(weather)) {
    sky->ChangeWeather(*preset);
  } else {
    Log::Warning("PlayController: unknown weather \"", weather, "\"; the sky keeps its weather");
  }
}

void PlayController::MiniMapNearOrFarSwitch() {
  MiniMapFollower* map = miniMapFollower.Get();
  // The object found here is not stored, so without a set reference the scene is searched again on
  // each call.
  if (map == nullptr) map = GetEngine().FindFirstOfType<MiniMapFollower>();
  if (map != nullptr) map->SetMiniMapPos();
}

}  // namespace fm
