/*
 * Turns pedals, steering and fuel into wheel torques, brake torques and steer angles once per
 * physics step, and shows the result once per frame. A step first measures the speed, then reads
 * and clamps the inputs, picks the direction, moves the rpm and gear, and only then sets the
 * wheels, so each stage works on values from the same step. The direction decides which pedal
 * drives: unless the game selects it through semi_automatic_gear, gas and brake swap roles in
 * reverse. The frame side only reads the driving state to switch lamps, tune the engine sound and
 * place the wheel models.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/MobileInputs.h"

namespace fm {

namespace {
// Below this speed (km/h) a pedal may change the direction of travel.
constexpr float kDirectionChangeSpeed = 1.5f;
// Rolling resistance and engine braking per wheel when nothing is pressed, N·m.
constexpr float kCoastBrakeTorque = 250.0f;
// Stopped without gas, a tractor in gear stays put: the share of the brake it holds with.
constexpr float kStandstillHold = 0.5f;
// In km/h; the hold applies below this speed, and only while the driving pedal is up.
constexpr float kStandstillSpeed = 0.8f;
// While this runs, changing_gear is set and the wheels get no engine torque.
constexpr float kShiftSeconds = 0.35f;
constexpr float kDrivelineEfficiency = 0.85f;
// Speed band under the limit in which the engine's pull fades out, km/h.
constexpr float kLimitBand = 2.0f;

// Moves value towards target by at most step and never past it: Approach(10, 12, 5) gives 12. The
// step must not be negative.
float Approach(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}
}  // namespace

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() = default;

void VehicleController::OnCreated() {
  rigid_ = Owner().GetComponent<RigidBody>();
  if (rigid_ == nullptr) Log::Error("vehicle '", Owner().Name(), "' has no rigid body; it will not drive");
}

void VehicleController::OnFirstFrame() {
  // The body must stay active even at rest, so the physics does not put a parked vehicle to sleep.
  if (rigid_ != nullptr) rigid_->SetDeactivationEnabled(false);
  // A source is made only for a clip that is set, so both pointers may stay null and are tested
  // before use.
  if (engine_running_clip) {
    engine_source_ = &Owner().AddComponent<AudioSource>();
    engine_source_->clip = engine_running_clip;
    engine_source_->loop = true;
  }
  if (engine_start_clip) {
    start_source_ = &Owner().AddComponent<AudioSource>();
    start_source_->clip = engine_start_clip;
  }
  fuel = std::clamp(fuel, 0.0f, fuel_tank_capacity);
}

void VehicleController::OnDisabled() {
  // StartEngine() refuses while this flag is set, so it is cleared here. engine_running_ is kept,
  // and UpdateSound() starts the loop again when frames resume.
  engine_starting_ = false;
  if (engine_source_) engine_source_->Stop();
}

float VehicleController::Speed() const { return std::abs(signed_speed_); }

void VehicleController::StartEngine() {
  if (engine_running_ || engine_starting_) return;
  StartRoutine(StartEngineCo(), "StartEngineCo");
}

// The engine counts as starting for one second and then either runs or dies. Fuel is checked after
// the wait, so an empty tank still plays the start sound.
Routine VehicleController::StartEngineCo() {
  engine_starting_ = true;
  OnEngineStarting();
  if (start_source_) start_source_->Play();
  co_await WaitGameSeconds{1.0};
  engine_starting_ = false;
  if (use_fuel && fuel <= 0.0f) {
    // A start on an empty tank dies: whatever showed the starting engine shows it off again.
    OnEngineKilled();
    co_return;
  }
  engine_running_ = true;
  // Begins at idle speed instead of climbing from zero.
  engine_rpm_ = min_engine_rpm;
  OnEngineStarted();
  co_await WaitGameSeconds{1.0};
}

void VehicleController::KillEngine() {
  // The name must match the one given to StartRoutine(). Stopping the routine first keeps a
  // pending start from switching the engine on after the kill.
  StopRoutine("StartEngineCo");
  const bool was = engine_running_ || engine_starting_;
  engine_running_ = false;
  engine_starting_ = false;
  // The hook fires only when something was running or starting, so repeated kills are silent.
  if (was) OnEngineKilled();
}

void VehicleController::KillOrStart() {
  if (engine_running_ || engine_starting_) {
    KillEngine();
  } else {
    StartEngine();
  }
}

void VehicleController::SetAttachedTrailer(Component* trailer) {
  attached_trailer_ = Ref<Component>(trailer);
}

void VehicleController::DetachTrailer() {
  // The cast gives null for an empty reference or a component that is not a VehicleTrailer; such a
  // component is simply forgotten.
  auto* trailer = dynamic_cast<VehicleTrailer*>(attached_trailer_.Get());
  // Cleared before the trailer is told, so code reached from its DetachTrailer() already finds
  // nothing attached.
  attached_trailer_ = Ref<Component>();
  if (trailer) trailer->DetachTrailer();
}

void VehicleController::OnPhysicsStep() {
  if (rigid_ == nullptr) return;
  const float dt = GetEngine().GetTime().FixedDeltaTime();
  const glm::vec3 forward = GetTransform().Forward();
  // Only motion along the heading counts, so sideways sliding adds nothing. Metres per second
  // times 3.6 gives km/h: rolling back at 2 m/s gives -7.2. This overwrites any value from
  // SetSpeedValue().
  signed_speed_ = glm::dot(rigid_->LinearVelocity(), forward) * 3.6f;
  if (can_control) ReadInputs();
  // Clamped even when ReadInputs() is skipped, because callers may then have written the inputs
  // themselves.
  throttle_input = std::clamp(throttle_input, 0.0f, 1.0f);
  brake_input = std::clamp(brake_input, 0.0f, 1.0f);
  steer_input = std::clamp(steer_input, -1.0f, 1.0f);
  hand_brake_input = std::clamp(hand_brake_input, 0.0f, 1.0f);
  // Checked before the engine and wheel stages, so a tank emptied in the last step gives no drive
  // in this one.
  if (use_fuel && fuel <= 0.0f) {
    throttle_input = 0.0f;
    if (engine_running_) KillEngine();
  }
  ChooseDirection();
  UpdateEngine(dt);
  DriveWheels(dt);
  ApplyAntiRoll();
  BurnFuel(dt);
}

void VehicleController::ReadInputs() {
  const MobileInputState touch = MobileInputs::Read();
  throttle_input = std::max(Input::Value(InputAction::Gas), touch.gas);
  brake_input = std::max(Input::Value(InputAction::Brake), touch.brake);
  hand_brake_input = std::max(Input::Value(InputAction::HandBrake), touch.hand_brake);
  // The strongest source steers: the pad's axis may already hold the tilt, so nothing is added.
  steer_input = Input::Value(InputAction::Steer);
  // Right minus left makes opposite keys cancel out. The comparison is strict, so on a tie the
  // earlier source wins: a pad at 0.2 loses to a left key at -1.
  for (const float other : {Input::Value(InputAction::SteerRight) - Input::Value(InputAction::SteerLeft), touch.steer}) {
    if (std::abs(other) > std::abs(steer_input)) steer_input = other;
  }
}

void VehicleController::ChooseDirection() {
  can_go_reverse_now = Speed() < kDirectionChangeSpeed;
  // The game picks the direction with its own buttons; otherwise the pedals do, as on a pad.
  if (semi_automatic_gear || !can_go_reverse_now) return;
  // The other pedal must be up, so pressing both changes nothing. After the switch the held brake
  // pedal is the driving pedal, and later stages of this step already treat it so.
  if (direction == 1 && brake_input > 0.1f && throttle_input < 0.1f) {
    direction = -1;
  } else if (direction == -1 && throttle_input > 0.1f && brake_input < 0.1f) {
    direction = 1;
  }
}

// Gives engine turns per wheel turn for the current gear or for reverse, scaled so that the top
// gear reaches 92% of maximum rpm at max_speed. With 0.5 m wheels and the defaults, 30 km/h is
// about 159 wheel rpm, so the top gear is 2116 / 159, about 13.3, and first gear is 3.4 times
// that, about 45.
float VehicleController::GearRatio() const {
  float radius = 0.0f;
  int powered = 0;
  for (const VehicleWheel& w : wheels) {
    if (!w.power || !w.collider) continue;
    radius += w.collider->radius;
    ++powered;
  }
  // Averages the powered wheels; without one, 0.5 m stands in so the division below stays defined.
  radius = powered > 0 ? radius / static_cast<float>(powered) : 0.5f;
  const float wheel_rpm_at_top = std::max(1.0f, max_speed) / 3.6f / (2.0f * glm::pi<float>() * radius) * 60.0f;
  const float top = 0.92f * max_engine_rpm / wheel_rpm_at_top;
  if (direction < 0) return top * reverse_ratio;
  if (gear_ratios.empty()) return top;
  // current_gear is public, so it is clamped here before it indexes the list.
  const auto gear = static_cast<std::size_t>(std::clamp<int>(current_gear, 0, static_cast<int>(gear_ratios.size()) - 1));
  return top * gear_ratios[gear];
}

void VehicleController::UpdateEngine(float dt) {
  float wheel_rpm = 0.0f;
  int powered = 0;
  for (const VehicleWheel& w : wheels) {
    if (!w.power || !w.collider) continue;
    wheel_rpm += std::abs(w.collider->Rpm());
    ++powered;
  }
  if (powered > 0) wheel_rpm /= static_cast<float>(powered);
  const float drive = direction < 0 && !semi_automatic_gear ? brake_input : throttle_input;

  // The clutch slips while pulling away and is out during a shift.
  const float creep = std::clamp(1.0f - Speed() / 6.0f, 0.0f, 1.0f);
  // Creep falls from 1 at rest to 0 at 6 km/h. Standing at full gas the clutch is 0.8, so with the
  // default range the target rpm is 0.8 * 2300 = 1840 instead of the stalled wheels' 0.
  clutch_input = changing_gear ? 1.0f : (drive > 0.05f ? creep * 0.8f : creep);

  // Counts down even with the engine off, so a shift under way when it is killed still ends.
  if (shift_timer_ > 0.0f) {
    shift_timer_ -= dt;
    if (shift_timer_ <= 0.0f) changing_gear = false;
  }
  if (!engine_running_) {
    // Runs down from maximum rpm to zero in one second.
    engine_rpm_ = Approach(engine_rpm_, 0.0f, max_engine_rpm * dt);
    return;
  }
  // The rpm the engine would have if locked to the wheels. Shifts are judged by this rather than
  // by engine_rpm_, which lags and includes clutch slip.
  const float coupled_rpm = wheel_rpm * GearRatio();
  const float free_rpm = min_engine_rpm + drive * (max_engine_rpm - min_engine_rpm);
  const float target = glm::mix(coupled_rpm, free_rpm, clutch_input);
  engine_rpm_ = std::clamp(Approach(engine_rpm_, target, 3000.0f * dt), min_engine_rpm, max_engine_rpm);

  if (direction < 0 || changing_gear || gear_ratios.empty()) {
    // Reverse has a single ratio; resetting here makes the next forward start use first gear.
    if (direction < 0) current_gear = 0;
    return;
  }
  const int last = static_cast<int>(gear_ratios.size()) - 1;
  const float shift_up = 0.9f * max_engine_rpm;
  const float shift_down = min_engine_rpm + 0.4f * (max_engine_rpm - min_engine_rpm);
  const auto ratio = [&](int gear) { return gear_ratios[static_cast<std::size_t>(gear)]; };
  // Down only when the lower gear would not be straight back at the shift-up point.
  const bool up = current_gear < last && coupled_rpm > shift_up && drive > 0.1f;
  // With the defaults shift_up is 2070 and shift_down 1400. Leaving top gear for the 1.5 ratio
  // also needs coupled_rpm * 1.5 below 1656, so it happens under 1104 rpm. The gap keeps the
  // gearbox from hunting between two gears.
  const bool down = current_gear > 0 && coupled_rpm < shift_down &&
                    coupled_rpm * ratio(current_gear - 1) / ratio(current_gear) < 0.8f * shift_up;
  if (!up && !down) return;
  current_gear += up ? 1 : -1;
  changing_gear = true;
  shift_timer_ = kShiftSeconds;
}

void VehicleController::DriveWheels(float dt) {
  const bool reverse_pedals = direction < 0 && !semi_automatic_gear;
  const float drive = reverse_pedals ? brake_input : throttle_input;
  const float brake = reverse_pedals ? throttle_input : brake_input;
  const float limit = direction < 0 ? std::min(max_speed, max_reverse_speed) : max_speed;
  // Rolling against the chosen direction, the gas pedal first brakes.
  const bool against = signed_speed_ * static_cast<float>(direction) < -kDirectionChangeSpeed;

  float torque = 0.0f;
  if (engine_running_ && !changing_gear && !against && drive > 0.0f) {
    const float rpm_share = (engine_rpm_ - min_engine_rpm) / std::max(1.0f, max_engine_rpm - min_engine_rpm);
    // A tractor's diesel pulls almost flat, a little more low down.
    const float engine_torque = max_engine_torque * (1.1f - 0.2f * std::clamp(rpm_share, 0.0f, 1.0f));
    // With a limit of 30 km/h the pull is full up to 28, half at 29 and gone at 30, so the speed
    // settles without an abrupt cut.
    const float fade = std::clamp((limit - Speed()) / kLimitBand, 0.0f, 1.0f);
    torque = engine_torque * GearRatio() * kDrivelineEfficiency * drive * fade * static_cast<float>(direction);
  }
  int powered = 0;
  for (const VehicleWheel& w : wheels) powered += (w.power && w.collider) ? 1 : 0;
  // Engine torque is shared among the powered wheels, while brake torque below is per wheel.
  const float per_wheel = powered > 0 ? torque / static_cast<float>(powered) : 0.0f;

  float brake_torque_now = (brake + (against ? drive : 0.0f)) * brake_torque;
  if (drive <= 0.0f) {
    // The larger value wins instead of a sum, so light braking is not added to the coasting drag.
    // Below 0.8 km/h the hold is 6000 * 0.5 = 3000 N·m by default.
    brake_torque_now = std::max(brake_torque_now, kCoastBrakeTorque);
    if (Speed() < kStandstillSpeed) brake_torque_now = std::max(brake_torque_now, brake_torque * kStandstillHold);
  }

  const float speed_share = std::clamp(Speed() / std::max(1.0f, max_speed), 0.0f, 1.0f);
  // Full lock shrinks as speed grows: at 15 of 30 km/h it is halfway between 35 and 14 degrees,
  // 24.5.
  const float max_angle = glm::mix(max_steer_angle, high_speed_steer_angle, speed_share);
  steer_angle_ = Approach(steer_angle_, steer_input * max_angle, steer_rate * dt);

  for (VehicleWheel& w : wheels) {
    WheelCollider* c = w.collider.Get();
    if (c == nullptr) continue;
    c->motor_torque = w.power ? per_wheel : 0.0f;
    float wheel_brake = brake_torque_now;
    // The hand brake does not add to the pedal; the stronger one acts.
    if (w.hand_brake) wheel_brake = std::max(wheel_brake, hand_brake_input * hand_brake_torque);
    c->brake_torque = wheel_brake;
    // The brake pedal overrides the engine when both are pressed. The hand brake alone leaves the
    // motor torque on.
    if (wheel_brake > 0.0f && c->motor_torque != 0.0f && brake > 0.0f) c->motor_torque = 0.0f;
    if (w.steer) c->steer_angle = steer_angle_;
  }
}

void VehicleController::ApplyAntiRoll() {
  // Pairs are the left and right wheel of an axle, found by their place on the body.
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    WheelCollider* left = wheels[i].collider.Get();
    // Starting only from left wheels handles each pair once. A wheel without a partner within 0.3
    // along the body is skipped.
    if (left == nullptr || left->GetTransform().LocalPosition().x >= 0.0f) continue;
    const float z = left->GetTransform().LocalPosition().z;
    WheelCollider* right = nullptr;
    for (const VehicleWheel& other : wheels) {
      WheelCollider* c = other.collider.Get();
      if (c && c->GetTransform().LocalPosition().x >= 0.0f && std::abs(c->GetTransform().LocalPosition().z - z) < 0.3f) {
        right = c;
        break;
      }
    }
    if (right == nullptr) continue;
    const float stiffness = wheels[i].steer ? front_anti_roll : rear_anti_roll_horizontal;
    // Suspension travel as a share: 0 fully compressed, 1 fully extended or off the ground. A hit
    // 0.6 below the wheel's origin with radius 0.5 and suspension distance 0.2 gives 0.5.
    auto travel = [](const WheelCollider& w, WheelHit& hit) {
      if (!w.GetGroundHit(hit)) return 1.0f;
      const float y = w.GetTransform().InverseTransformPoint(hit.point).y;
      return (-y - w.radius) / std::max(0.01f, w.suspension_distance);
    };
    WheelHit left_hit;
    WheelHit right_hit;
    const float travel_left = travel(*left, left_hit);
    const float travel_right = travel(*right, right_hit);
    // Left at 0.25 and right at 0.75 with stiffness 8000 give -4000: the body is pushed up on the
    // compressed left side and down on the right, against the roll. A wheel in the air gets no
    // force.
    const float force = (travel_left - travel_right) * stiffness;
    if (left->IsGrounded()) {
      rigid_->AddForceAtPosition(left->GetTransform().Up() * -force, left->GetTransform().WorldPosition());
    }
    if (right->IsGrounded()) {
      rigid_->AddForceAtPosition(right->GetTransform().Up() * force, right->GetTransform().WorldPosition());
    }
  }
}

void VehicleController::BurnFuel(float dt) {
  if (!use_fuel || !engine_running_) return;
  // Burns with rpm, so idling costs fuel too: 2000 rpm at the default rate uses 0.02 per second.
  fuel = std::clamp(fuel - engine_rpm_ / 10000.0f * fuel_consumption_rate * dt, 0.0f, fuel_tank_capacity);
}

void VehicleController::OnFrame() {
  UpdateLamps(GetEngine().GetTime().DeltaTime());
  UpdateSound();
  PoseWheelModels();
}

void VehicleController::UpdateLamps(float dt) {
  if (indicator_state == IndicatorState::Off) {
    indicator_timer = 0.0f;
  } else {
    indicator_timer += dt;
    // Subtracting keeps the remainder, so the blink rhythm does not drift: 1.03 becomes 0.03.
    // Switching off resets to 0, so the next blink starts lit.
    if (indicator_timer >= 1.0f) indicator_timer -= 1.0f;
  }
  const bool blink_on = indicator_state != IndicatorState::Off && indicator_timer < 0.5f;
  // Excluding only the opposite side makes All light both.
  const bool left_on = blink_on && indicator_state != IndicatorState::Right;
  const bool right_on = blink_on && indicator_state != IndicatorState::Left;
  auto show = [](const Ref<GameObject>& lamp, bool on) {
    if (GameObject* o = lamp.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
  };
  show(left_indicator_lamps, left_on);
  show(right_indicator_lamps, right_on);
  const bool reverse_pedals = direction < 0 && !semi_automatic_gear;
  // Uses the same pedal swap as DriveWheels(), so reversing on the brake pedal does not light the
  // brake lamps.
  const float brake = reverse_pedals ? throttle_input : brake_input;
  show(brake_lamps, brake > 0.1f || hand_brake_input > 0.1f);
  show(reverse_lamps, direction < 0);
  show(head_lamps, head_lamps_on);
}

void VehicleController::UpdateSound() {
  if (engine_source_ == nullptr) return;
  if (!engine_running_) {
    if (engine_source_->IsPlaying()) engine_source_->Stop();
    return;
  }
  if (!engine_source_->IsPlaying()) engine_source_->Play();
  const float share = std::clamp((engine_rpm_ - min_engine_rpm) / std::max(1.0f, max_engine_rpm - min_engine_rpm), 0.0f, 1.0f);
  engine_source_->pitch = 0.8f + 0.7f * share;
  // The louder of rpm and gas counts, so pressing the gas is heard before the rpm has risen.
  engine_source_->volume = 0.45f + 0.35f * std::max(share, throttle_input);
}

void VehicleController::PoseWheelModels() {
  for (const VehicleWheel& w : wheels) {
    WheelCollider* c = w.collider.Get();
    GameObject* model = w.model.Get();
    if (c == nullptr || model == nullptr) continue;
    glm::vec3 position;
    glm::quat rotation;
    c->GetWorldPose(position, rotation);
    model->GetTransform().SetWorldPosition(position);
    model->GetTransform().SetWorldRotation(rotation);
  }
}

}  // namespace fm
