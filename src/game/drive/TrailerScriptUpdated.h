#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

class RigidBody;
class WheelCollider;

/// The trolley trailer: frozen until a vehicle couples to it, then towed on its own wheel
/// colliders, steadied by anti-roll forces, with wheel models that turn and follow the springs.
class TrailerScriptUpdated final : public Component, public VehicleTrailer {
 public:
  struct TrailerWheel {
    Ref<WheelCollider> wheelCollider;
    Ref<GameObject> wheelModel;
    /// Smoothed: 1 puts the model at the collider, 0 one suspension distance below it.
    float compression = 0.0f;
    /// Degrees.
    float wheelRotation = 0.0f;

    void AddTorque(float torque);
  };

  /// The joint's six motions as authored.
  struct JointRestrictions {
    JointMotion motionX = JointMotion::Locked;
    JointMotion motionY = JointMotion::Locked;
    JointMotion motionZ = JointMotion::Locked;
    JointMotion angularMotionX = JointMotion::Locked;
    JointMotion angularMotionY = JointMotion::Locked;
    JointMotion angularMotionZ = JointMotion::Locked;

    void Get(const ConfigurableJoint& joint);
    void Set(ConfigurableJoint& joint) const;
    /// Frees all six; the saved values stay.
    void Reset(ConfigurableJoint& joint) const;
  };

  Ref<GameObject> COM;
  std::vector<TrailerWheel> trailerWheels;
  float antiRoll = 20000.0f;
  /// Height added to the spawn point when a drive places the trailer.
  float ydiff = 0.0f;
  JointRestrictions jointRestrictions;

  void AttachTrailer(VehicleController& vehicle);
  void DetachTrailer() override;
  void WheelAlign();
  void AntiRollBars();

  VehicleController* CarController() const { return carController.Get(); }
  bool IsTrailerAttached() const { return IsTrailerAttached_; }
  bool IsSleeping() const { return isSleeping; }
  const std::vector<WheelCollider*>& LeftWheelColliders() const { return leftWheelColliders; }
  const std::vector<WheelCollider*>& RightWheelColliders() const { return rightWheelColliders; }
  ConfigurableJoint* Joint() const { return joint; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;
  void OnPhysicsStep() override;
  void OnFrame() override;

 private:
  void Waitt();

  Ref<VehicleController> carController;
  RigidBody* rigid = nullptr;
  ConfigurableJoint* joint = nullptr;
  bool isSleeping = false;
  std::vector<WheelCollider*> allWheelColliders;
  std::vector<WheelCollider*> leftWheelColliders;
  std::vector<WheelCollider*> rightWheelColliders;
  bool IsTrailerAttached_ = false;
};

}  // namespace fm
