#include "content/autoplay/ScriptedDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/CargoItems.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

/// Backing in is given up and tried again from the staging point after this many misses.
constexpr int kCouplingAttempts = 3;
/// The on-screen buttons are tapped again when they have not taken after this long.
constexpr double kRetapSeconds = 2.5;
/// The tractor's body freezes for half a second after coupling; the driver waits a bit longer.
constexpr double kCouplingSettle = 1.0;
/// The most game seconds an ad break or a refill may stop a stage's clock: a refill and a restart
/// take a few seconds, a break a few more.
constexpr double kMostHeldSeconds = 30.0;
/// The ad network's full-screen adverts and their close control.
constexpr const char* kInterstitialAdvert = "AdInterstitialScreen";
constexpr const char* kRewardedAdvert = "AdRewardedScreen";
constexpr const char* kAdvertClose = "AdClose";
/// Animal jobs start at this entry and need trailer 1.
constexpr int kFirstAnimalJob = static_cast<int>(kFirstAnimalCargo);

/// A figure as a label shows it ("-15" for a deduction); `fallback` when the label is missing.
int Figure(const std::string& text, int fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() ? fallback : static_cast<int>(value);
}


}  // namespace

std::string_view ScriptedDriver::StageName(Stage stage) {
  switch (stage) {
    case Stage::WaitForDrive: return "WaitForDrive";
    case Stage::StartEngine: return "StartEngine";
    case Stage::DriveToTrailer: return "DriveToTrailer";
    case Stage::BackOntoTrailer: return "BackOntoTrailer";
    case Stage::DriveToJobList: return "DriveToJobList";
    case Stage::ChooseJob: return "ChooseJob";
    case Stage::ChooseDifficulty: return "ChooseDifficulty";
    case Stage::RestartEngine: return "RestartEngine";
    case Stage::DriveToFinish: return "DriveToFinish";
    case Stage::WaitForCompletion: return "WaitForCompletion";
    case Stage::Done: return "Done";
  }
  return "?";
}

double ScriptedDriver::TimeLimit(Stage stage) const {
  switch (stage) {
    case Stage::WaitForDrive: return 30.0;
    case Stage::StartEngine: return 15.0;
    case Stage::DriveToTrailer: return 60.0;
    case Stage::BackOntoTrailer: return 120.0;
    case Stage::DriveToJobList: return 60.0;
    case Stage::ChooseJob: return 20.0;
    case Stage::ChooseDifficulty: return 15.0;
    case Stage::RestartEngine: return 15.0;
    // Worked out with the route; until then, as long as any road here could take.
    case Stage::DriveToFinish: return finish_limit_ > 0.0 ? finish_limit_ : 600.0;
    case Stage::WaitForCompletion: return 40.0;
    case Stage::Done: return 1e9;
  }
  return 0.0;
}

void ScriptedDriver::OnCreated() {
  touches_ = std::make_unique<ScreenTouches>(GetEngine());
  report_.start = GameController::StartingLocation;
  report_.destination = GameController::DestinationLocation;
}

void ScriptedDriver::OnDisabled() {
  if (touches_) touches_->ReleaseAll();
}

PlayController* ScriptedDriver::Drive() const {
  // Looked for in the whole world only when the one found before is gone or hidden.
  PlayController* play = drive_.Get();
  if (play == nullptr || !play->Owner().ActiveInHierarchy()) {
    play = GetEngine().FindFirstOfType<PlayController>();
    drive_ = play;
  }
  return play;
}

VehicleController* ScriptedDriver::Vehicle() const { return VehicleSceneManager::ActivePlayerVehicle(); }

bool ScriptedDriver::EngineOn() const {
  const VehicleController* vehicle = Vehicle();
  return vehicle != nullptr && (vehicle->EngineRunning() || vehicle->EngineStarting());
}

void ScriptedDriver::Enter(Stage stage) {
  stage_ = stage;
  stage_seconds_ = 0.0;
  since_tap_ = 1e9;
  attempts_ = 0;
  held_seconds_ = 0.0;
}

void ScriptedDriver::Finish(std::string outcome) {
  touches_->ReleaseAll();
  report_.outcome = std::move(outcome);
  report_.game_seconds = GetEngine().GetTime().SinceStart();
  if (const VehicleController* vehicle = Vehicle(); vehicle != nullptr && fuel_noted_) {
    report_.fuel_used = fuel_at_start_ + fuel_bought_ - vehicle->fuel;
  }
  if (report_.job.empty()) report_.job = GameController::JobTitle;
  report_.cash_after = GameController::Instance().GetTotalCash();
  stage_ = Stage::Done;
}

