/*
 * Wraps one Bullet body: settings are stored in the component and passed on while the body is in
 * the world, and PhysicsWorld drives the building, stepping and pose exchange. Bullet's pose sits
 * at the centre of mass and the Transform's at the object's origin, so each crossing adds or
 * subtracts the rotated applied_center_of_mass_. The written pose is the last one agreed with the
 * Transform, the previous one is the pose before it, and the shown one is a blend of the two for
 * rendering. BuildShape has to run before mass or pose can be applied.
 */
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace fm {

namespace {
using M = BulletMath;
}

RigidBody::RigidBody() = default;

RigidBody::~RigidBody() = default;

void RigidBody::SetMass(float kg) {
  // Written as a negation so that NaN is caught too.
  if (!(kg > 0.0f)) {
    Log::Error("rigid body on '", Owner().Name(), "' given mass ", kg, "; using 1 kg");
    kg = 1.0f;
  }
  mass_ = kg;
  if (in_world_) ApplyMassProperties();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // The collision group depends on this flag, so new mass properties alone would not be enough.
  if (in_world_) PhysicsWorld::CurrentOrNull()->Refilter(*this);
}

void RigidBody::SetLinearDamping(float damping) {
  linear_damping_ = std::max(0.0f, damping);
  if (in_world_) body_->setDamping(BulletLinearDamping(), angular_damping_);
}

// Turns drag per step into the share of speed lost per second. With a step of 0.02 s and drag 1,
// each step keeps 1 / 1.02, fifty steps keep about 0.37, and the result is about 0.63. Drag 0
// gives 0.
float RigidBody::BulletLinearDamping() const {
  // Bullet keeps (1 - d)^t of the speed over t seconds; drag keeps 1 / (1 + drag x step) a step.
  const float kept_per_second = std::pow(1.0f / (1.0f + linear_damping_ * Time::kFixedStep), 1.0f / Time::kFixedStep);
  return 1.0f - kept_per_second;
}

void RigidBody::SetAngularDamping(float damping) {
  angular_damping_ = std::clamp(damping, 0.0f, 1.0f);
  if (in_world_) body_->setDamping(linear_damping_, angular_damping_);
}

void RigidBody::SetCenterOfMass(const glm::vec3& local) {
  // Set every step from a marker, it carries rounding noise that must not rebuild the body.
  if (glm::length(local - center_of_mass_) < 1e-4f) return;
  // The comparison is with the last accepted value, so slow drift adds up and is taken once it
  // reaches 0.1 mm.
  center_of_mass_ = local;
  if (in_world_) shape_dirty_ = true;
}

void RigidBody::SetSleepThresholds(float linear, float angular) {
  sleep_linear_ = std::max(0.0f, linear);
  sleep_angular_ = std::max(0.0f, angular);
  if (in_world_) body_->setSleepingThresholds(sleep_linear_, sleep_angular_);
}

void RigidBody::SetDeactivationEnabled(bool enabled) {
  deactivation_ = enabled;
  // ApplyMassProperties sets the activation state, so this also wakes a sleeping body.
  if (in_world_) ApplyMassProperties();
}

void RigidBody::FreezeRotation(bool x, bool y, bool z) {
  // Bullet multiplies turning by these factors: freezing x and z gives (0, 1, 0), which leaves
  // only y free.
  angular_factor_ = glm::vec3(x ? 0.0f : 1.0f, y ? 0.0f : 1.0f, z ? 0.0f : 1.0f);
  if (in_world_) body_->setAngularFactor(M::ToBt(angular_factor_));
}

namespace {
// A push that changes the speed by less than this in a step leaves a sleeping body asleep, so
// steadying forces applied every step (anti-roll bars at rest) do not keep a parked trailer
// and its load awake and creeping.
constexpr float kWakeSpeed = 0.01f;
}  // namespace

// Needs an existing body_. The callers apply their push whether or not this wakes the body.
void RigidBody::WakeIfMoved(float speed_change) {
  if (speed_change > kWakeSpeed) body_->activate();
}

void RigidBody::AddForce(const glm::vec3& force) {
  if (!in_world_ || kinematic_) return;
  // Force times inverse mass times step is the speed gained in one step.
  WakeIfMoved(glm::length(force) * body_->getInvMass() * Time::kFixedStep);
  body_->applyCentralForce(M::ToBt(force));
}

void RigidBody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& point) {
  if (!in_world_ || kinematic_) return;
  WakeIfMoved(glm::length(force) * body_->getInvMass() * Time::kFixedStep);
  // Bullet wants the lever arm from the centre of mass, in world axes, not the world point.
  body_->applyForce(M::ToBt(force), M::ToBt(point) - body_->getCenterOfMassPosition());
}

