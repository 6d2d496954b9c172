#include "content/autoplay/ScriptedDriver.h"

#include <algorithm>
#include <cmath>

#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/VehicleController.h"

// The careless player: flat out along the road and off it into a tree now and then; on "Tough"
// into more of them, so a load that a knock can throw is thrown.

namespace fm {

namespace {

using Control = ScreenTouches::Control;

/// A roadside tree closer than this and ahead is swerved into.
constexpr float kSwerveMetres = 30.0f;
/// The aim runs on past the trunk, so the tractor is still pulling when it meets it.
constexpr float kPastTrunk = 4.0f;
/// A swerve that has not hit anything after this long is given up.
constexpr double kRamSeconds = 7.0;
/// Backing off a tree: the gas held in reverse.
constexpr double kRecoilSeconds = 2.5;
/// On "Tough" up to this many knocks along the road, this far apart; more only wedge the
/// tractor among trees.
constexpr int kToughKnocks = 6;
constexpr float kToughSpacing = 110.0f;

RoutePilot::Settings Flat() {
  RoutePilot::Settings s;
  s.reckless = true;
  s.cruise_kmh = 40.0f;
  s.arrive_metres = 1.5f;
  return s;
}

}  // namespace

int ScriptedDriver::Deductions() const {
  const PlayController* drive = Drive();
  return drive != nullptr ? drive->RecklessDeduction : 0;
}

void ScriptedDriver::PlanRecklessRoute() {
  const double limit_before = finish_limit_;
  PlanToFinish(true);
  // A new plan part-way holds no less time than the first one left.
  if (limit_before > 0.0) finish_limit_ = std::max(limit_before, stage_seconds_ + finish_limit_);
  ram_targets_.clear();
  const bool tough = difficulty == "Tough";
  const int knocks = tough ? std::max(reckless_knocks, kToughKnocks) : reckless_knocks;
  if (country == nullptr || knocks_done_ >= knocks) return;
  std::vector<glm::vec2> trunks;
  for (const SceneryPlan::Tree& tree : country->Get().Scenery().trees) trunks.push_back(tree.position);
  RamTargets pick;
  pick.count = knocks - knocks_done_;
  if (tough) pick.spacing = kToughSpacing;
  pick.first_metres = knocks_done_ == 0 ? 60.0f : 30.0f;
  ram_targets_ = pick.Along(pilot_.Path(), trunks);
}

void ScriptedDriver::StartMove(Move move) {
  move_ = move;
  move_seconds_ = 0.0;
  deductions_at_move_ = Deductions();
}

void ScriptedDriver::DriveRecklessly() {
  VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  move_seconds_ += GetEngine().GetTime().DeltaTime();
  const PilotPose pose = Pose(false);
  const bool standing = std::abs(vehicle->SignedSpeed()) <= kStandingKmh;
  switch (move_) {
    case Move::Cruise: {
      if (!ram_targets_.empty()) {
        const glm::vec2 to = ram_targets_.front().position - pose.position;
        const float metres = glm::length(to);
        const bool ahead = metres > 1e-3f && glm::dot(to / metres, pose.forward) > 0.35f;
        if (metres < kSwerveMetres && ahead) {
          pilot_ = RoutePilot({pose.position, ram_targets_.front().position + to / metres * kPastTrunk}, Flat());
          ram_targets_.erase(ram_targets_.begin());
          StartMove(Move::Ram);
          return;
        }
        // Gone by without a clear swerve at it: the next one.
        if (metres < kSwerveMetres * 1.5f && glm::dot(to, pose.forward) < 0.0f) ram_targets_.erase(ram_targets_.begin());
      }
      Steer(false);
      return;
    }
    case Move::Ram: {
      const bool knocked = Deductions() > deductions_at_move_;
      if (knocked || pilot_.Arrived() || move_seconds_ > kRamSeconds) {
        if (knocked) ++knocks_done_;
        Log::Info("scripted driver: ", knocked ? "ran into" : "missed", " a tree; deductions ", Deductions());
        StartMove(Move::Recoil);
        return;
      }
      Steer(false);
      return;
    }
    case Move::Recoil: {
      // Stand, reverse off the trunk, stand again, then forward onto the road.
      if (move_seconds_ < 1.0 || (move_seconds_ < 3.0 && !standing && vehicle->direction > 0)) {
        Stop();
        return;
      }
      if (vehicle->direction > 0 && move_seconds_ < 3.0 + kRecoilSeconds) {
        if (since_tap_ > 0.5) {
          touches_->Tap("Reverse");
          since_tap_ = 0.0;
        }
        return;
      }
      if (move_seconds_ < 3.0 + kRecoilSeconds * 2.0) {
        touches_->Hold(Control::Brake, {}, false);
        touches_->Hold(Control::Left, {}, false);
        touches_->Hold(Control::Right, {}, false);
        touches_->Hold(Control::Gas, "Gas", vehicle->semi_automatic_gear);
        if (!vehicle->semi_automatic_gear) touches_->Hold(Control::Brake, "Handbrake", true);
        return;
      }
      StartMove(Move::Rejoin);
      return;
    }
    case Move::Rejoin: {
      Stop();
      if (!standing) return;
      touches_->Tap("Drive");
      PlanRecklessRoute();
      StartMove(Move::Cruise);
      return;
    }
  }
}

}  // namespace fm
