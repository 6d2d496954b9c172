/*
 * Poses the camera rig behind the target or at a point on it. OnLateFrame and Snap both go through
 * UpdateRig, which picks the pose by mode and writes it to the rig's transform. In chase mode the
 * eased heading and height give a wanted position, which raycasts then pull in front of obstacles
 * and lift off the ground. Those corrections are not fed back into the eased values, so the view
 * returns to its wanted place as soon as the way is clear.
 */
#include "platform/vehicle/VehicleCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// The rays pass through the target's bodies; what else may be passed (its loose colliders,
// moving bodies) is stepped over one by one.
constexpr int kMaxSkippedHits = 8;
// Just past a skipped hit, so the next cast does not meet the same surface again.
constexpr float kStepPast = 0.01f;
// The ground probe starts this far above the view; higher would find roofs over a shed.
constexpr float kGroundProbeAbove = 2.0f;

// Climbs the parents; `root` counts as within itself and a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject& root) {
  for (; object != nullptr; object = object->Parent()) {
    if (object == &root) return true;
  }
  return false;
}

// Depth first, so a match deep under an earlier child wins over a later direct child. The root's
// own name is not tested.
GameObject* FindByName(const GameObject& root, std::string_view name) {
  for (std::size_t i = 0; i < root.ChildCount(); ++i) {
    GameObject& child = root.Child(i);
    if (child.Name() == name) return &child;
    if (GameObject* found = FindByName(child, name)) return found;
  }
  return nullptr;
}

// Brings an angle into -pi to pi.
float WrapAngle(float radians) {
  return std::remainder(radians, glm::two_pi<float>());
}

// Share of the remaining gap closed in `dt` at `rate` per second, independent of frame rate.
float Approach(float rate, float dt) { return 1.0f - std::exp(-std::max(rate, 0.0f) * dt); }

// Turned so that its forward axis (+z) points along `direction`, upright.
glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback) {
  const float length = glm::length(direction);
  // Points that coincide give no direction to look in; the negated test also sends NaN to the
  // fallback.
  if (!(length > 1e-5f)) return fallback;
  const glm::vec3 forward = direction / length;
  // Looking almost straight up or down, kUp would be nearly parallel to the view and leave the
  // roll undefined, so z stands in.
  const glm::vec3 up = std::abs(glm::dot(forward, kUp)) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : kUp;
  return glm::quatLookAtLH(forward, up);
}

}  // namespace

void VehicleCamera::SetTarget(GameObject* target) {
  const bool changed = target != target_.Get();
  target_ = Ref<GameObject>(target);
  // Setting the same target again keeps the easing and the points already found.
  if (!changed) return;
  // The points belong to the old target. Custom ones must therefore be assigned after SetTarget,
  // not before.
  cockpit_point = {};
  wheel_point = {};
  warned_missing_point_ = false;
  Snap();
}

Camera* VehicleCamera::ViewCamera() const { return Owner().GetComponentInChildren<Camera>(true); }

void VehicleCamera::SetNearClip(float metres) {
  Camera* view = ViewCamera();
  if (view == nullptr) {
    Log::Warning("vehicle camera ", Owner().Path(), " has no view camera for a near clip of ", metres);
    return;
  }
  // Checked against the current far clip, so to move both planes out beyond it, set the far clip
  // first. NaN fails the test too.
  if (!(metres > 0.0f) || !(metres < view->far_clip)) {
    Log::Warning("vehicle camera near clip ", metres, " ignored: it must lie between 0 and the far clip ",
                 view->far_clip);
    return;
  }
  view->near_clip = metres;
}

void VehicleCamera::SetFarClip(float metres) {
  Camera* view = ViewCamera();
  if (view == nullptr) {
    Log::Warning("vehicle camera ", Owner().Path(), " has no view camera for a far clip of ", metres);
    return;
  }
  if (!(metres > view->near_clip) || !std::isfinite(metres)) {
    Log::Warning("vehicle camera far clip ", metres, " ignored: it must lie beyond the near clip ", view->near_clip);
    return;
  }
  view->far_clip = metres;
}