void ScriptedDriver::OnFirstFrame() {
  report_.cash_before = GameController::Instance().GetTotalCash();
  if (start_at) Enter(*start_at);
}

void ScriptedDriver::OnFrame() {
  if (stage_ == Stage::Done) return;
  const double dt = GetEngine().GetTime().DeltaTime();
  stage_seconds_ += dt;
  since_tap_ += dt;
  since_advert_tap_ += dt;
  if (touches_->IsShown("GameOverPanel")) {
    Finish("game_over");
    return;
  }
  const bool advert = CloseAdvert();
  const bool held = !advert && (SitOutAdBreak() || Refuel());
  // The ad break and an empty tank stop the stage's clock, but only for so long: a hold that
  // never ends runs the stage out of time like anything else.
  if (held && held_seconds_ < kMostHeldSeconds) {
    held_seconds_ += dt;
    stage_seconds_ -= dt;
  }
  if (stage_seconds_ > TimeLimit(stage_)) {
    Log::Warning("scripted driver: ", StageName(stage_), " took longer than ", TimeLimit(stage_), " s",
                 refuelling_ ? " (stuck refilling the tank)" : "");
    Finish("timeout:" + std::string(StageName(stage_)));
    return;
  }
  if (advert || held) return;
  const Stage before = stage_;
  switch (stage_) {
    case Stage::WaitForDrive: WaitForDrive(); break;
    case Stage::StartEngine: StartEngine(); break;
    case Stage::DriveToTrailer: DriveToTrailer(); break;
    case Stage::BackOntoTrailer: BackOntoTrailer(); break;
    case Stage::DriveToJobList: DriveToJobList(); break;
    case Stage::ChooseJob: ChooseJob(); break;
    case Stage::ChooseDifficulty: ChooseDifficulty(); break;
    case Stage::RestartEngine: RestartEngine(); break;
    case Stage::DriveToFinish: DriveToFinish(); break;
    case Stage::WaitForCompletion: WaitForCompletion(); break;
    case Stage::Done: break;
  }
  if (stop_after && before == *stop_after && stage_ != before && stage_ != Stage::Done) {
    Finish("stopped:" + std::string(StageName(before)));
  }
}

bool ScriptedDriver::CloseAdvert() {
  // A full-screen advert is closed the moment its close control shows, as an impatient player
  // would; the stage waits behind it.
  if (!touches_->IsShown(kInterstitialAdvert) && !touches_->IsShown(kRewardedAdvert)) return false;
  if (touches_->IsShown(kAdvertClose) && since_advert_tap_ > 0.5) {
    touches_->Tap(kAdvertClose);
    since_advert_tap_ = 0.0;
  }
  return true;
}

bool ScriptedDriver::Refuel() {
  // An empty tank stops the tractor: the player buys a full one at the pop-up, starts the engine
  // again and drives on, the stage's clock held meanwhile (for a while: see OnFrame).
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return false;
  // Bought fuel counts as used once burnt, and what it cost is not missing pay.
  const bool fuel_rose = fuel_noted_ && vehicle->fuel > last_fuel_;
  const bool at_pop_up = touches_->IsShown("FuelPopUp");
  // The cash is read from the data file, so only where fuel can be bought: at the pop-up, which
  // is up the frame before a refill, and in the frame the tank fills.
  if (fuel_rose || at_pop_up || refuelling_) {
    const int cash = GameController::Instance().GetTotalCash();
    if (fuel_rose) {
      fuel_bought_ += vehicle->fuel - last_fuel_;
      report_.fuel_cost += std::max<std::int64_t>(0, std::int64_t{last_cash_} - cash);
    }
    last_cash_ = cash;
  }
  last_fuel_ = vehicle->fuel;
  if (at_pop_up) {
    // Feet off the pedals, as over the ad break: a dead engine takes no gas.
    if (!refuelling_) touches_->ReleaseAll();
    refuelling_ = true;
    if (since_tap_ > kRetapSeconds) {
      Log::Info("scripted driver: the tank is empty; refilling it");
      touches_->Tap("RefillFuelTank");
      since_tap_ = 0.0;
    }
  } else if (refuelling_) {
    if (vehicle->EngineRunning()) {
      refuelling_ = false;
      touches_->Tap(vehicle->direction < 0 ? "Reverse" : "Drive");
      return false;
    }
    // A tractor still rolling after the refill may have reached the gate meanwhile: the game has
    // stopped it and put up the job list, and the difficulty choice starts the engine; the stage
    // takes it from there.
    if (!touches_->IsShown("EngineStartOrStop")) {
      refuelling_ = false;
      return false;
    }
    if (!EngineOn() && since_tap_ > kRetapSeconds) {
      touches_->Tap("EngineStartOrStop");
      since_tap_ = 0.0;
    }
  } else {
    return false;
  }
  return true;
}

