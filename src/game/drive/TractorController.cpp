/*
 * Binds the kit's vehicle to either a drive or the tutorial and passes engine, fuel, speed and
 * collision events on to it. Drive() and Tutorial() choose the receiver, and with neither present
 * the vehicle runs on its template's figures. The overrides of creation, first frame, physics step
 * and frame call the kit's version as well, and their place before or after that call matters.
 * StopTruckVol, switched with a delay by the engine button, gates the belt check.
 */
#include "game/drive/TractorController.h"

#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/PlayController.h"
#include "game/drive/SeatBeltReminder.h"
#include "game/drive/TruckPlayer.h"
#include "game/drive/TutorialCockpit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"

namespace fm {

void TractorController::OnCreated() {
  VehicleController::OnCreated();
  IsTutorial = pref::IsTruckTutorial.Is("Yes");
  if (!IsTutorial) playController = GetEngine().FindFirstOfType<PlayController>();
  LeaveHoldersToTheGame();
}

// IsTutorial decides before the reference does, so Drive() and Tutorial() are never both non-null.
PlayController* TractorController::Drive() const { return IsTutorial ? nullptr : playController.Get(); }

TutorialCockpit* TractorController::Tutorial() const {
  // Null as well when no tutorial has registered through DriveInTutorial yet, or when the
  // component is not a TutorialCockpit.
  return IsTutorial ? dynamic_cast<TutorialCockpit*>(truckTutorial.Get()) : nullptr;
}

void TractorController::DriveInTutorial(Component& tutorial) {
  IsTutorial = true;
  truckTutorial = &tutorial;
  playController = Ref<PlayController>();
}

void TractorController::LeaveHoldersToTheGame() {
  // Without a drive's cockpit to switch them, the kit keeps its lamps.
  if (Drive() == nullptr) return;
  // The kit would set its lamps every frame and undo what the cockpit's buttons show.
  for (Ref<GameObject>* lamp : {&head_lamps, &brake_lamps, &reverse_lamps}) {
    for (const Ref<GameObject>* holder : {&LowHeadLightHodler, &HighHeadLightHodler, &BrakeLightHolder, &ReverseLightHolder}) {
      if (lamp->Get() != nullptr && *lamp == *holder) *lamp = Ref<GameObject>();
    }
  }
}

void TractorController::OnFirstFrame() {
  // A vehicle made in the same batch as the drive finds it only now.
  if (!IsTutorial && !playController) playController = GetEngine().FindFirstOfType<PlayController>();
  // Repeated from OnCreated because the drive may have been found only just now. A second run is
  // harmless: lamps already released are null and are passed over.
  LeaveHoldersToTheGame();
  // Has to come before the kit's first frame, so that the kit starts with the drive's tank, fuel
  // and top speed instead of the template's. The gauge ranges below need these figures too.
  if (Drive() != nullptr) TakeDriveFigures();
  VehicleController::OnFirstFrame();
  if (PlayController* drive = Drive()) {
    if (Slider* gauge = drive->FuelSlider.Get()) {
      gauge->SetRange(0.0f, fuel_tank_capacity);
      gauge->SetValue(fuel / 2.0f);
    }
    if (Slider* gauge = drive->EngineRPMSlider.Get()) gauge->SetRange(0.0f, max_engine_rpm);
  }
}

void TractorController::TakeDriveFigures() {
  // Zero or less means that no tractor's figure was handed over, so the template's value stands;
  // the top speed below follows the same rule.
  if (GameController::ThisTruckTotalFuel > 0.0f) {
    fuel_tank_capacity = GameController::ThisTruckTotalFuel;
  } else {
    Log::Warning("drive started without the tractor's tank capacity (", GameController::ThisTruckTotalFuel,
                 "); keeping the template's ", fuel_tank_capacity);
  }
  const int vehicle = GameController::Instance().GetTruckData("CurrentTruck");
  fuel = pref::TractorCurrentFuel(vehicle, 0.0f).Get();
  if (GameController::TruckMaxSpeed > 0.0f) {
    max_speed = GameController::TruckMaxSpeed;
  } else {
    Log::Warning("drive started without the tractor's top speed (", GameController::TruckMaxSpeed,
                 " km/h); keeping the template's ", max_speed, " km/h");
  }
}

void TractorController::RefillFuelTank() {
  // The chosen tractor's capacity goes first; the vehicle's own serves when none was handed over.
  // Storing at once keeps the refill even if the drive ends right after.
  fuel = GameController::ThisTruckTotalFuel > 0.0f ? GameController::ThisTruckTotalFuel : fuel_tank_capacity;
  StoreFuel();
}

void TractorController::StoreFuel() const {
  const int vehicle = GameController::Instance().GetTruckData("CurrentTruck");
  pref::TractorCurrentFuel(vehicle, fuel_tank_capacity).Set(fuel);
}

void TractorController::KillOrStartEngine() {
  // Read before KillOrStart, which changes the very state asked about. An engine still starting
  // counts as running, so a press at that moment is a stop.
  const bool stopping = EngineRunning() || EngineStarting();
  KillOrStart();
  // A second press within 1.5 seconds cancels the pending switch; otherwise the older press would
  // still set its own, outdated value.
  StopRoutine("SetStopTruckVolCo");
  StartRoutine(SetStopTruckVolCo(stopping), "SetStopTruckVolCo");
}

Routine TractorController::SetStopTruckVolCo(bool value) {
  co_await WaitRealSeconds{1.5};
  StopTruckVol = value;
}

void TractorController::OnEngineStarting() {
  if (TutorialCockpit* tutorial = Tutorial()) tutorial->ShowEngineState(true);
  PlayController* drive = Drive();
  if (drive == nullptr) return;
  if (GameObject* o = drive->EngineArrowIndicator.Get()) o->Hide();
  if (GameObject* o = drive->EngineOff.Get()) o->Hide();
  if (GameObject* o = drive->EngineOn.Get()) o->Show();
  // Set as soon as the engine begins to start, not when it has caught.
  drive->isEngineRunning = true;
}

void TractorController::OnEngineKilled() {
  if (TutorialCockpit* tutorial = Tutorial()) tutorial->ShowEngineState(false);
  PlayController* drive = Drive();
  if (drive == nullptr) return;
  if (GameObject* o = drive->EngineOff.Get()) o->Show();
  if (GameObject* o = drive->EngineOn.Get()) o->Hide();
  drive->isEngineRunning = false;
}

void TractorController::OnPhysicsStep() {
  VehicleController::OnPhysicsStep();
  // StopTruckVol begins as true, so no belt check happens before the first engine start has been
  // followed by its delay.
  if (TutorialCockpit* tutorial = Tutorial(); tutorial != nullptr && !StopTruckVol) tutorial->CheckSeatBelt(Speed());
  PlayController* drive = Drive();
  if (drive == nullptr) return;
  if (Slider* gauge = drive->GearSlider.Get()) gauge->SetValue(clutch_input);
  if (!drive->IsSeatBeltFastened && !StopTruckVol) CheckSeatBelt(*drive);
}

void TractorController::CheckSeatBelt(PlayController& drive) { drive.SeatBelt().Check(Speed()); }

void TractorController::OnFrame() {
  VehicleController::OnFrame();
  if (PlayController* drive = Drive()) ShowGauges(*drive);
  if (TutorialCockpit* tutorial = Tutorial()) tutorial->ShowEngineRpm(EngineRpm(), max_engine_rpm);
  CheckLowFuel();
}

void TractorController::ShowGauges(PlayController& drive) const {
  if (Slider* gauge = drive.EngineRPMSlider.Get()) gauge->SetValue(EngineRpm());
  if (Slider* gauge = drive.FuelSlider.Get()) gauge->SetValue(fuel / 2.0f);
}

void TractorController::CheckLowFuel() {
  // Warns only above 0 and up to 1: a level of 0.8 triggers it, an empty tank does not. The flag
  // is set even without a drive, and a refill does not bring the warning back.
  if (IsFuelWarning || fuel <= 0.0f || fuel > 1.0f) return;
  IsFuelWarning = true;
  if (PlayController* drive = Drive()) drive->StartRoutine(drive->FuelWarningCo(), "FuelWarningCo");
}

void TractorController::OnCollisionEnter(const Collision& collision) {
  // The cooldown keeps one crash with several contacts from counting repeatedly. Two hard hits 0.3
  // seconds apart add 5 once; another after 1.2 seconds brings the total to 10.
  if (collision.contact_count < 1 || collision.relative_speed <= minimum_collision_force || !gettingcollision) return;
  gettingcollision = false;
  if (!IsTutorial) {
    PlayController* drive = nullptr;
    // The drive known to the TruckPlayer takes precedence; the reference found by this controller
    // is the fallback.
    if (auto* truck = Owner().GetComponent<TruckPlayer>()) drive = truck->playController.Get();
    if (drive == nullptr) drive = playController.Get();
    if (drive != nullptr) drive->RecklessDeduction += kRecklessDeductionPerHit;
  }
  Invoke("ResetGettingCollision", 1.0f, [this] { gettingcollision = true; });
}

}  // namespace fm
