#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioClip;
class AudioSource;
class GameObject;
class RigidBody;
class WheelCollider;

enum class IndicatorState { Off, Left, Right, All };

/// One wheel as the controller drives it.
struct VehicleWheel {
  Ref<WheelCollider> collider;
  /// The visible wheel, posed from the collider every frame; may be empty.
  Ref<GameObject> model;
  bool steer = false;
  bool power = false;
  /// Held by the hand brake (usually the rear axle).
  bool hand_brake = false;
};

/// What the controller needs of a trailer coupled to it.
class VehicleTrailer {
 public:
  virtual ~VehicleTrailer() = default;
  virtual void DetachTrailer() = 0;
};

/// Drives a RigidBody with wheel colliders like a heavy, slow farm tractor: engine start and
/// kill, fuel, rpm, a gearbox that shifts itself, speed limit, brakes, steering, indicators and
/// lamps. Reads the player's inputs (keys, pad, touch pedals and arrows, on-screen wheel, tilt)
/// unless `can_control` is off; the game extends it by subclassing.
class VehicleController : public Component {
 public:
  VehicleController();
  ~VehicleController() override;

  // --- set up by the vehicle's template ------------------------------------------------------
  std::vector<VehicleWheel> wheels;
  /// Engine torque at the flywheel, N·m, and its speed range.
  float max_engine_torque = 450.0f;
  float min_engine_rpm = 800.0f;
  float max_engine_rpm = 2300.0f;
  /// Forward ratios from first up, as multiples of the top gear's; the top gear is geared so
  /// the engine reaches `max_speed` just under its maximum rpm.
  std::vector<float> gear_ratios{3.4f, 2.2f, 1.5f, 1.0f};
  float reverse_ratio = 2.6f;
  /// Top speed, km/h: the engine gives no more above it.
  float max_speed = 30.0f;
  /// Top speed in reverse, km/h.
  float max_reverse_speed = 10.0f;
  /// Brake torque per wheel at full pedal, and the hand brake's, N·m.
  float brake_torque = 6000.0f;
  float hand_brake_torque = 9000.0f;
  /// Steer angle at rest and at top speed, degrees.
  float max_steer_angle = 35.0f;
  float high_speed_steer_angle = 14.0f;
  /// How fast the wheels follow the steering input, degrees per second.
  float steer_rate = 90.0f;
  /// Stiffness of the anti-roll bars between the axles' wheel pairs, N per unit of travel.
  float front_anti_roll = 8000.0f;
  float rear_anti_roll_horizontal = 12000.0f;
  /// Impacts at least this fast (m/s, relative) count as collisions.
  float minimum_collision_force = 5.0f;

  float fuel_tank_capacity = 62.0f;
  float fuel = 62.0f;
  float fuel_consumption_rate = 0.1f;
  bool use_fuel = true;

  bool semi_automatic_gear = false;
  /// Reads the player's devices into the inputs each step; off leaves the inputs to the caller.
  bool can_control = true;

  /// Lamps the controller switches itself; any may be empty.
  Ref<GameObject> left_indicator_lamps;
  Ref<GameObject> right_indicator_lamps;
  Ref<GameObject> brake_lamps;
  Ref<GameObject> reverse_lamps;
  Ref<GameObject> head_lamps;
  bool head_lamps_on = false;

  /// The engine's running loop and the start sound; sources are made when empty.
  std::shared_ptr<const AudioClip> engine_start_clip;
  std::shared_ptr<const AudioClip> engine_running_clip;

  // --- state -------------------------------------------------------------------------------------
  float throttle_input = 0.0f;  // 0..1
  float brake_input = 0.0f;     // 0..1
  float steer_input = 0.0f;     // -1 left .. 1 right
  float clutch_input = 0.0f;    // 0..1, 1 = disengaged
  float hand_brake_input = 0.0f;

  int current_gear = 0;
  /// 1 forward, -1 reverse.
  int direction = 1;
  bool changing_gear = false;
  /// Slow enough that the brake pedal may select reverse (and the gas forward).
  bool can_go_reverse_now = false;

  IndicatorState indicator_state = IndicatorState::Off;
  /// Seconds into the blink cycle; lamps are lit below 0.5. Readers may reset it.
  float indicator_timer = 0.0f;

  bool EngineRunning() const { return engine_running_; }
  bool EngineStarting() const { return engine_starting_; }
  void StartEngine();
  void KillEngine();
  void KillOrStart();

  float EngineRpm() const { return engine_rpm_; }
  /// km/h, along the vehicle's heading: negative while rolling backwards.
  float SignedSpeed() const { return signed_speed_; }
  /// km/h, never negative.
  float Speed() const;
  void SetSpeedValue(float kmh) { signed_speed_ = kmh; }

  RigidBody& Rigid() const { return *rigid_; }
  RigidBody* RigidOrNull() const { return rigid_; }

  void SetAttachedTrailer(Component* trailer);
  Component* AttachedTrailer() const { return attached_trailer_.Get(); }
  /// Uncouples the trailer, if one is coupled.
  void DetachTrailer();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDisabled() override;

  /// The engine's delayed start, a second from key to running: hooks for what a game shows.
  virtual void OnEngineStarting() {}
  virtual void OnEngineStarted() {}
  /// Also when a start ends on an empty tank.
  virtual void OnEngineKilled() {}

 private:
  Routine StartEngineCo();
  void ReadInputs();
  void ChooseDirection();
  void UpdateEngine(float dt);
  void DriveWheels(float dt);
  void ApplyAntiRoll();
  void BurnFuel(float dt);
  void UpdateLamps(float dt);
  void UpdateSound();
  void PoseWheelModels();
  float GearRatio() const;

  RigidBody* rigid_ = nullptr;
  bool engine_running_ = false;
  bool engine_starting_ = false;
  float engine_rpm_ = 0.0f;
  float signed_speed_ = 0.0f;
  float shift_timer_ = 0.0f;
  float steer_angle_ = 0.0f;
  Ref<Component> attached_trailer_;
  AudioSource* engine_source_ = nullptr;
  AudioSource* start_source_ = nullptr;
};

}  // namespace fm