void RigidBody::AddTorque(const glm::vec3& torque) {
  if (!in_world_ || kinematic_) return;
  const btVector3 inverse = body_->getInvInertiaDiagLocal();
  // The axis that is easiest to turn gives the largest possible change of spin, so a torque is not
  // underrated. The result is in rad/s but is held to the same threshold.
  const float largest = std::max({inverse.x(), inverse.y(), inverse.z()});
  WakeIfMoved(glm::length(torque) * largest * Time::kFixedStep);
  body_->applyTorque(M::ToBt(torque));
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
  if (!in_world_ || kinematic_) return;
  // An impulse is already a change of momentum, so no step is multiplied in. On 1000 kg, 5 N s
  // gives 0.005 m/s and lets the body sleep on; 20 N s gives 0.02 and wakes it.
  WakeIfMoved(glm::length(impulse) * body_->getInvMass());
  body_->applyCentralImpulse(M::ToBt(impulse));
}

glm::vec3 RigidBody::PendingForce() const { return in_world_ ? M::ToGlm(body_->getTotalForce()) : glm::vec3(0.0f); }

glm::vec3 RigidBody::PendingTorque() const { return in_world_ ? M::ToGlm(body_->getTotalTorque()) : glm::vec3(0.0f); }

glm::vec3 RigidBody::LinearVelocity() const { return in_world_ ? M::ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

void RigidBody::SetLinearVelocity(const glm::vec3& velocity) {
  // A velocity set while out of the world is dropped, not kept for later.
  if (!in_world_) return;
  // A sleeping body is not moved by the step, so the new velocity needs it awake.
  body_->activate();
  body_->setLinearVelocity(M::ToBt(velocity));
}

glm::vec3 RigidBody::AngularVelocity() const {
  return in_world_ ? M::ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f);
}

void RigidBody::SetAngularVelocity(const glm::vec3& velocity) {
  if (!in_world_) return;
  body_->activate();
  body_->setAngularVelocity(M::ToBt(velocity));
}

glm::vec3 RigidBody::PointVelocity(const glm::vec3& point) const {
  if (!in_world_) return glm::vec3(0.0f);
  // Linear velocity plus spin crossed with the lever arm. A body spinning at 2 rad/s about y moves
  // a point 1 m along x at 2 m/s towards -z.
  return M::ToGlm(body_->getVelocityInLocalPoint(M::ToBt(point) - body_->getCenterOfMassPosition()));
}

glm::vec3 RigidBody::WorldCenterOfMass() const {
  if (!in_world_) return GetTransform().TransformPoint(center_of_mass_);
  return M::ToGlm(body_->getCenterOfMassPosition());
}

void RigidBody::SetPose(const glm::vec3& position, const glm::quat& rotation) {
  Transform& t = GetTransform();
  t.SetWorldPosition(position);
  t.SetWorldRotation(rotation);
  if (!in_world_) return;
  ApplyPoseFromTransform(true);
  // Without this, an interpolated body would be seen sliding from the old place to the new one.
  previous_position_ = written_position_;
  previous_rotation_ = written_rotation_;
}

void RigidBody::MovePosition(const glm::vec3& position) { MoveTo(position, GetTransform().WorldRotation()); }

void RigidBody::MoveRotation(const glm::quat& rotation) { MoveTo(GetTransform().WorldPosition(), rotation); }

void RigidBody::MoveTo(const glm::vec3& position, const glm::quat& rotation) {
  if (!kinematic_) {
    SetPose(position, rotation);
    return;
  }
  Transform& t = GetTransform();
  t.SetWorldPosition(position);
  t.SetWorldRotation(rotation);
  // Not a teleport: the old interpolation pose stays, and Bullet derives the velocity from it.
  if (in_world_) ApplyPoseFromTransform(false);
}