// --- the stages ---------------------------------------------------------------------------------

void ScriptedDriver::WaitForDrive() {
  if (!touches_->IsShown("PlayPanel") || Vehicle() == nullptr) return;
  Enter(Stage::StartEngine);
}

void ScriptedDriver::StartEngine() {
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  if (!EngineOn() && since_tap_ > kRetapSeconds) {
    touches_->Tap("EngineStartOrStop");
    since_tap_ = 0.0;
    return;
  }
  if (!vehicle->EngineRunning()) return;
  const PlayController* drive = Drive();
  // The belt is tapped until it is fastened; a belt that never takes only costs the warning, so
  // after half the stage the drive goes on without it.
  if (drive != nullptr && !drive->IsSeatBeltFastened && touches_->IsShown("SeatBelt")) {
    if (since_tap_ > 0.5) {
      touches_->Tap("SeatBelt");
      since_tap_ = 0.0;
    }
    if (stage_seconds_ < TimeLimit(stage_) * 0.5) return;
  }
  // The gear buttons make the pedals mean the same in both directions.
  touches_->Tap("Drive");
  PlanToStaging();
  Enter(Stage::DriveToTrailer);
}

void ScriptedDriver::DriveToTrailer() {
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  // Pushed off its line (rolling on after an empty tank, say), the tractor can meet the hitch on
  // the way to the staging point.
  if (vehicle->AttachedTrailer() != nullptr) {
    OnCoupled();
    return;
  }
  if (pilot_.Path().empty()) {
    PlanToStaging();
    if (pilot_.Path().empty()) {
      Finish("failed:" + std::string(StageName(stage_)));
      return;
    }
  }
  Steer(false);
  if (!pilot_.Arrived() || std::abs(vehicle->SignedSpeed()) > kStandingKmh) return;
  Stop();
  touches_->Tap("Reverse");
  PlanOntoHitch();
  Enter(Stage::BackOntoTrailer);
}

void ScriptedDriver::OnCoupled() {
  Stop();
  // The body stands frozen for a moment after coupling; then forward on the road to the job list.
  coupled_seconds_ += GetEngine().GetTime().DeltaTime();
  if (coupled_seconds_ < kCouplingSettle) return;
  touches_->Tap("Drive");
  PlanToFinish(false);
  Enter(Stage::DriveToJobList);
}

void ScriptedDriver::BackOntoTrailer() {
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  if (vehicle->AttachedTrailer() != nullptr) {
    OnCoupled();
    return;
  }
  if (vehicle->direction > 0 && vehicle->semi_automatic_gear) {
    if (since_tap_ > kRetapSeconds) {
      touches_->Tap("Reverse");
      since_tap_ = 0.0;
    }
    return;
  }
  Steer(true);
  if (!pilot_.Arrived() || std::abs(vehicle->SignedSpeed()) > kStandingKmh) return;
  // Past the hitch without coupling: pull out and line up again.
  Stop();
  if (++hitch_misses_ >= kCouplingAttempts) {
    Finish("failed:" + std::string(StageName(stage_)));
    return;
  }
  Log::Info("scripted driver: missed the hitch, lining up again (attempt ", hitch_misses_ + 1, ")");
  touches_->Tap("Drive");
  PlanToStaging();
  Enter(Stage::DriveToTrailer);
}

void ScriptedDriver::DriveToJobList() {
  if (touches_->IsShown("JobCargoSelectionPanel")) {
    Stop();
    Enter(Stage::ChooseJob);
    return;
  }
  if (pilot_.Path().empty()) PlanToFinish(false);
  if (!EngineOn()) {
    // Stopped by the gate without a job list to show: nothing more to drive.
    Stop();
    return;
  }
  Steer(false);
}

