#pragma once

#include <memory>
#include <vector>

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btGeneric6DofSpring2Constraint;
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
  /// Held in place while braked at rest.
  bool IsParked() const { return parking_ != nullptr; }
  /// Recreates the Bullet vehicle from the body's enabled wheels.
  void Rebuild(btDiscreteDynamicsWorld& world);
  void Detach(btDiscreteDynamicsWorld& world);
  void BeforeStep(float substep_seconds);
  /// Wheel forces for one substep, applied before Bullet integrates it. (As a Bullet action they
  /// would come after, and gravity would slip in unopposed every substep.)
  void Substep(float seconds);
  void AfterStep(float substep_seconds);

 private:
  void UpdateParking(float substep_seconds);
  void ReleaseParking();

  PhysicsWorld& world_;
  RigidBody& body_;
  std::vector<WheelCollider*> wheels_;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::unique_ptr<btGeneric6DofSpring2Constraint> parking_;
  std::vector<const btCollisionObject*> joined_;
};

}  // namespace fm