bool RigidBody::IsSleeping() const { return in_world_ && !body_->isActive(); }

void RigidBody::WakeUp() {
  if (in_world_) body_->activate(true);
}

void RigidBody::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->AddBody(*this);
}

void RigidBody::OnDisabled() {
  // The world can be absent, or the body may never have joined it.
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull(); world && in_world_) world->RemoveBody(*this);
}

// Makes one child shape per collider, in the same order as children_, so that a child index from
// Bullet finds its collider in ChildCollider. On the first call it also creates the Bullet body;
// later calls swap the shape of the existing one.
void RigidBody::BuildShape(const std::vector<Collider*>& colliders) {
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders.size()));
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  const Transform& own = GetTransform();
  const glm::quat inverse_rotation = glm::inverse(own.WorldRotation());
  const glm::vec3 origin = own.WorldPosition();
  for (Collider* c : colliders) {
    glm::vec3 offset{0.0f};
    std::unique_ptr<btCollisionShape> shape = c->CreateShape(offset);
    const Transform& ct = c->GetTransform();
    const glm::quat rotation = inverse_rotation * ct.WorldRotation();
    // Into the body's own axes, then measured from the centre of mass. A collider 1 m above the
    // origin, with the centre of mass at 0.4 m, lands at 0.6 m.
    const glm::vec3 position = inverse_rotation * (ct.WorldPosition() - origin) + rotation * offset - center_of_mass_;
    compound->addChildShape(M::ToBt(position, rotation), shape.get());
    shapes.push_back(std::move(shape));
  }
  applied_center_of_mass_ = center_of_mass_;
  // One shape centred on the body needs no compound, and Bullet collides bare shapes faster.
  btCollisionShape* root = compound.get();
  if (shapes.size() == 1 && compound->getChildTransform(0) == btTransform::getIdentity() &&
      shapes.front()->isConvex()) {
    root = shapes.front().get();
  }
  // The body must point to the new shape before the assignments below free the old ones.
  if (body_) body_->setCollisionShape(root);
  compound_ = std::move(compound);
  shapes_ = std::move(shapes);
  children_ = colliders;
  root_shape_ = root;
  float friction = 0.6f;
  float restitution = 0.0f;
  // A Bullet body has a single friction and restitution, so the first collider decides for all of
  // them.
  if (!colliders.empty()) {
    friction = colliders.front()->friction;
    restitution = colliders.front()->restitution;
  }
  if (!body_) {
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, root_shape_);
    body_ = std::make_unique<btRigidBody>(info);
  }
  body_->setFriction(friction);
  body_->setRestitution(restitution);
  shape_dirty_ = false;
}

// Pushes the stored settings to the Bullet body, which also wakes it. Needs a built shape.
void RigidBody::ApplyMassProperties() {
  btVector3 inertia(0.0f, 0.0f, 0.0f);
  if (!kinematic_) {
    if (compound_->getNumChildShapes() > 0) {
      root_shape_->calculateLocalInertia(mass_, inertia);
    } else {
      // An empty compound gives no useful inertia, and zero would stop the body from turning. A 50
      // kg body gets 5 on each axis.
      inertia.setValue(0.1f * mass_, 0.1f * mass_, 0.1f * mass_);
    }
  }
  // Bullet treats mass 0 as immovable and sets its static flag to match, so the flags are read
  // only after this call.
  body_->setMassProps(kinematic_ ? 0.0f : mass_, inertia);
  body_->updateInertiaTensor();
  int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body_->setCollisionFlags(flags);
  body_->setDamping(BulletLinearDamping(), angular_damping_);
  body_->setSleepingThresholds(sleep_linear_, sleep_angular_);
  body_->setAngularFactor(M::ToBt(angular_factor_));
  if (kinematic_ || !deactivation_) {
    // Forced, because the plain setter cannot leave DISABLE_DEACTIVATION once it is set.
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body_->forceActivationState(ACTIVE_TAG);
    body_->setDeactivationTime(0.0f);
  }
}

