/*
 * Leads the player from cargo choice to driving: OpenJobCargoSelection, SelectJobCargo,
 * ConfirmJob, then ChooseDifficulty. Locked cargo sends ConfirmJob to a rewarded ad instead, and
 * UnlockCargoItemOrNot handles the outcome, after which the player confirms again. The choice is
 * kept in GameController statics, which the later steps read back. The chase camera is switched
 * off while the cargo camera shows, and comes back once a difficulty is chosen.
 */
#include <string>

#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/JobDetail.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/drive/VehicleCargoSetup.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Shown.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

void SetText(const Ref<Text>& label, const std::string& value) {
  if (Text* text = label.Get()) text->SetText(value);
}

/// The selection highlight: the outline effects of an entry's first two children.
void Highlight(const JobDetail* job, bool on) {
  // There may be no earlier choice to clear, so null is accepted.
  if (job == nullptr) return;
  GameObject& entry = job->Owner();
  for (std::size_t i = 0; i < 2 && i < entry.ChildCount(); ++i) {
    for (Shadow* outline : entry.Child(i).GetComponents<Shadow>()) outline->SetEnabled(on);
  }
}

// Looks for JobDetails, then JobText, then its Text; a break anywhere in that chain gives an empty
// title.
std::string TitleOf(const JobDetail& job) {
  GameObject* details = job.Owner().FindChild("JobDetails");
  GameObject* label = details ? details->FindChild("JobText") : nullptr;
  Text* text = label ? label->GetComponent<Text>() : nullptr;
  return text ? text->String() : std::string();
}

void MakeDynamic(TractorController* vehicle) {
  if (vehicle != nullptr && vehicle->RigidOrNull() != nullptr) vehicle->Rigid().SetKinematic(false);
}

}  // namespace

// The camera set in the scene wins over the active player rig. Both can be missing, so callers
// must check for null.
Camera* PlayController::ChaseCamera() const {
  if (Camera* camera = vehicleCamera.Get()) return camera;
  VehicleCamera* rig = VehicleSceneManager::ActivePlayerCamera();
  return rig ? rig->ViewCamera() : nullptr;
}

void PlayController::OpenJobCargoSelection() {
  SetShown(JobCargoSelectionPanel, true);
  SetShown(PlayPanel, false);
  VehicleCargoSetup* setup = CargoSetup();
  // Leaves before the chase camera is touched, so the view is not switched off with no cargo
  // camera to replace it.
  if (setup == nullptr) return;
  SetShown(setup->CargoSelectionCamera, true);
  if (Camera* camera = ChaseCamera()) camera->SetEnabled(false);
}

void PlayController::SelectJobCargo(int jobindex) {
  AudioController& audio = AudioController::Instance();
  // The animal test compares the list index, not the entry's cargoItems, so jobDetails must keep
  // its animal entries from kFirstAnimalCargo onwards. A refusal hides the play button but keeps
  // the earlier job and its highlight.
  if (jobindex >= static_cast<int>(kFirstAnimalCargo) && GameController::CurrentTrailer != 1) {
    audio.PlaySFX("Error");
    SetShown(LetsPlayBtn, false);
    SetShown(CantSelectAnimalError, true);
    return;
  }
  // The negative test comes before the casts to size_t, which would turn -1 into a huge index. An
  // empty entry is turned away too.
  if (jobindex < 0 || jobindex >= static_cast<int>(jobDetails.size()) || !jobDetails[static_cast<std::size_t>(jobindex)]) {
    Log::Warning("PlayController: no job entry ", jobindex, " of ", jobDetails.size(), "; the choice stays");
    return;
  }
  audio.PlaySFX("BtnClick");
  // Must run before the index changes: CurrentJob() would then give the new entry and the old one
  // would stay outlined.
  Highlight(CurrentJob(), false);
  GameController::CurrentJobIndex = jobindex;
  const JobDetail& job = *jobDetails[static_cast<std::size_t>(jobindex)].Get();
  Highlight(&job, true);
  const std::string_view cargo = CargoItemName(job.cargoItems);
  if (VehicleCargoSetup* setup = CargoSetup()) setup->ShowCargo(cargo);
  GameController::JobTitle = TitleOf(job);
  const StringKey unlocked = pref::CargoItemIsUnlocked(cargo);
  // Writes "No" only for cargo with no record yet, so an earlier "Yes" survives.
  if (!unlocked.Exists()) unlocked.Set("No");
  SetShown(LetsPlayBtn, true);
  ShowLetsPlayLock(unlocked.Is("Yes"));
  SetShown(CantSelectAnimalError, false);
}

