#pragma once

#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

class PlayController;
class TutorialCockpit;

/// The kit's vehicle controller with what this game adds: the lamp holders the cockpit switches,
/// the tank and top speed of the chosen tractor, the low-fuel warning, the cockpit's gauges and
/// engine button, the seat-belt check and the count of hard knocks.
///
/// Outside a drive (no `PlayController` in the scene, as on the test field) the template's own
/// figures stand and nothing of the drive is touched.
class TractorController final : public VehicleController {
 public:
  /// Lamp holders the cockpit shows and hides; any may be empty. The kit leaves alone a lamp
  /// of its own that is the same object as one of these.
  Ref<GameObject> LowHeadLightHodler;
  Ref<GameObject> HighHeadLightHodler;
  Ref<GameObject> BrakeLightHolder;
  Ref<GameObject> ReverseLightHolder;
  /// While true the seat-belt check is off: the engine is off, going off, or the drive paused.
  bool StopTruckVol = true;
  /// Read from "IsTruckTutorial" when created: the tutorial drives this vehicle.
  bool IsTutorial = false;
  /// The low-fuel warning has started in this vehicle's life; never cleared.
  bool IsFuelWarning = false;
  /// A hard knock may be counted; off for a second of game time after each counted one.
  bool gettingcollision = true;
  /// The drive this vehicle runs in; found when created, outside the tutorial.
  Ref<PlayController> playController;
  /// The tutorial's controller, when the tutorial drives this vehicle; the engine button, the
  /// gauges and the belt lamp of the tutorial are switched through it.
  Ref<Component> truckTutorial;

  /// From now on the tutorial drives this vehicle: `tutorial` (a component that is also a
  /// `TutorialCockpit`) gets the engine button, the belt check and the rpm gauge, and no drive
  /// counts its knocks.
  void DriveInTutorial(Component& tutorial);

  /// Tank full with the chosen tractor's capacity, and stored for the next drive.
  void RefillFuelTank();
  /// The cockpit's engine button: kill or start, then the belt check follows 1.5 s of real time
  /// later (off after a kill, on after a start).
  void KillOrStartEngine();
  /// Stores the level under the current vehicle's fuel key.
  void StoreFuel() const;

  /// Added to the drive's reckless deduction for each counted knock.
  static constexpr int kRecklessDeductionPerHit = 5;
  /// Above this speed (km/h) an open belt warns.
  static constexpr float kSeatBeltSpeed = 10.0f;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnEngineStarting() override;
  void OnEngineKilled() override;

 private:
  /// The drive, outside the tutorial; null on the test field.
  PlayController* Drive() const;
  /// The tutorial's cockpit, when the tutorial drives this vehicle and has said so.
  TutorialCockpit* Tutorial() const;
  void TakeDriveFigures();
  void LeaveHoldersToTheGame();
  void CheckSeatBelt(PlayController& drive);
  void CheckLowFuel();
  void ShowGauges(PlayController& drive) const;
  Routine SetStopTruckVolCo(bool value);
};

}  // namespace fm
