/*
 * Turns world transforms into flat ground paths, gives each path to a new RoutePilot, and converts
 * that pilot's decision for the frame into held screen controls. The planning calls replace
 * pilot_, and Steer follows whichever pilot is current, so a plan has to come before steering.
 * PlanToStaging also fills hitch_, which PlanOntoHitch reads, so those two run in that order. A
 * plan that cannot find what it needs returns early and leaves the previous pilot in place.
 */
#include "content/autoplay/ScriptedDriver.h"

#include <algorithm>
#include <cmath>

#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "game/data/GameController.h"
#include "game/drive/TrailerAttach.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

// The driving half of the scripted driver: where the tractor is, the paths it follows and the
// controls it holds.

namespace fm {

namespace {

using Control = ScreenTouches::Control;

/// How far out on the hitch line the tractor lines up before backing in.
constexpr float kStagingMetres = 17.0f;

glm::vec2 Ground(const glm::vec3& v) { return {v.x, v.z}; }

// Drops the height and rescales to unit length, so (3, 5, 4) becomes (0.6, 0.8). A nearly vertical
// vector has no usable ground heading; it gives +z instead of a division by almost zero.
glm::vec2 GroundDirection(const glm::vec3& v) {
  const glm::vec2 flat{v.x, v.z};
  const float length = glm::length(flat);
  return length > 1e-4f ? flat / length : glm::vec2(0.0f, 1.0f);
}

// Depth first, starting with the root itself; the first match wins and null means no match. Active
// state is not checked.
GameObject* FindTagged(GameObject& root, std::string_view tag) {
  if (root.CompareTag(tag)) return &root;
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    if (GameObject* found = FindTagged(root.Child(i), tag)) return found;
  }
  return nullptr;
}

RoutePilot::Settings Careful(float cruise) {
  RoutePilot::Settings s;
  s.cruise_kmh = cruise;
  // Bends are capped at 7 km/h: cruising at 18 still bends at 7, while a cruise of 5 would bend at
  // 5.
  s.bend_kmh = std::min(cruise, 7.0f);
  s.arrive_kmh = 4.0f;
  s.slow_down_metres = 12.0f;
  s.arrive_metres = 1.5f;
  return s;
}

}  // namespace

void ScriptedDriver::PlanToStaging() {
  if (!FindHitch(hitch_)) return;
  const VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  const Transform& t = vehicle->Owner().GetTransform();
  pilot_ = RoutePilot(DrivePaths::ToStaging(Ground(t.WorldPosition()), GroundDirection(t.Forward()), hitch_,
                                            kStagingMetres),
                      Careful(9.0f));
}

void ScriptedDriver::PlanOntoHitch() {
  const VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  // Signed distance of the anchor from the hitch along the drawbar, ignoring sideways offset:
  // hitch (0, 0), out (0, 1) and anchor (1, 16) give 16. It can be negative past the hitch, hence
  // the floor of 2 below.
  const float out = glm::dot(Pose(true).position - hitch_.hitch, hitch_.out);
  RoutePilot::Settings s;
  s.reverse = true;
  s.cruise_kmh = 4.0f;
  s.bend_kmh = 3.0f;
  s.arrive_kmh = 2.5f;
  s.slow_down_metres = 5.0f;
  // Much tighter than the 1.5 m of Careful, because BackOntoTrailer counts arriving and standing
  // uncoupled as a miss.
  s.arrive_metres = 0.2f;
  s.lookahead_metres = 3.0f;
  s.lookahead_per_kmh = 0.2f;
  s.brake_margin_kmh = 1.5f;
  pilot_ = RoutePilot(DrivePaths::OntoHitch(hitch_, std::max(out, 2.0f)), s);
}

// Also sets the time limit of DriveToFinish from the path length: 600 m gives 60 + 300 = 360 s.
void ScriptedDriver::PlanToFinish(bool reckless_now) {
  const VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr || country == nullptr) return;
  glm::vec2 finish;
  glm::vec2 forward;
  if (!FindFinish(finish, forward)) return;
  const std::vector<glm::vec2> path =
      DrivePaths::ToFinish(Pose(false).position, country->Get(), GameController::StartingLocation,
                           GameController::DestinationLocation, finish, forward);
  RoutePilot::Settings s = Careful(reckless_now ? 40.0f : 18.0f);
  s.reckless = reckless_now;
  pilot_ = RoutePilot(path, s);
  // Walking pace all the way would still arrive: the limit allows for that.
  finish_limit_ = 60.0 + DrivePaths::Length(path) / 2.0;
}

