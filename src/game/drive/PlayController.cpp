/*
 * Starts, pauses, resumes and leaves the drive, and carries the chosen job from GameController's
 * fields to the trailer, the map and the labels. Steps that need the tractor look it up through
 * Vehicle() each time and do without it when there is none. PauseCo stops the time scale, and
 * Resume and GoToScene set it back to 1, so a new way out of the pause has to do the same.
 * SetUpJobCargo stores the reward that FillJobDetails then prints.
 */
#include "game/drive/PlayController.h"

#include <string>

#include "game/ads/AdBrake.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/JobDetail.h"
#include "game/drive/TractorController.h"
#include "game/drive/VehicleCargoSetup.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

void PlayController::OnCreated() {
  // PauseCo brings the scale down to 0, so a new drive sets it to 1 itself rather than rely on how
  // the last one ended.
  GetEngine().GetTime().SetScale(1.0f);
  pref::CargoItemIsUnlocked("Pig").WriteDefaultIfMissing();
  pref::CargoItemIsUnlocked("WoodBarrel").WriteDefaultIfMissing();
  // Advert results come back by name. This one is handled at once, while the cargo unlock below is
  // a routine and has to be started on the drive.
  RewardedResultRouter::RegisterTarget<PlayController>(
      "FreeGoldRewardedOrNot", [](PlayController& drive, bool rewarded) { drive.FreeGoldRewardedOrNot(rewarded); });
  RewardedResultRouter::RegisterTarget<PlayController>("UnlockCargoItemOrNot", [](PlayController& drive, bool rewarded) {
    drive.StartRoutine(drive.UnlockCargoItemOrNot(rewarded), "UnlockCargoItemOrNot");
  });
}

void PlayController::OnFirstFrame() {
  GameController::Instance().IsGameOver = false;
  const float alpha = InterfaceAlpha();
  Colour(DriveText, kRed, alpha);
  Colour(ReverseText, kWhite, alpha);
  if (Text* text = LoadingText.Get()) text->SetText("LOADING JOB");
  if (Text* text = CameraNumberText.Get()) text->SetText(std::to_string(CameraNumber) + "/7");
  StartRoutine(StartingCo(), "StartingCo");
  if (!AdsManager::Instance().GameOfflineStatus()) AdsManager::Instance().StartCheckInternetConnection();
}

TractorController* PlayController::Vehicle() const {
  // Null both when no vehicle is active and when the active one is of another type, so callers
  // check the result before use.
  return dynamic_cast<TractorController*>(VehicleSceneManager::ActivePlayerVehicle());
}

void PlayController::OnFrame() {
  TractorController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  UpdateIndicatorSound(*vehicle);
  CheckEmptyTank(*vehicle);
}

float PlayController::InterfaceAlpha() const { return pref::Transparency.Get(); }

void PlayController::PlayClick() { AudioController::Instance().PlaySFX("BtnClick"); }

void PlayController::Colour(const Ref<Text>& text, const glm::vec3& colour, float alpha) {
  if (Text* t = text.Get()) t->color = glm::vec4(colour, alpha);
}

Routine PlayController::PauseCo() {
  SetAutoAdStatus("Stop", false);
  if (GameObject* o = PlayPanel.Get()) o->Hide();
  if (GameObject* o = LoadingPanel.Get()) o->Show();
  TractorController* vehicle = Vehicle();
  // Set just for a running engine; Resume clears it under the same condition.
  if (vehicle != nullptr && vehicle->EngineRunning()) vehicle->StopTruckVol = true;
  GetEngine().GetTime().SetScale(0.0f);
  // Stored on entering the pause because GoToScene, which leaves the drive, does not store the
  // fuel itself.
  StoreVehicleFuel();
  // Real seconds are needed here: the time scale is already 0, so a wait in game seconds would not
  // end and the pause panel would not appear.
  co_await WaitRealSeconds{0.5};
  co_await WaitRealSeconds{0.5};
  if (GameObject* o = LoadingPanel.Get()) o->Hide();
  if (GameObject* o = PausePanel.Get()) o->Show();
  ChangeControlSide(0);
}

void PlayController::Resume() {
  PlayClick();
  if (GameObject* o = PlayPanel.Get()) o->Show();
  if (GameObject* o = PausePanel.Get()) o->Hide();
  // Puts the pause menu back on its job page, so the next pause opens there even if the player
  // left it on the controls.
  ShowControlPage(false);
  GetEngine().GetTime().SetScale(1.0f);
  TractorController* vehicle = Vehicle();
  if (vehicle != nullptr && vehicle->EngineRunning()) vehicle->StopTruckVol = false;
  if (AdBrake* brake = _adBrake.Get()) brake->SetCountdownStatus("Start");
}

void PlayController::ShowControlPage(bool control) {
  if (GameObject* o = ControlSideSection.Get()) o->SetActive(control);
  if (GameObject* o = PauseJobDescriptionSection.Get()) o->SetActive(!control);
}

void PlayController::StoreVehicleFuel() const {
  if (TractorController* vehicle = Vehicle()) vehicle->StoreFuel();
}

