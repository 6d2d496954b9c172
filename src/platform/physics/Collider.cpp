/*
 * Adds a collider to the physics world and removes it as it is enabled and disabled; changes made
 * while it is in the world go through a remove and an add.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace fm {

Collider::Collider() = default;

Collider::~Collider() = default;

void Collider::SetTrigger(bool trigger) {
  if (trigger == trigger_) return;
  if (!in_world_) {
    trigger_ = trigger;
    return;
  }
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  // The flag changes between the two calls, so the world removes the collider under the value it
  // was added with.
  world->RemoveCollider(*this);
  trigger_ = trigger;
  world->AddCollider(*this);
}

void Collider::Refresh() {
  if (!in_world_) return;
  PhysicsWorld* world = PhysicsWorld::CurrentOrNull();
  world->RemoveCollider(*this);
  world->AddCollider(*this);
}

void Collider::OnEnabled() {
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull()) world->AddCollider(*this);
}

void Collider::OnDisabled() {
  // A collider enabled while there was no world was not added, so there may be nothing to remove.
  if (PhysicsWorld* world = PhysicsWorld::CurrentOrNull(); world && in_world_) world->RemoveCollider(*this);
}

}  // namespace fm