int ScriptedDriver::PickJob() const {
  const bool animals = GameController::CurrentTrailer == 1;
  for (int i = 0; i < kCargoItemCount; ++i) {
    if (i >= kFirstAnimalJob && !animals) break;
    const std::string_view cargo = kCargoItemNames[static_cast<std::size_t>(i)];
    if (!pref::CargoItemIsUnlocked(cargo).Is("Yes")) continue;
    if (touches_->IsShown("Job (" + std::to_string(i) + ")")) return i;
  }
  return -1;
}

void ScriptedDriver::ChooseJob() {
  if (touches_->IsShown("ModeSelectionPanel")) {
    Enter(Stage::ChooseDifficulty);
    return;
  }
  if (since_tap_ < 0.5) return;
  since_tap_ = 0.0;
  // Once a job is picked, the confirm button shows whether its cargo is open.
  const GameObject* lets_play = touches_->Shown("LetsPlayBtn");
  const GameObject* unlocked = lets_play != nullptr ? lets_play->FindChild("Unlocked") : nullptr;
  if (attempts_ > 0 && lets_play != nullptr && (unlocked == nullptr || unlocked->ActiveSelf())) {
    touches_->Tap("LetsPlayBtn");
    return;
  }
  const int job = PickJob();
  if (job < 0) {
    if (stage_seconds_ > 2.0) Finish("failed:no_unlocked_job");
    return;
  }
  const std::string entry = "Job (" + std::to_string(job) + ")";
  touches_->Tap(entry);
  if (const GameObject* shown = touches_->Shown(entry)) {
    const GameObject* label = shown->FindChild("JobDetails/JobText");
    const Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr;
    if (text != nullptr) report_.job = text->PlainText();
  }
  if (report_.job.empty()) report_.job = std::string(kCargoItemNames[static_cast<std::size_t>(job)]);
  ++attempts_;
}

void ScriptedDriver::ChooseDifficulty() {
  if (!touches_->IsShown("ModeSelectionPanel")) {
    if (touches_->IsShown("PlayPanel")) {
      report_.job = GameController::JobTitle.empty() ? report_.job : GameController::JobTitle;
      Enter(Stage::RestartEngine);
    }
    return;
  }
  if (since_tap_ < 0.5) return;
  since_tap_ = 0.0;
  touches_->Tap(difficulty == "Tough" ? "ToughMode" : "EasyMode");
}

void ScriptedDriver::RestartEngine() {
  // The difficulty button starts the engine itself; it is pressed only when that did not happen.
  if (!EngineOn() && stage_seconds_ > 1.0 && since_tap_ > kRetapSeconds) {
    touches_->Tap("EngineStartOrStop");
    since_tap_ = 0.0;
  }
  const VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr || !vehicle->EngineRunning()) return;
  touches_->Tap("Drive");
  if (reckless) {
    PlanRecklessRoute();
  } else {
    PlanToFinish(false);
  }
  Enter(Stage::DriveToFinish);
}

void ScriptedDriver::DriveToFinish() {
  if (touches_->IsShown("CompletePanel") || !touches_->IsShown("PlayPanel")) {
    Stop();
    Enter(Stage::WaitForCompletion);
    return;
  }
  if (reckless) {
    DriveRecklessly();
    return;
  }
  if (pilot_.Path().empty()) PlanToFinish(false);
  Steer(false);
}

void ScriptedDriver::WaitForCompletion() {
  touches_->ReleaseAll();
  if (!touches_->IsShown("CompletePanel")) return;
  ReadCompletion();
  Finish("completed");
}

void ScriptedDriver::ReadCompletion() {
  const PlayController* drive = Drive();
  report_.base_reward = Figure(touches_->Read("GoldRewardedText"), GameController::JobRewardAmount);
  report_.bonus = Figure(touches_->Read("OnTimeBonusText"), drive ? drive->OnTimeBonus : 0);
  report_.deductions = std::abs(Figure(touches_->Read("RecklessDeductionText"), drive ? drive->RecklessDeduction : 0));
  report_.pay = Figure(touches_->Read("TotalJobGoldText"), drive ? drive->TotalJobGold : 0);
}

}  // namespace fm
