/*
 * Keeps the Bullet world in step with bodies, colliders and joints that come and go. Solid
 * colliders below a body become child shapes of that body, while triggers and colliders with no
 * body get a collision object of their own. Adding a body takes over the colliders below it, and
 * removing it hands them back through AddCollider. Some work is only recorded, in shape_dirty_,
 * rigs_dirty_ and pending_colliders_. A Bullet object leaves the world before it is freed, and the
 * shapes it points to are freed last.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/WheelCollider.h"

// Which Bullet objects exist for the enabled components, and whose shapes they carry.

namespace fm {

namespace {
using M = BulletMath;
using G = CollisionGroups;

// Does nothing when the item is absent, so RemoveCollider can try both lists without knowing which
// holds the collider.
void RemoveOne(auto& list, auto* item) { std::erase(list, item); }

// Rebuilding a vehicle's rig starts its wheels afresh (their roll angle too), so only a body
// that has wheels below it changes which body carries which wheels.
bool CarriesWheels(const GameObject& object) { return object.GetComponentInChildren<WheelCollider>(true) != nullptr; }

// The groups are passed straight to Bullet as filter bits, so a value that drifts from Bullet's
// own stops the build here.
static_assert(G::kDynamic == btBroadphaseProxy::DefaultFilter && G::kStatic == btBroadphaseProxy::StaticFilter &&
              G::kKinematic == btBroadphaseProxy::KinematicFilter && G::kTrigger == btBroadphaseProxy::SensorTrigger &&
              G::kAll == btBroadphaseProxy::AllFilter);
}  // namespace

// Walks down from the body's object, gathering solid colliders until it meets another body that is
// already in the world. Colliders held by a body further up, or standing alone, change owner on
// the way.
void PhysicsWorld::AddBody(RigidBody& body) {
  if (body.in_world_) return;
  poses_unknown_ = true;
  std::vector<Collider*> owned;
  std::vector<RigidBody*> robbed;
  std::vector<GameObject*> walk{&body.Owner()};
  while (!walk.empty()) {
    GameObject* o = walk.back();
    walk.pop_back();
    if (o != &body.Owner()) {
      if (RigidBody* nested = o->GetComponent<RigidBody>(); nested && nested->in_world_) continue;
    }
    for (Collider* c : o->GetComponents<Collider>()) {
      if (!c->in_world_) continue;
      // A trigger only notes which body it moves with. It keeps its own object and never becomes
      // part of the compound.
      if (c->trigger_) {
        c->body_ = &body;
        continue;
      }
      if (c->body_ != nullptr) {
        std::erase(c->body_->children_, c);
        robbed.push_back(c->body_);
      } else {
        // A collider that stood alone may have an object in the world or still be waiting for one.
        // Both must go, or it would collide twice, once alone and once within the body.
        contacts_->Forget(*c);
        RemoveOne(pending_colliders_, c);
        ReleaseOwnObject(*c);
      }
      c->body_ = &body;
      owned.push_back(c);
    }
    for (std::size_t i = 0; i < o->ChildCount(); ++i) {
      if (o->Child(i).ActiveInHierarchy()) walk.push_back(&o->Child(i));
    }
  }
  // The shape comes first: the inertia is worked out from it, and the pose needs the centre of
  // mass that BuildShape applies.
  body.BuildShape(owned);
  // Built again before the first step, with the fields as they are by then.
  body.shape_dirty_ = true;
  body.in_world_ = true;
  body.ApplyMassProperties();
  body.ApplyPoseFromTransform(true);
  // With both poses equal, interpolation has no older place to blend from.
  body.previous_position_ = body.written_position_;
  body.previous_rotation_ = body.written_rotation_;
  body.body_->setUserPointer(&body);
  // The index tells what the user pointer is: a RigidBody here, a Collider in CreateOwnObject.
  // Check it before casting.
  body.body_->setUserIndex(G::kBodyObject);
  InsertBody(body);
  body.join_order_ = next_join_order_++;
  bodies_.push_back(&body);
  for (RigidBody* other : robbed) other->shape_dirty_ = true;
  if (CarriesWheels(body.Owner())) rigs_dirty_ = true;
}

void PhysicsWorld::InsertBody(RigidBody& body) {
  body.body_->setUserIndex2(body.Owner().Layer());
  if (body.kinematic_) {
    world_->addRigidBody(body.body_.get(), G::kKinematic, G::kKinematicMask);
  } else {
    world_->addRigidBody(body.body_.get(), G::kDynamic, G::kDynamicMask);
  }
  // Adding a dynamic body gives it the Bullet world's gravity, so gravity_ has to be set
  // afterwards.
  body.body_->setGravity(M::ToBt(gravity_));
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (!body.in_world_) return;
  poses_unknown_ = true;
  // Constraints refer to the Bullet body, so they must be gone before it is freed. The joints
  // themselves stay listed in joints_.
  for (ConfigurableJoint* joint : joints_) {
    if (joint->Uses(body)) joint->Disconnect(*world_);
  }
  std::erase_if(rigs_, [&](const std::unique_ptr<VehicleRig>& rig) {
    if (&rig->Body() != &body) return false;
    rig->Detach(*world_);
    return true;
  });
  // A copy, because children_ is cleared below while the colliders still have to be handed on.
  const std::vector<Collider*> children = body.children_;
  for (Collider* c : children) contacts_->Forget(*c);
  world_->removeRigidBody(body.body_.get());
  body.in_world_ = false;
  // Freed from user to used: the body points to the compound or a bare shape, and the compound
  // points to the shapes without owning them.
  body.body_.reset();
  body.compound_.reset();
  body.shapes_.clear();
  body.root_shape_ = nullptr;
  body.children_.clear();
  RemoveOne(bodies_, &body);
  // What the body carried stays in the world, now standing still.
  for (Collider* c : children) {
    // AddCollider returns at once for a collider marked as in the world, so the mark is cleared
    // first.
    c->in_world_ = false;
    c->body_ = nullptr;
    AddCollider(*c);
  }
  for (Collider* trigger : triggers_) {
    if (trigger->body_ == &body) trigger->body_ = BodyAbove(trigger->Owner());
  }
  if (CarriesWheels(body.Owner())) rigs_dirty_ = true;
}

// Bullet fixes the group and mask when a body is added, so a switch between kinematic and dynamic
// has to take it out and put it back. The body must be in the world.
void PhysicsWorld::Refilter(RigidBody& body) {
  world_->removeRigidBody(body.body_.get());
  body.ApplyMassProperties();
  InsertBody(body);
}

void PhysicsWorld::RefilterAll() {
  // A new proxy makes the broadphase ask the filter again for every pair.
  for (int i = 0; i < world_->getNumCollisionObjects(); ++i) {
    btCollisionObject* object = world_->getCollisionObjectArray()[i];
    world_->refreshBroadphaseProxy(object);
    // Sleeping objects are woken so that they respond to the new filter instead of resting on
    // something they no longer touch.
    object->activate();
  }
}

// Swaps the shape of a body in the world while keeping its object's origin in place. The child
// list is copied first because BuildShape assigns children_ itself.
void PhysicsWorld::RebuildBody(RigidBody& body) {
  const std::vector<Collider*> children = body.children_;
  // Joint frames are measured from the centre of mass, which may move: join again after.
  for (ConfigurableJoint* joint : joints_) {
    if (joint->Uses(body)) joint->Disconnect(*world_);
  }
  world_->removeRigidBody(body.body_.get());
  // Keep the simulated pose of the object's origin: its Transform may be showing an
  // interpolated one, and writing it would drag the bodies below it along.
  const btTransform was = body.body_->getWorldTransform();
  const glm::quat rotation = M::ToGlm(was.getRotation());
  // Uses the old applied centre of mass, so it must run before BuildShape replaces it. For an
  // unrotated body at height 2 whose centre moves from 0 to 0.5, the origin stays at 2 and the
  // Bullet pose becomes 2.5.
  const glm::vec3 origin = M::ToGlm(was.getOrigin()) - rotation * body.applied_center_of_mass_;
  body.BuildShape(children);
  if (body.kinematic_) {
    body.ApplyPoseFromTransform(true);
  } else {
    const btTransform now = M::ToBt(origin + rotation * body.applied_center_of_mass_, rotation);
    body.body_->setWorldTransform(now);
    // Setting both poses keeps the shift of the centre from looking like motion.
    body.body_->setInterpolationWorldTransform(now);
  }
  body.ApplyMassProperties();
  InsertBody(body);
  body.body_->activate(true);
  // Wheel mounts are measured from the centre of mass, which may have moved.
  if (CarriesWheels(body.Owner())) rigs_dirty_ = true;
}

// Creates no Bullet object itself. A solid collider below a body marks that body's shape for
// rebuilding; a trigger, or a collider with no body, is queued for an object of its own.
void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.in_world_) return;
  poses_unknown_ = true;
  collider.in_world_ = true;
  RigidBody* body = BodyAbove(collider.Owner());
  if (collider.trigger_) {
    collider.body_ = body;
    pending_colliders_.push_back(&collider);
    triggers_.push_back(&collider);
    return;
  }
  if (body != nullptr) {
    collider.body_ = body;
    body->children_.push_back(&collider);
    body->shape_dirty_ = true;
    return;
  }
  pending_colliders_.push_back(&collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  if (!collider.in_world_) return;
  poses_unknown_ = true;
  contacts_->Forget(collider);
  RemoveOne(pending_colliders_, &collider);
  RemoveOne(triggers_, &collider);
  if (collider.own_object_) {
    ReleaseOwnObject(collider);
  } else if (RigidBody* body = collider.body_) {
    std::erase(body->children_, &collider);
    // Rebuilt at once rather than marked dirty, so the compound has dropped this collider's shape
    // before the call returns.
    RebuildBody(*body);
  }
  collider.body_ = nullptr;
  collider.in_world_ = false;
}

void PhysicsWorld::CreateOwnObject(Collider& collider) {
  // CreateShape also fills own_offset_, which the pose below needs. With the collider at (0, 1,
  // 0), turned 90 degrees about z, an offset of (1, 0, 0) puts the shape's centre at (0, 2, 0).
  collider.own_shape_ = collider.CreateShape(collider.own_offset_);
  const Transform& t = collider.GetTransform();
  collider.own_position_ = t.WorldPosition();
  collider.own_rotation_ = t.WorldRotation();
  const btTransform pose =
      M::ToBt(collider.own_position_ + collider.own_rotation_ * collider.own_offset_, collider.own_rotation_);
  if (collider.trigger_) {
    auto ghost = std::make_unique<btGhostObject>();
    // Overlaps are still found, but nothing is pushed apart.
    ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    collider.own_object_ = std::move(ghost);
  } else {
    collider.own_object_ = std::make_unique<btCollisionObject>();
    collider.own_object_->setFriction(collider.friction);
    collider.own_object_->setRestitution(collider.restitution);
  }
  btCollisionObject& object = *collider.own_object_;
  object.setCollisionShape(collider.own_shape_.get());
  object.setWorldTransform(pose);
  object.setUserPointer(&collider);
  object.setUserIndex(G::kColliderObject);
  object.setUserIndex2(collider.Owner().Layer());
  if (collider.trigger_) {
    world_->addCollisionObject(&object, G::kTrigger, G::kTriggerMask);
  } else {
    world_->addCollisionObject(&object, G::kStatic, G::kStaticMask);
  }
  // Adding leaves out the contact margin that every later update puts round the bounds.
  world_->updateSingleAabb(&object);
}

void PhysicsWorld::ReleaseOwnObject(Collider& collider) {
  // A collider still waiting in the queue has no object yet.
  if (!collider.own_object_) return;
  world_->removeCollisionObject(collider.own_object_.get());
  collider.own_object_.reset();
  collider.own_shape_.reset();
}

// One flag covers the rigs of all bodies, so the argument is not needed.
void PhysicsWorld::WheelsChanged(RigidBody* /*body*/) { rigs_dirty_ = true; }

void PhysicsWorld::AddJoint(ConfigurableJoint& joint) {
  // Adding a joint twice keeps one entry.
  if (std::find(joints_.begin(), joints_.end(), &joint) == joints_.end()) joints_.push_back(&joint);
}

// Appends to out without clearing it. Two bodies linked by two joints are listed twice, and a
// joint lacking either body is skipped.
void PhysicsWorld::JoinedBodies(const RigidBody& body, std::vector<const btCollisionObject*>& out) const {
  for (const ConfigurableJoint* joint : joints_) {
    RigidBody* own = joint->OwnBody();
    RigidBody* other = joint->OtherBody();
    if (own == nullptr || other == nullptr) continue;
    if (own == &body && other->Native()) out.push_back(other->Native());
    if (other == &body && own->Native()) out.push_back(own->Native());
  }
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& joint) {
  joint.Disconnect(*world_);
  RemoveOne(joints_, &joint);
}

}  // namespace fm
