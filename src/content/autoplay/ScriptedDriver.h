#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/autoplay/DrivePaths.h"
#include "content/autoplay/DriveReport.h"
#include "content/autoplay/RamTargets.h"
#include "content/autoplay/RoutePilot.h"
#include "content/autoplay/ScreenTouches.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class CountrySource;
class PlayController;
class VehicleController;

/// Plays one job of the drive scene as a player would, touching only what is on the screen:
/// starts the engine and fastens the belt, drives to the trailer and backs onto its hitch, drives
/// on to the job list, takes an unlocked job and a difficulty, follows the road to the
/// destination's parking bay and waits for the job-complete panel. Every stage has a time limit
/// in game seconds; running out ends the drive with that stage named in the report. An ad break
/// or a refill stops a stage's clock, for a while only, so every drive ends.
class ScriptedDriver final : public Component {
 public:
  enum class Stage {
    WaitForDrive,
    StartEngine,
    DriveToTrailer,
    BackOntoTrailer,
    DriveToJobList,
    ChooseJob,
    ChooseDifficulty,
    RestartEngine,
    DriveToFinish,
    WaitForCompletion,
    Done,
  };
  static std::string_view StageName(Stage stage);

  /// The country the scene was built from (for the roads); required.
  std::shared_ptr<const CountrySource> country;
  /// "Easy" or "Tough".
  std::string difficulty = "Easy";
  /// Full gas and no braking once the trailer is on: into whatever is in the way. On the way
  /// the driver swerves into `reckless_knocks` roadside trees and backs off again; on "Tough"
  /// into up to six, closer together, until a knock throws the load off (the flatbeds' low
  /// sides let it; the animal trailer's and the tipper's keep it on).
  bool reckless = false;
  int reckless_knocks = 2;
  /// Stops after this stage instead of going on (for a drive that only needs part of the job).
  std::optional<Stage> stop_after;
  /// Starts at this stage, for a drive already under way (the engine running, the job chosen).
  std::optional<Stage> start_at;

  Stage CurrentStage() const { return stage_; }
  bool Finished() const { return stage_ == Stage::Done; }
  /// Filled once finished; the cash figures are the save file's at the driver's start and end.
  const DriveReport& Report() const { return report_; }
  /// Still at or below this, the tractor counts as standing (km/h).
  static constexpr float kStandingKmh = 0.8f;
  /// Game seconds the given stage may take.
  double TimeLimit(Stage stage) const;
  /// The pilot of the current driving stage.
  const RoutePilot& Pilot() const { return pilot_; }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Enter(Stage stage);
  void Finish(std::string outcome);
  /// One frame of each stage; each returns when it has done its part.
  void WaitForDrive();
  void StartEngine();
  void DriveToTrailer();
  void BackOntoTrailer();
  /// Settles once the trailer is on, then sets off for the job list.
  void OnCoupled();
  void DriveToJobList();
  void ChooseJob();
  void ChooseDifficulty();
  void RestartEngine();
  void DriveToFinish();
  void WaitForCompletion();

  /// Drives the held controls from the pilot's decision for this frame.
  void Steer(bool reversing);
  void Stop();
  bool EngineOn() const;
  /// Closes a full-screen advert once it can be; true while one is up.
  bool CloseAdvert();
  /// Deals with an empty tank; true while that holds the stage up.
  bool Refuel();
  /// Lets go of every control while the drive's ad break is on; true while that holds the stage up.
  bool SitOutAdBreak();
  PilotPose Pose(bool at_anchor) const;
  bool FindHitch(HitchLine& line) const;
  /// The bay of the destination the drive shows, or the layout's when none is shown yet.
  bool FindFinish(glm::vec2& at, glm::vec2& forward) const;
  void PlanToStaging();
  void PlanOntoHitch();
  void PlanToFinish(bool reckless_now);
  /// The first unlocked job this trailer can carry, or -1.
  int PickJob() const;
  void ReadCompletion();
  /// The reckless half of driving to the finish: cruising, swerving into a tree, backing off it
  /// and back onto the road.
  enum class Move { Cruise, Ram, Recoil, Rejoin };
  void DriveRecklessly();
  void PlanRecklessRoute();
  void StartMove(Move move);
  int Deductions() const;

  PlayController* Drive() const;
  VehicleController* Vehicle() const;

  std::unique_ptr<ScreenTouches> touches_;
  mutable Ref<PlayController> drive_;
  Stage stage_ = Stage::WaitForDrive;
  double stage_seconds_ = 0.0;
  /// Game seconds of this stage the ad break and refills have held its clock.
  double held_seconds_ = 0.0;
  /// Seconds since the last tap of the stage, so a tap that did not take is tried again.
  double since_tap_ = 1e9;
  double since_advert_tap_ = 1e9;
  int attempts_ = 0;
  /// Backs past the hitch so far; counted across the stages, which start their own counts afresh.
  int hitch_misses_ = 0;
  double coupled_seconds_ = 0.0;
  RoutePilot pilot_;
  HitchLine hitch_;
  double finish_limit_ = 0.0;
  bool fuel_noted_ = false;
  float fuel_at_start_ = 0.0f;
  float fuel_bought_ = 0.0f;
  float last_fuel_ = 0.0f;
  int last_cash_ = 0;
  bool refuelling_ = false;
  DriveReport report_;
  Move move_ = Move::Cruise;
  double move_seconds_ = 0.0;
  int knocks_done_ = 0;
  int deductions_at_move_ = 0;
  std::vector<RamTarget> ram_targets_;
};

}  // namespace fm
