/*
 * Ties a body to another one, or to the world, with a Bullet six-degree-of-freedom constraint.
 * Enabling registers the joint with the world, which calls Connect; that fixes the joint frame on
 * the object, carries it into the space of both sides, builds the constraint and sets its limits.
 * Connect may be called repeatedly: it returns early while both bodies are the same and rebuilds
 * when either has changed.
 */
#include "platform/physics/ConfigurableJoint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace fm {

namespace {
using M = BulletMath;

// Makes a right-handed, square frame that keeps the direction of x and uses y only as a hint: x
// (1,0,0) with y (1,1,0) gives z (0,0,1) and y (0,1,0).
glm::quat FrameRotation(glm::vec3 x, glm::vec3 y) {
  if (!(glm::length(x) > 0.0f)) x = glm::vec3(1, 0, 0);
  x = glm::normalize(x);
  glm::vec3 z = glm::cross(x, y);
  // A y that is zero or parallel to x gives no usable cross product, so another axis stands in:
  // world y, or world z when x itself is close to vertical.
  if (!(glm::length(z) > 1e-4f)) z = glm::cross(x, std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1));
  z = glm::normalize(z);
  y = glm::cross(z, x);
  return glm::quat_cast(glm::mat3(x, y, z));
}

// The world side has the identity as its frame, so a joint frame relative to it is in world
// coordinates.
btTransform CenterOfMassFrame(const RigidBody* body) {
  return body ? body->Native()->getWorldTransform() : btTransform::getIdentity();
}
}  // namespace

ConfigurableJoint::ConfigurableJoint() = default;

ConfigurableJoint::~ConfigurableJoint() = default;

void ConfigurableJoint::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->AddJoint(*this);
}

void ConfigurableJoint::OnDisabled() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->RemoveJoint(*this);
}

bool ConfigurableJoint::Uses(const RigidBody& body) const { return own_body_ == &body || other_body_ == &body; }

void ConfigurableJoint::Connect(btDiscreteDynamicsWorld& world) {
  RigidBody* own = Owner().GetComponent<RigidBody>();
  RigidBody* other = connected_body.Get();
  if (constraint_) {
    if (other == other_body_ && own == own_body_) return;
    Disconnect(world);
  }
  // Leaves the joint unconnected without logging, so a later call can try again once the bodies
  // exist in Bullet.
  if (own == nullptr || own->Native() == nullptr) return;
  if (other != nullptr && other->Native() == nullptr) return;
  if (other == own) {
    Log::Error("joint on '", Owner().Name(), "' is connected to its own body; joining to the world instead");
    other = nullptr;
    // Cleared so that the next call finds null on both sides and returns early instead of logging
    // again.
    connected_body = Ref<RigidBody>();
  }
  glm::vec3 own_position;
  glm::quat own_rotation;
  own->SimulatedPose(own_position, own_rotation);
  const btTransform object_pose = M::ToBt(own_position, own_rotation);
  // Done once per joint: a reconnect uses the same frame, so later changes to the anchor or axes
  // have no effect on it.
  if (!framed_) {
    frame_object_position_ = anchor;
    frame_object_rotation_ = FrameRotation(axis, secondary_axis);
    // Brings world axes into the object's space; the anchor is in that space in either case.
    if (configured_in_world_space) frame_object_rotation_ = glm::inverse(own_rotation) * frame_object_rotation_;
    framed_ = true;
  }
  const btTransform on_object = M::ToBt(frame_object_position_, frame_object_rotation_);
  // Read from right to left: joint to object, object to world, world to the body's centre of mass.
  const btTransform in_own = CenterOfMassFrame(own).inverse() * object_pose * on_object;
  frame_a_position_ = M::ToGlm(in_own.getOrigin());
  frame_a_rotation_ = M::ToGlm(in_own.getRotation());
  // The other side holds the bodies as they stand now.
  const btTransform in_other = CenterOfMassFrame(other).inverse() * object_pose * on_object;
  frame_b_position_ = M::ToGlm(in_other.getOrigin());
  frame_b_rotation_ = M::ToGlm(in_other.getRotation());
  const btTransform in_a = M::ToBt(frame_a_position_, frame_a_rotation_);
  const btTransform in_b = M::ToBt(frame_b_position_, frame_b_rotation_);
  // Motions measure this object's body against the connected one (or the world): Bullet's
  // one-body form treats its body as the second, so the second is ours in both forms.
  if (other != nullptr) {
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*other->Native(), *own->Native(), in_b, in_a);
  } else {
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*own->Native(), in_a);
  }
  own_body_ = own;
  other_body_ = other;
  ApplyMotions();
  // Bullet's second argument switches collisions between the joined bodies off, hence the
  // negation.
  world.addConstraint(constraint_.get(), !enable_collision);
  own->WakeUp();
  if (other) other->WakeUp();
}

void ConfigurableJoint::Disconnect(btDiscreteDynamicsWorld& world) {
  if (!constraint_) return;
  // The world holds a plain pointer to the constraint, so it has to let go before the constraint
  // is freed.
  world.removeConstraint(constraint_.get());
  constraint_.reset();
  own_body_ = other_body_ = nullptr;
}

void ConfigurableJoint::ApplyMotions() {
  if (!constraint_) return;
  for (int i = 0; i < 6; ++i) {
    const JointAxis& m = motions[static_cast<std::size_t>(i)];
    const bool angular = i >= 3;
    // Equal limits lock a motion, so Locked keeps these zeros.
    float lower = 0.0f;
    float upper = 0.0f;
    if (m.motion == JointMotion::Free) {
      // Bullet reads lower above upper as free.
      lower = 1.0f;
      upper = -1.0f;
    } else if (m.motion == JointMotion::Limited) {
      // Sorting keeps limits given in the wrong order from being read as free.
      lower = std::min(m.lower, m.upper);
      upper = std::max(m.lower, m.upper);
      if (angular) {
        // Bullet counts these angles the other way round from a right-handed turn.
        const float turn_lower = lower;
        // Negating swaps the two ends: -10 to 30 degrees becomes -30 to 10, in radians.
        lower = -glm::radians(upper);
        upper = -glm::radians(turn_lower);
      }
    }
    constraint_->setLimit(i, lower, upper);
  }
}

}  // namespace fm