void VehicleCamera::Snap() {
  // Stays set if the rig cannot be posed now, being disabled or without a target, and is honoured
  // by a later late frame.
  snap_pending_ = true;
  if (IsActiveAndEnabled()) UpdateRig(0.0f, true);
}

void VehicleCamera::OnEnabled() {
  // The first camera enabled takes the slot; one enabled later does not push it out.
  if (VehicleSceneManager::ActivePlayerCamera() == nullptr) VehicleSceneManager::SetActivePlayerCamera(this);
  snap_pending_ = true;
}

void VehicleCamera::OnDisabled() {
  if (VehicleSceneManager::ActivePlayerCamera() == this) VehicleSceneManager::SetActivePlayerCamera(nullptr);
}

void VehicleCamera::OnLateFrame() { UpdateRig(GetEngine().GetTime().DeltaTime(), snap_pending_); }

void VehicleCamera::UpdateRig(float dt, bool snap) {
  GameObject* target = target_.Get();
  // Returns before the flag is cleared, so a pending snap waits for a target.
  if (target == nullptr) return;
  // Easing from the old view would swing the camera through the tractor.
  if (mode != shown_mode_) snap = true;
  shown_mode_ = mode;
  snap_pending_ = false;

  Pose pose;
  switch (mode) {
    case VehicleCameraMode::Chase:
      pose = ChasePose(*target, dt, snap);
      break;
    case VehicleCameraMode::Cockpit:
      pose = PointPose(*target, cockpit_point, "CockpitCameraPoint");
      break;
    case VehicleCameraMode::Wheel:
      pose = PointPose(*target, wheel_point, "WheelCameraPosition");
      break;
  }
  Transform& rig = GetTransform();
  rig.SetWorldPosition(pose.position);
  rig.SetWorldRotation(pose.rotation);
}

VehicleCamera::Pose VehicleCamera::ChasePose(const GameObject& target, float dt, bool snap) {
  const Transform& t = target.GetTransform();
  const glm::vec3 origin = t.WorldPosition();
  const glm::vec3 forward = t.Forward();
  // Nose up or down the heading is kept, so a tractor on its end does not spin the view.
  const bool has_heading = forward.x * forward.x + forward.z * forward.z > 1e-4f;
  // Zero along +z, growing towards +x; `behind` below reverses the same convention.
  const float wanted_heading = has_heading ? std::atan2(forward.x, forward.z) : heading_;
  const float wanted_height = origin.y + chase_height;
  if (snap) {
    heading_ = wanted_heading;
    height_ = wanted_height;
  } else {
    // The inner wrap turns the short way: from 170 to -170 degrees is +20, not -340. At a rate of
    // 3 and a 0.02 s frame about 6% of the gap is closed.
    heading_ = WrapAngle(heading_ + WrapAngle(wanted_heading - heading_) * Approach(heading_damping, dt));
    height_ += (wanted_height - height_) * Approach(height_damping, dt);
  }

  const glm::vec3 behind{-std::sin(heading_), 0.0f, -std::cos(heading_)};
  glm::vec3 wanted = origin + behind * std::max(chase_distance, 0.0f);
  wanted.y = height_;
  const glm::vec3 look_at = origin + kUp * look_height;

  Pose pose;
  // The ground check comes last, since pulling the view in along the slanted line changes both its
  // height and the ground under it.
  pose.position = KeepAboveGround(target, PullInFrontOfObstacles(target, look_at, wanted));
  // The aim uses the corrected position, so the target stays centred after a pull or a lift; the
  // heading serves if the two points coincide.
  pose.rotation = LookRotation(look_at - pose.position, glm::angleAxis(heading_, kUp));
  return pose;
}