void PlayController::GoToScene(std::string_view SceneName) {
  PlayClick();
  if (GameObject* o = LoadingPanel.Get()) o->Show();
  // The call may come from the pause menu with the scale at 0, and the next scene would then start
  // frozen.
  GetEngine().GetTime().SetScale(1.0f);
  if (SceneName == "GameLoading") GameController::IsFromPlay = true;
  GetEngine().Scenes().Load(SceneName);
}

void PlayController::IsRestarting() {
  PlayClick();
  if (GameObject* environment = Environment.Get()) GetEngine().Destroy(*environment);
  if (GameObject* base = MiniMapBase.Get()) GetEngine().Destroy(*base);
  if (Text* text = LoadingText.Get()) text->SetText("RESTARTING");
  if (GameObject* o = LoadingPanel.Get()) o->Show();
  // Set before the load and kept in a static field, so it outlives the objects of the scene being
  // replaced.
  GameController::IsRestarting = true;
  const std::string scene = GetEngine().Scenes().ActiveName();
  GoToScene(scene);
}

void PlayController::UpdateCash() {
  for (const Ref<Text>& label : TotalCashText) {
    if (Text* text = label.Get()) text->SetText(std::to_string(GameController::Instance().GetTotalCash()));
  }
}

void PlayController::SetAutoAdStatus(std::string_view countdownstatus, bool resettimeornot) {
  AdBrake* brake = _adBrake.Get();
  if (brake == nullptr) return;
  brake->SetCountdownStatus(countdownstatus);
  if (resettimeornot) brake->ResetAdTimer();
}

void PlayController::OnTrailerAttached() {
  // Start "A" and destination "B" give the template name "MiniMap/A/ToB", so a location's name has
  // to match the template's spelling exactly.
  const std::string route = "MiniMap/" + GameController::StartingLocation + "/To" + GameController::DestinationLocation;
  GameObject* map = GetEngine().Templates().Has(route) ? GetEngine().Templates().Create(route) : nullptr;
  GameObject* finishes = FinishPoints.Get();
  // Without a route map the finish points stay hidden too, and the route is reported to analytics
  // as "_A_To_B".
  if (map == nullptr || finishes == nullptr) {
    AnalyticsManager::Instance().DestinationMinimap("_" + GameController::StartingLocation + "_To_" +
                                                    GameController::DestinationLocation);
    return;
  }
  route_map_ = map;
  if (map->ChildCount() > 0) map->Child(0).Show();
  finishes->Show();
  if (GameObject* finish = finishes->FindChild(GameController::DestinationLocation)) finish->Show();
}

void PlayController::CargoJobLikeDislikeFeedback(std::string_view LikeOrDislike) {
  AnalyticsManager::Instance().CargoJobLikeDislike(GameController::JobTitle, LikeOrDislike);
}

VehicleCargoSetup* PlayController::CargoSetup() {
  // Searches the scene just while the reference is empty; later calls reuse what was found.
  if (!vehicleCargoSetup) vehicleCargoSetup = GetEngine().FindFirstOfType<VehicleCargoSetup>();
  return vehicleCargoSetup.Get();
}

JobDetail* PlayController::CurrentJob() const {
  const int index = GameController::CurrentJobIndex;
  // With five entries the indices 0 to 4 pass. An entry in range can still be an empty reference,
  // which also comes back as null.
  if (index < 0 || index >= static_cast<int>(jobDetails.size())) return nullptr;
  return jobDetails[static_cast<std::size_t>(index)].Get();
}

bool PlayController::SetUpJobCargo() {
  VehicleCargoSetup* setup = CargoSetup();
  if (setup == nullptr) return false;
  const JobDetail* job = CurrentJob();
  if (job == nullptr) {
    Log::Warning("PlayController: no job entry ", GameController::CurrentJobIndex, " of ", jobDetails.size(),
                 "; the trailer keeps its loads and the job labels stay as they are");
    return false;
  }
  // The entry's own cargo kind and reward are used, and the reward is copied to GameController,
  // where FillJobDetails reads it for the labels.
  setup->SetupCargo(CargoItemName(job->cargoItems));
  GameController::JobRewardAmount = job->JobReward;
  return true;
}

void PlayController::FillJobDetails() {
  if (GameObject* o = PauseBtn.Get()) o->Show();
  // The pause button is already shown by now, so the player can pause even without a job. The
  // cargo has to be set up before the labels are filled, as that step writes JobRewardAmount.
  if (!SetUpJobCargo()) return;
  for (const Ref<Text>& label : JobTitleTexts) {
    if (Text* text = label.Get()) text->SetText(GameController::JobTitle);
  }
  for (const Ref<Text>& label : FromCountryTexts) {
    if (Text* text = label.Get()) text->SetText(GameController::StartingLocation);
  }
  for (const Ref<Text>& label : ToCountryTexts) {
    if (Text* text = label.Get()) text->SetText(GameController::DestinationLocation);
  }
  for (const Ref<Text>& label : RewardAmountText) {
    if (Text* text = label.Get()) text->SetText(std::to_string(GameController::JobRewardAmount));
  }
}

}  // namespace fm
