/*
 * Circles a camera round a target using two views: wanted_, which input and SetView change, and
 * shown_, which follows it smoothly. Each late frame reads input, clamps wanted_, eases shown_
 * towards it and then places the transform. Enabling the camera or giving it a new target skips
 * the easing.
 */
#include "platform/camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputModule.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ui/UiModule.h"

namespace fm {
namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Gives -180 to 180, so 270 becomes -90.
float WrapDegrees(float degrees) { return std::remainder(degrees, 360.0f); }

// Share of the remaining gap closed in `dt` at `rate` per second, independent of frame rate.
float Approach(float rate, float dt) { return 1.0f - std::exp(-std::max(rate, 0.0f) * dt); }

// Unit vector from the pivot towards the camera; zero yaw and pitch point along +Z.
glm::vec3 Direction(const OrbitView& view) {
  const float yaw = glm::radians(view.yaw);
  const float pitch = glm::radians(view.pitch);
  return {std::cos(pitch) * std::sin(yaw), std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

bool OverInterface(glm::vec2 window_point) {
  UiModule* ui = UiModule::Current();
  return ui != nullptr && ui->ObjectAt(window_point) != nullptr;
}

}  // namespace

void OrbitCamera::SetTarget(GameObject* target) {
  if (target == nullptr) return;
  target_ = Ref<GameObject>(target);
  shown_ = wanted_;
  if (IsActiveAndEnabled()) Pose();
}

void OrbitCamera::SetView(const OrbitView& view, bool snap) {
  wanted_ = view;
  ClampWanted();
  if (!snap) return;
  shown_ = wanted_;
  if (IsActiveAndEnabled()) Pose();
}

glm::vec3 OrbitCamera::Pivot() const {
  const GameObject* target = target_.Get();
  return target != nullptr ? target->GetTransform().WorldPosition() + look_offset : GetTransform().WorldPosition();
}

void OrbitCamera::OnEnabled() {
  ClampWanted();
  shown_ = wanted_;
  if (target_) Pose();
}

// Drops a gesture in progress so that it cannot resume when the camera is enabled again.
void OrbitCamera::OnDisabled() { gestures_.Reset(); }

void OrbitCamera::OnLateFrame() {
  const Time& time = GetEngine().GetTime();
  const float dt = real_time ? time.UnscaledDeltaTime() : time.DeltaTime();
  if (takes_input) {
    ReadInput(dt);
  } else {
    gestures_.Reset();
  }
  ClampWanted();
  Ease(dt);
  if (target_) Pose();
}

void OrbitCamera::ReadInput(float dt) {
  const InputModule* input = InputModule::CurrentOrNull();
  if (input == nullptr) return;
  // The interface takes these events after the late frame; reading them first changes nothing for it.
  const OrbitGesture gesture = gestures_.Read(input->Pointers().events, OverInterface);
  wanted_.yaw += gesture.drag.x * drag_degrees_per_pixel;
  wanted_.pitch += gesture.drag.y * drag_degrees_per_pixel;
  // Spreading the fingers to twice their distance halves the camera's; the test also prevents
  // division by zero.
  if (gesture.pinch > 0.0f) wanted_.distance /= gesture.pinch;
  if (zoom_per_step > 0.0f) wanted_.distance /= std::pow(zoom_per_step, input->ScrollSteps());

  // Held look input is a rate and needs dt, whereas a drag is already a distance in pixels.
  const float look = look_degrees_per_second * dt;
  wanted_.yaw += (input->Value(InputAction::LookRight) - input->Value(InputAction::LookLeft)) * look;
  // Looking up lowers the view under the target, as a stick does in a chase view.
  wanted_.pitch += (input->Value(InputAction::LookDown) - input->Value(InputAction::LookUp)) * look;
}

void OrbitCamera::ClampWanted() {
  // The negated comparisons also catch NaN limits, which would pass a plain min > max test.
  if (!(min_pitch <= max_pitch) || !(0.0f < min_distance && min_distance <= max_distance)) {
    Log::Warning("orbit camera ", Owner().Path(), ": limits pitch ", min_pitch, "..", max_pitch, ", distance ",
                 min_distance, "..", max_distance, " put in order");
    if (!(min_pitch <= max_pitch)) std::swap(min_pitch, max_pitch);
    if (!(min_distance > 0.0f)) min_distance = 0.1f;
    max_distance = std::max(max_distance, min_distance);
  }
  // Straight over or under the pivot the view's heading is lost.
  min_pitch = std::clamp(min_pitch, -89.0f, 89.0f);
  max_pitch = std::clamp(max_pitch, -89.0f, 89.0f);
  // A non-finite value falls back to the shown one, since clamping would let NaN through into the
  // transform.
  wanted_.yaw = std::isfinite(wanted_.yaw) ? WrapDegrees(wanted_.yaw) : shown_.yaw;
  wanted_.pitch = std::clamp(std::isfinite(wanted_.pitch) ? wanted_.pitch : shown_.pitch, min_pitch, max_pitch);
  wanted_.distance =
      std::clamp(std::isfinite(wanted_.distance) ? wanted_.distance : shown_.distance, min_distance, max_distance);
}

void OrbitCamera::Ease(float dt) {
  // With shown yaw 170 and wanted -170, the raw difference of -340 wraps to 20, so a share of one
  // half gives 180 and not 0.
  const float share = Approach(damping, dt);
  // Round the short way, so a drag across the back of the target does not spin the view round.
  shown_.yaw = WrapDegrees(shown_.yaw + WrapDegrees(wanted_.yaw - shown_.yaw) * share);
  shown_.pitch += (wanted_.pitch - shown_.pitch) * share;
  shown_.distance += (wanted_.distance - shown_.distance) * share;
}

void OrbitCamera::Pose() {
  const glm::vec3 pivot = Pivot();
  const glm::vec3 position =
      clearance.Place(PhysicsWorld::CurrentOrNull(), target_.Get(), pivot, Direction(shown_), shown_.distance);
  Transform& transform = GetTransform();
  transform.SetWorldPosition(position);
  glm::vec3 forward = pivot - position;
  // With the camera practically on the pivot there is no direction to normalise, so the view
  // angles supply it.
  if (glm::length(forward) < 1e-4f) forward = -Direction(shown_);
  forward = glm::normalize(forward);
  // Looking almost straight up or down, forward is nearly parallel to kUp and cannot define a
  // rotation with it, so Z serves as up.
  const glm::vec3 up = std::abs(glm::dot(forward, kUp)) > 0.999f ? glm::vec3(0.0f, 0.0f, 1.0f) : kUp;
  transform.SetWorldRotation(glm::quatLookAtLH(forward, up));
}

}  // namespace fm
