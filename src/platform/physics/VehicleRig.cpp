#include "platform/physics/VehicleRig.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace fm {

namespace {
using M = BulletMath;

// Well above the weight a single wheel of a loaded tractor ever carries.
constexpr float kMinMaxSuspensionForce = 200000.0f;
// Below this speed (m/s, rad/s) a braked, undriven vehicle is parked.
constexpr float kParkedSpeed = 0.2f;
// What breaks a parked hold, as a share of the weight it holds each step: it carries the weight
// itself (the springs rest while held), so a knock of well under 1 m/s sets it free.
constexpr float kParkingGrip = 3.0f;

/// Wheel rays that see neither triggers nor the vehicle itself (its chassis and whatever is
/// joined to it, like a coupled trailer), only layers its body collides with.
class WheelRays final : public btVehicleRaycaster {
 public:
  WheelRays(PhysicsWorld& world, std::uint32_t mask, std::size_t wheels)
      : world_(world), mask_(mask), hits_(wheels, nullptr) {
    ignore_.reserve(8);
  }

  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    const std::size_t index = next_++ % hits_.size();
    RaycastHit hit;
    const btCollisionObject* object = nullptr;
    if (!world_.CastFiltered(M::ToGlm(from), M::ToGlm(to), mask_, ignore_, hit, &object)) {
      hits_[index] = nullptr;
      return nullptr;
    }
    hits_[index] = hit.collider;
    result.m_hitPointInWorld = M::ToBt(hit.point);
    result.m_hitNormalInWorld = M::ToBt(hit.normal);
    result.m_distFraction = hit.distance / (to - from).length();
    return const_cast<btCollisionObject*>(object);
  }
  void Restart(const RigidBody& body, std::uint32_t mask) {
    next_ = 0;
    mask_ = mask;
    ignore_.clear();
    ignore_.push_back(body.Native());
    world_.JoinedBodies(body, ignore_);
  }
  Collider* HitOf(std::size_t wheel) const { return hits_[wheel]; }

 private:
  PhysicsWorld& world_;
  std::uint32_t mask_;
  std::vector<Collider*> hits_;
  std::vector<const btCollisionObject*> ignore_;
  std::size_t next_ = 0;
};
}  // namespace

VehicleRig::VehicleRig(PhysicsWorld& world, RigidBody& body) : world_(world), body_(body) {}

VehicleRig::~VehicleRig() { ReleaseParking(); }

void VehicleRig::Rebuild(btDiscreteDynamicsWorld& world) {
  Detach(world);
  wheels_.clear();
  for (WheelCollider* wheel : body_.Owner().GetComponentsInChildren<WheelCollider>()) {
    if (wheel->IsActiveAndEnabled() && PhysicsWorld::BodyAbove(wheel->Owner()) == &body_) wheels_.push_back(wheel);
  }
  if (wheels_.empty()) return;
  btRigidBody& chassis = *body_.Native();
  raycaster_ = std::make_unique<WheelRays>(world_, world_.Matrix().MaskFor(body_.Owner().Layer()), wheels_.size());
  btRaycastVehicle::btVehicleTuning tuning;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  const btTransform to_chassis = chassis.getWorldTransform().inverse();
  for (WheelCollider* wheel : wheels_) {
    const btVector3 connection = to_chassis * M::ToBt(wheel->GetTransform().WorldPosition());
    vehicle_->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), std::max(0.0f, wheel->suspension_distance),
                       std::max(0.01f, wheel->radius), tuning, false);
  }
}

void VehicleRig::Detach(btDiscreteDynamicsWorld& /*world*/) {
  ReleaseParking();
  vehicle_.reset();
  raycaster_.reset();
}

void VehicleRig::Substep(float seconds) {
  // Held in place, the springs rest: pushing against the hold would only shake it (and would
  // wake a parked vehicle that fell asleep).
  if (vehicle_ && !parking_ && body_.Native()->isActive()) vehicle_->updateVehicle(seconds);
}

void VehicleRig::BeforeStep(float substep_seconds) {
  if (!vehicle_) return;
  static_cast<WheelRays*>(raycaster_.get())->Restart(body_, world_.Matrix().MaskFor(body_.Owner().Layer()));
  const float mass = body_.Mass();
  const float max_force = std::max(kMinMaxSuspensionForce, mass * 9.81f * 10.0f);
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    const WheelCollider& w = *wheels_[i];
    btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    const float radius = std::max(0.01f, w.radius);
    // Bullet's spring and damper rates are per kilogram of chassis.
    info.m_suspensionStiffness = std::max(0.0f, w.spring) / mass;
    info.m_wheelsDampingCompression = std::max(0.0f, w.damper) / mass;
    info.m_wheelsDampingRelaxation = std::max(0.0f, w.damper) / mass;
    info.m_suspensionRestLength1 = std::max(0.0f, w.suspension_distance);
    info.m_maxSuspensionTravelCm = std::max(0.0f, w.suspension_distance) * 100.0f;
    info.m_wheelsRadius = radius;
    info.m_frictionSlip = std::max(0.0f, std::max(w.forward_friction, w.sideways_friction));
    info.m_maxSuspensionForce = max_force;
    const bool braking = w.brake_torque > 0.0f;
    // Bullet's brake is the largest rolling impulse per substep.
    info.m_brake = braking ? w.brake_torque / radius * substep_seconds : 0.0f;
    info.m_engineForce = braking ? 0.0f : w.motor_torque / radius;
    info.m_steering = glm::radians(w.steer_angle);
  }
  UpdateParking(substep_seconds);
}

