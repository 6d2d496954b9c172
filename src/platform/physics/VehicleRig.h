#pragma once

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;
class btRaycastVehicle;
class btVehicleRaycaster;

namespace fm {

class PhysicsWorld;
class RigidBody;
class WheelCollider;

/// The ray-cast wheels of one body: feeds the wheels' torques and steering to Bullet before a
/// step and reads their ground contact back after it.
class VehicleRig {
 public:
  VehicleRig(PhysicsWorld& world, RigidBody& body);
  ~VehicleRig();
  VehicleRig(const VehicleRig&) = delete;
  VehicleRig& operator=(const VehicleRig&) = delete;

  RigidBody& Body() const { return body_; }
  /// Recreates the Bullet vehicle from the body's enabled wheels.
  void Rebuild(btDiscreteDynamicsWorld& world);
  void Detach(btDiscreteDynamicsWorld& world);
  void BeforeStep(float substep_seconds);
  /// Wheel forces for one substep, applied before Bullet integrates it. (As a Bullet action they
  /// would come after, and gravity would slip in unopposed every substep.)
  void Substep(float seconds);
  void AfterStep(float substep_seconds);

 private:
  void HoldOnSlope();

  PhysicsWorld& world_;
  RigidBody& body_;
  std::vector<WheelCollider*> wheels_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace fm