VehicleCamera::Pose VehicleCamera::PointPose(const GameObject& target, Ref<GameObject>& point, const char* name) {
  GameObject* found = point.Get();
  if (found == nullptr) {
    found = FindByName(target, name);
    // Kept in the caller's field, so the tree is searched again only while nothing is found or the
    // found object is gone.
    point = Ref<GameObject>(found);
  }
  if (found == nullptr) {
    // The lookup repeats each frame while the point is missing; the flag keeps the log to one
    // warning until the target changes.
    if (!warned_missing_point_) {
      Log::Warning("vehicle camera: ", target.Path(), " has no ", name, "; the view sits on the target");
      warned_missing_point_ = true;
    }
    const Transform& t = target.GetTransform();
    return {t.WorldPosition() + kUp * look_height, t.WorldRotation()};
  }
  const Transform& t = found->GetTransform();
  return {t.WorldPosition(), t.WorldRotation()};
}

glm::vec3 VehicleCamera::PullInFrontOfObstacles(const GameObject& target, const glm::vec3& pivot,
                                                const glm::vec3& wanted) const {
  PhysicsWorld* physics = PhysicsWorld::CurrentOrNull();
  const glm::vec3 span = wanted - pivot;
  const float length = glm::length(span);
  // Without physics, or with no distance to cover, there is nothing to cast along.
  if (physics == nullptr || !(length > 1e-4f)) return wanted;
  const glm::vec3 direction = span / length;

  // Measured from the pivot, not from the last cast, so hits at different steps share one scale.
  float travelled = 0.0f;
  for (int i = 0; i < kMaxSkippedHits && travelled < length; ++i) {
    RaycastHit hit;
    const glm::vec3 from = pivot + direction * travelled;
    const auto targets = moving_bodies_block ? PhysicsWorld::RayTargets::All : PhysicsWorld::RayTargets::StaticAndKinematic;
    if (!physics->Raycast(from, direction, length - travelled, hit, obstacle_layers, targets, &target)) return wanted;
    const float at = travelled + hit.distance;
    // A collider may belong to the target through its own object or through the body it is
    // attached to.
    const bool own = IsWithin(hit.object, target) || (hit.body != nullptr && IsWithin(&hit.body->Owner(), target));
    const bool passable = own || (!moving_bodies_block && hit.body != nullptr && !hit.body->IsKinematic());
    // A wall hit at 4 m with a 0.3 m margin puts the view at 3.7 m; one nearer than the margin
    // leaves it at the pivot, never behind it.
    if (!passable) return pivot + direction * std::max(at - obstacle_margin, 0.0f);
    travelled = at + kStepPast;
  }
  // Reached when the skipped hits run out or cover the whole span; the view then stays where it
  // was wanted.
  return wanted;
}

glm::vec3 VehicleCamera::KeepAboveGround(const GameObject& target, const glm::vec3& position) const {
  PhysicsWorld* physics = PhysicsWorld::CurrentOrNull();
  if (physics == nullptr) return position;
  const glm::vec3 down{0.0f, -1.0f, 0.0f};
  float travelled = 0.0f;
  // With a clearance of 0.5 the ray covers 2.5 m from its raised start, ending exactly
  // `ground_clearance` below the view. Ground further down needs no correction.
  const float reach = kGroundProbeAbove + ground_clearance;
  const glm::vec3 top = position + kUp * kGroundProbeAbove;
  for (int i = 0; i < kMaxSkippedHits && travelled < reach; ++i) {
    RaycastHit hit;
    // Only the ground and what stands still can hold the camera up.
    if (!physics->Raycast(top + down * travelled, down, reach - travelled, hit, obstacle_layers,
                          PhysicsWorld::RayTargets::StaticAndKinematic, &target)) {
      return position;
    }
    const bool own = IsWithin(hit.object, target) || (hit.body != nullptr && IsWithin(&hit.body->Owner(), target));
    // Kinematic bodies are reported by this cast too, but are stepped over: just colliders without
    // a body count as ground.
    if (!own && hit.body == nullptr) {
      glm::vec3 lifted = position;
      // Raises but never lowers: a view at 1.0 over ground at 0.8 goes to 1.3, while one already
      // higher keeps its height.
      lifted.y = std::max(position.y, hit.point.y + ground_clearance);
      return lifted;
    }
    travelled += hit.distance + kStepPast;
  }
  return position;
}

}  // namespace fm