PilotPose ScriptedDriver::Pose(bool at_anchor) const {
  PilotPose pose;
  const VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return pose;
  const Transform& t = vehicle->Owner().GetTransform();
  pose.position = Ground(t.WorldPosition());
  // Without a tagged anchor the position stays at the vehicle's origin. The heading comes from the
  // vehicle in both cases.
  if (at_anchor) {
    if (const GameObject* anchor = FindTagged(vehicle->Owner(), "Anchor")) {
      pose.position = Ground(anchor->GetTransform().WorldPosition());
    }
  }
  pose.forward = GroundDirection(t.Forward());
  pose.right = GroundDirection(t.Right());
  pose.speed_kmh = vehicle->SignedSpeed();
  return pose;
}

void ScriptedDriver::Steer(bool reversing) {
  const VehicleController* vehicle = Vehicle();
  if (vehicle == nullptr) return;
  // The first steered frame fixes the starting fuel; Refuel and Finish do no fuel accounting until
  // this flag is set.
  if (!fuel_noted_) {
    fuel_noted_ = true;
    fuel_at_start_ = vehicle->fuel;
  }
  const PilotDecision d = pilot_.Decide(Pose(reversing));
  // In reverse without the gear buttons the kit's pedals swap: the brake drives backwards.
  const bool swapped = reversing && !vehicle->semi_automatic_gear;
  const bool forward_pedal = swapped ? d.brake : d.gas;
  const bool brake_pedal = swapped ? d.gas : d.brake;
  // The brake wins when both pedals are asked for.
  touches_->Hold(Control::Gas, "Gas", forward_pedal && !brake_pedal);
  touches_->Hold(Control::Brake, "Handbrake", brake_pedal);
  touches_->Hold(Control::Left, "LeftArrow", d.left);
  touches_->Hold(Control::Right, "RightArrow", d.right);
}

void ScriptedDriver::Stop() {
  touches_->Hold(Control::Gas, {}, false);
  touches_->Hold(Control::Left, {}, false);
  touches_->Hold(Control::Right, {}, false);
  const VehicleController* vehicle = Vehicle();
  // A brake pressed here stays down until a later call releases it, so callers repeat Stop while
  // the tractor slows.
  const bool rolling = vehicle != nullptr && std::abs(vehicle->SignedSpeed()) > kStandingKmh;
  touches_->Hold(Control::Brake, "Handbrake", rolling);
}

bool ScriptedDriver::FindHitch(HitchLine& line) const {
  const TrailerAttach* hitch = GetEngine().FindFirstOfType<TrailerAttach>();
  if (hitch == nullptr) return false;
  const TrailerScriptUpdated* trailer = hitch->Owner().GetComponentInParent<TrailerScriptUpdated>();
  line.hitch = Ground(hitch->Owner().GetTransform().WorldPosition());
  // With no trailer found, both points coincide and the distance is 0, so the hitch object's
  // heading is used. The 0.3 m threshold also keeps normalize away from a zero vector.
  const glm::vec2 trailer_at =
      trailer != nullptr ? Ground(trailer->Owner().GetTransform().WorldPosition()) : line.hitch;
  // The drawbar points from the trailer's middle to its hitch; the trailer's own heading when
  // the two coincide.
  line.out = glm::distance(trailer_at, line.hitch) > 0.3f
                 ? glm::normalize(line.hitch - trailer_at)
                 : GroundDirection(hitch->Owner().GetTransform().Forward());
  return true;
}

bool ScriptedDriver::FindFinish(glm::vec2& at, glm::vec2& forward) const {
  const std::string& destination = GameController::DestinationLocation;
  for (std::size_t i = 0; i < GetEngine().RootCount(); ++i) {
    GameObject& root = GetEngine().Root(i);
    if (root.Name() != "FinishPoints") continue;
    GameObject* group = root.FindChild(destination);
    // No group for this destination: leave the search and fall back to the layout.
    if (group == nullptr) break;
    for (std::size_t c = 0; c < group->ChildCount(); ++c) {
      GameObject& bay = group->Child(c);
      if (!bay.ActiveSelf()) continue;
      at = Ground(bay.GetTransform().WorldPosition());
      forward = GroundDirection(bay.GetTransform().Forward());
      return true;
    }
  }
  // Not shown yet (before coupling): the bay the layout puts in the middle.
  const CountryLocation* location = country ? country->Get().FindLocation(destination) : nullptr;
  if (location == nullptr || location->finishes.empty()) return false;
  // Rounds up for even counts: index 2 of 4 or of 5 bays. The empty check above keeps the index
  // valid.
  const GroundPose& bay = location->finishes[location->finishes.size() / 2];
  at = bay.position;
  forward = HeadingDirection(bay.heading);
  return true;
}

}  // namespace fm