// The button holds both looks as children and one is shown at a time; a missing child is skipped.
void PlayController::ShowLetsPlayLock(bool unlocked) {
  GameObject* button = LetsPlayBtn.Get();
  if (button == nullptr) return;
  if (GameObject* open = button->FindChild("Unlocked")) open->SetActive(unlocked);
  if (GameObject* locked = button->FindChild("Locked")) locked->SetActive(!unlocked);
}

void PlayController::ConfirmJob() {
  const JobDetail* job = CurrentJob();
  if (job == nullptr) {
    Log::Warning("PlayController: no job entry ", GameController::CurrentJobIndex, " to confirm");
    return;
  }
  // Anything but a stored "Yes" counts as locked. The return comes before the time scale and
  // panels change, so the selection stays open behind the ad.
  if (!pref::CargoItemIsUnlocked(CargoItemName(job->cargoItems)).Is("Yes")) {
    AdsManager& ads = AdsManager::Instance();
    ads.RewardedAdFor = "UnlockCargoItem";
    ads.ShowRewardedVideoAd(true);
    return;
  }
  MakeDynamic(Vehicle());
  GetEngine().GetTime().SetScale(1.0f);
  PlayClick();
  SetShown(JobCargoSelectionPanel, false);
  SetShown(ModeSelectionPanel, true);
  AnalyticsManager::Instance().TractorMostPlayedCargo(GameController::JobTitle);
}

Routine PlayController::UnlockCargoItemOrNot(bool isrewarded) {
  AudioController& audio = AudioController::Instance();
  const JobDetail* job = CurrentJob();
  // The cargo comes from the job selected when the outcome arrives. It is copied to a string for
  // use in both the message and the preference key.
  const std::string cargo = job ? std::string(CargoItemName(job->cargoItems)) : std::string();
  if (isrewarded) {
    audio.PlaySFX("Achievement");
    SetText(RewardedOrNotPanelTitleText, "<color=lime>CONGRATULATIONS</color>");
    SetText(RewardedOrNotPanelDesText, "CARGO ITEM: " + cargo + " IS UNLOCKED");
    // This record is what lets the next ConfirmJob through; the line after it only changes the
    // button's look.
    if (job != nullptr) pref::CargoItemIsUnlocked(cargo).Set("Yes");
    ShowLetsPlayLock(true);
  } else {
    audio.PlaySFX("Error");
    SetText(RewardedOrNotPanelTitleText, "<color=red>ERROR</color>");
    SetText(RewardedOrNotPanelDesText, "- AD SKIPPED OR NOT AVAILABLE\n- CHECK INTERNET CONNECTION");
  }
  AdsManager::Instance().RewardedAdFor = "";
  SetShown(RewardedOrNotPanel, true);
  co_await WaitRealSeconds{2.0};
  SetShown(RewardedOrNotPanel, false);
}

void PlayController::ChooseDifficulty(std::string_view mode) {
  PlayClick();
  GameController::ToughOrEasyMode = std::string(mode);
  FillJobDetails();
  SetShown(ModeSelectionPanel, false);
  SetShown(PlayPanel, true);
  if (VehicleCargoSetup* setup = vehicleCargoSetup.Get()) {
    SetShown(setup->CargoSelectionCamera, false);
    if (Camera* camera = ChaseCamera()) camera->SetEnabled(true);
  }
  if (TractorController* vehicle = Vehicle()) {
    // The body is freed before the engine starts, since a kinematic one would not answer to
    // driving forces.
    MakeDynamic(vehicle);
    vehicle->StartEngine();
  }
}

void PlayController::RestartWithDifficulty(std::string_view mode) {
  // Stored in a GameController static before the restart begins, so the choice does not depend on
  // this controller's own state.
  GameController::ToughOrEasyMode = std::string(mode);
  IsRestarting();
}

}  // namespace fm