// Carries the Transform's pose into Bullet. The centre of mass used is the one the shape was built
// around, since a newer one may still be waiting for a rebuild.
void RigidBody::ApplyPoseFromTransform(bool teleport) {
  const Transform& t = GetTransform();
  const glm::vec3 position = t.WorldPosition();
  const glm::quat rotation = t.WorldRotation();
  const btTransform pose = M::ToBt(position + rotation * applied_center_of_mass_, rotation);
  body_->setWorldTransform(pose);
  // Bullet gives a kinematic body the velocity from its last pose to this one, which is how it
  // carries what it touches; a teleport leaves no such trail.
  if (teleport) body_->setInterpolationWorldTransform(pose);
  body_->activate();
  if (PhysicsWorld* world = in_world_ ? PhysicsWorld::CurrentOrNull() : nullptr) world->UpdateBounds(*this);
  // Recorded as agreed, so TransformMovedByGame does not report this same move again.
  written_position_ = position;
  written_rotation_ = rotation;
  shown_interpolated_ = false;
}

void RigidBody::WriteBack() {
  // The last written pose becomes the start of the next blend, so it is saved before being
  // overwritten.
  previous_position_ = written_position_;
  previous_rotation_ = written_rotation_;
  const btTransform& pose = body_->getWorldTransform();
  const glm::quat rotation = M::ToGlm(pose.getRotation());
  const glm::vec3 position = M::ToGlm(pose.getOrigin()) - rotation * applied_center_of_mass_;
  Transform& t = GetTransform();
  t.SetWorldPosition(position);
  t.SetWorldRotation(rotation);
  // Read back what the Transform holds, so rounding through a parent is not taken as a teleport.
  written_position_ = t.WorldPosition();
  written_rotation_ = t.WorldRotation();
  shown_interpolated_ = false;
}

bool RigidBody::TransformMovedByGame() const {
  const Transform& t = GetTransform();
  const glm::vec3 position = t.WorldPosition();
  const glm::quat rotation = t.WorldRotation();
  // Exact comparison works because the stored values were read from the Transform itself.
  if (position == written_position_ && rotation == written_rotation_) return false;
  // A pose put there by WriteInterpolated is not the game's doing.
  return !(shown_interpolated_ && position == shown_position_ && rotation == shown_rotation_);
}

// Alpha 0 shows the previous pose and 1 the written one; from x = 0 to x = 2, alpha 0.25 shows
// 0.5. Only the Transform changes, so the simulation goes on from its own pose.
void RigidBody::WriteInterpolated(float alpha) {
  Transform& t = GetTransform();
  t.SetWorldPosition(glm::mix(previous_position_, written_position_, alpha));
  t.SetWorldRotation(glm::slerp(previous_rotation_, written_rotation_, alpha));
  shown_position_ = t.WorldPosition();
  shown_rotation_ = t.WorldRotation();
  shown_interpolated_ = true;
}

void RigidBody::SimulatedPose(glm::vec3& position, glm::quat& rotation) const {
  if (!in_world_) {
    position = GetTransform().WorldPosition();
    rotation = GetTransform().WorldRotation();
    return;
  }
  const btTransform& pose = body_->getWorldTransform();
  rotation = M::ToGlm(pose.getRotation());
  position = M::ToGlm(pose.getOrigin()) - rotation * applied_center_of_mass_;
}

void RigidBody::KeepWrittenPose() {
  Transform& t = GetTransform();
  if (t.WorldPosition() == written_position_ && t.WorldRotation() == written_rotation_) return;
  t.SetWorldPosition(written_position_);
  t.SetWorldRotation(written_rotation_);
  // Read back for the same reason as in WriteBack. The Bullet body is not touched.
  written_position_ = t.WorldPosition();
  written_rotation_ = t.WorldRotation();
}

Collider* RigidBody::ChildCollider(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= children_.size()) {
    // A bare root shape has no child index, so with one collider an index out of range still means
    // that one. With three colliders, index 5 gives null.
    return children_.size() == 1 ? children_.front() : nullptr;
  }
  return children_[static_cast<std::size_t>(index)];
}

}  // namespace fm