void VehicleRig::UpdateParking(float substep_seconds) {
  btDiscreteDynamicsWorld& world = world_.Native();
  btRigidBody& chassis = *body_.Native();
  int grounded = 0;
  bool braking = false;
  bool driving = false;
  for (const WheelCollider* w : wheels_) {
    driving = driving || w->motor_torque != 0.0f;
    braking = braking || w->brake_torque > 0.0f;
    grounded += w->grounded_ ? 1 : 0;
  }
  const bool wanted = braking && !driving && !chassis.isStaticOrKinematicObject() &&
                      grounded >= std::min<int>(3, static_cast<int>(wheels_.size()));
  if (parking_ && (!wanted || !parking_->isEnabled())) ReleaseParking();
  if (parking_ || !wanted) return;
  if (chassis.getLinearVelocity().length() > kParkedSpeed || chassis.getAngularVelocity().length() > kParkedSpeed) return;
  // Ray-cast tyres have no static friction: a braked vehicle at rest creeps and shakes on a
  // slope, more so with a trailer pushing. Held to the ground instead, like tyres that stick,
  // until pulled away or hit harder than tyres could hold.
  float mass = body_.Mass();
  joined_.clear();
  world_.JoinedBodies(body_, joined_);
  for (const btCollisionObject* object : joined_) {
    const auto* other = btRigidBody::upcast(object);
    if (other && other->getInvMass() > 0.0f) mass += 1.0f / other->getInvMass();
  }
  parking_ = std::make_unique<btGeneric6DofSpring2Constraint>(btTypedConstraint::getFixedBody(), chassis,
                                                               chassis.getWorldTransform(), btTransform::getIdentity());
  for (int axis = 0; axis < 6; ++axis) parking_->setLimit(axis, 0.0f, 0.0f);
  parking_->setBreakingImpulseThreshold(kParkingGrip * mass * 9.81f * substep_seconds);
  world.addConstraint(parking_.get(), true);
  // Held, the vehicle and what it tows may fall asleep, so loads resting on it cannot creep.
  chassis.forceActivationState(ACTIVE_TAG);
  chassis.setDeactivationTime(0.0f);
}

void VehicleRig::ReleaseParking() {
  if (!parking_) return;
  world_.Native().removeConstraint(parking_.get());
  parking_.reset();
  if (btRigidBody* chassis = body_.Native()) {
    if (!body_.DeactivationEnabled() && !chassis->isStaticOrKinematicObject()) {
      chassis->forceActivationState(DISABLE_DEACTIVATION);
    }
    chassis->activate(true);
  }
}

void VehicleRig::AfterStep(float substep_seconds) {
  if (!vehicle_) return;
  if (parking_ || !body_.Native()->isActive()) {
    for (WheelCollider* w : wheels_) w->rpm_ = 0.0f;
    return;
  }
  const auto* rays = static_cast<const WheelRays*>(raycaster_.get());
  const btRigidBody& chassis = *body_.Native();
  const glm::quat chassis_rotation = M::ToGlm(chassis.getWorldTransform().getRotation());
  for (std::size_t i = 0; i < wheels_.size(); ++i) {
    WheelCollider& w = *wheels_[i];
    btWheelInfo& info = vehicle_->getWheelInfo(static_cast<int>(i));
    w.grounded_ = info.m_raycastInfo.m_isInContact;
    // Bullet posed the wheel at the start of the last substep; pose it where it ended. That
    // clears the contact flag, which the next step sets afresh.
    vehicle_->updateWheelTransform(static_cast<int>(i), false);
    info.m_raycastInfo.m_isInContact = w.grounded_;
    w.rpm_ = info.m_deltaRotation / substep_seconds * 60.0f / (2.0f * glm::pi<float>());
    const glm::quat rotation = chassis_rotation * glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                               glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    w.hit_ = WheelHit{};
    if (w.grounded_) {
      WheelHit& hit = w.hit_;
      hit.point = M::ToGlm(info.m_raycastInfo.m_contactPointWS);
      hit.normal = M::ToGlm(info.m_raycastInfo.m_contactNormalWS);
      hit.force = info.m_wheelsSuspensionForce;
      hit.forward_slip = std::clamp(1.0f - info.m_skidInfo, 0.0f, 1.0f);
      const glm::vec3 axle = rotation * glm::vec3(1, 0, 0);
      hit.sideways_slip = glm::dot(body_.PointVelocity(hit.point), axle);
      hit.collider = rays->HitOf(i);
    }
    w.SetStepPose(M::ToGlm(info.m_worldTransform.getOrigin()), rotation);
  }
}

}  // namespace fm
