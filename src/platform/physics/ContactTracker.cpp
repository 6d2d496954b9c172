/*
 * Turns Bullet's contact manifolds into trigger enter, stay and exit events and collision enter
 * events. Collect lists the touching pairs, sorts and merges them by collider id, then walks them
 * beside the previous step's list to queue what began, went on or ended. Dispatch later passes the
 * queue to the hooks of both colliders' objects and of the bodies they belong to. Pairs and events
 * hold plain pointers, so Forget has to run before a collider goes away, and ids are checked again
 * between hooks because a hook may destroy objects.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "platform/core/ComponentHooks.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/RigidBody.h"

namespace fm {

namespace {
// A pair starts touching only on real overlap; Bullet keeps manifold points a little beyond
// that, which gives the exit its hysteresis.
constexpr float kTriggerEnterDistance = 0.0f;
// Distances are positive across a gap, so a collision may begin slightly before the surfaces meet.
constexpr float kCollisionEnterDistance = 0.001f;
constexpr int kColliderObject = CollisionGroups::kColliderObject;
constexpr int kBodyObject = CollisionGroups::kBodyObject;

// The user index tells which type the user pointer has and so which cast is valid. For a body, the
// child index picks the collider out of its compound.
Collider* Resolve(const btCollisionObject* object, int child_index) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() == kBodyObject) return static_cast<RigidBody*>(object->getUserPointer())->ChildCollider(child_index);
  return nullptr;
}

// Orders pairs by first id, then second: (2,9), (3,1), (3,4). The sort and the walk over both
// lists rely on the same order.
bool Before(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
  return a1 != a2 ? a1 < a2 : b1 < b2;
}

// Static colliders and triggers count as standing still. The velocity is the one from before the
// step, as the solver has already altered the current one by the time contacts are collected.
glm::vec3 VelocityOf(const Collider& c) {
  return c.AttachedBody() && !c.IsTrigger() ? c.AttachedBody()->PreStepVelocity() : glm::vec3(0.0f);
}
}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  current_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    // The child indices of the first point stand for the whole manifold.
    const btManifoldPoint& first = manifold->getContactPoint(0);
    Collider* a = Resolve(manifold->getBody0(), first.m_index0);
    Collider* b = Resolve(manifold->getBody1(), first.m_index1);
    if (a == nullptr || b == nullptr || a == b) continue;
    const bool trigger = a->IsTrigger() || b->IsTrigger();
    if (a->IsTrigger() && b->IsTrigger()) continue;
    // An object without contact response pushes nothing, so it makes no collision; trigger pairs
    // are exempt from this test.
    if (!trigger && (manifold->getBody0()->hasContactResponse() == false ||
                     manifold->getBody1()->hasContactResponse() == false)) {
      continue;
    }
    float nearest = first.getDistance();
    for (int p = 1; p < points; ++p) nearest = std::min(nearest, manifold->getContactPoint(p).getDistance());
    Pair pair{a, b, a->Id(), b->Id(), trigger, points, nearest};
    // Putting the lower id first gives a pair the same key whichever way round Bullet lists it.
    if (pair.id_b < pair.id_a) {
      std::swap(pair.a, pair.b);
      std::swap(pair.id_a, pair.id_b);
    }
    current_.push_back(pair);
  }
  std::sort(current_.begin(), current_.end(),
            [](const Pair& x, const Pair& y) { return Before(x.id_a, x.id_b, y.id_a, y.id_b); });
  // A compound body meets another object through one manifold per child pair.
  std::size_t kept = 0;
  // Sorting has put equal pairs side by side, so they merge in place: 2 contacts at 0.01 and 3 at
  // -0.02 become 5 at -0.02.
  for (std::size_t i = 0; i < current_.size(); ++i) {
    if (kept > 0 && current_[kept - 1].id_a == current_[i].id_a && current_[kept - 1].id_b == current_[i].id_b) {
      current_[kept - 1].contacts += current_[i].contacts;
      current_[kept - 1].nearest = std::min(current_[kept - 1].nearest, current_[i].nearest);
    } else {
      current_[kept++] = current_[i];
    }
  }
  current_.resize(kept);

  std::size_t p = 0;
  kept = 0;
  for (std::size_t c = 0; c < current_.size(); ++c) {
    const Pair& now = current_[c];
    // Both lists are sorted, so a previous pair that comes before this one has no match in the
    // current list and has ended. Ended collisions are passed over without an event.
    while (p < previous_.size() && Before(previous_[p].id_a, previous_[p].id_b, now.id_a, now.id_b)) {
      if (previous_[p].trigger) events_.push_back({Kind::TriggerExit, previous_[p].a, previous_[p].b, 0, 0.0f});
      ++p;
    }
    const bool continuing = p < previous_.size() && previous_[p].id_a == now.id_a && previous_[p].id_b == now.id_b;
    if (continuing) {
      ++p;
      if (now.trigger) events_.push_back({Kind::TriggerStay, now.a, now.b, 0, 0.0f});
    } else {
      // Only a new pair has to pass this limit. At a distance of 0.005 a new collision is dropped
      // from the list and tested afresh next step, while one already touching goes on.
      if (now.nearest > (now.trigger ? kTriggerEnterDistance : kCollisionEnterDistance)) continue;
      if (now.trigger) {
        events_.push_back({Kind::TriggerEnter, now.a, now.b, 0, 0.0f});
      } else {
        // The full relative speed, not just the part along the contact normal: 4 m/s against 3 m/s
        // head-on gives 7.
        const float speed = glm::length(VelocityOf(*now.a) - VelocityOf(*now.b));
        events_.push_back({Kind::CollisionEnter, now.a, now.b, now.contacts, speed});
      }
    }
    // The write position is at or behind the read position, so no unread pair is overwritten.
    current_[kept++] = now;
  }
  // Previous pairs sorted after the last current one have ended too.
  for (; p < previous_.size(); ++p) {
    if (previous_[p].trigger) events_.push_back({Kind::TriggerExit, previous_[p].a, previous_[p].b, 0, 0.0f});
  }
  current_.resize(kept);
  // The kept pairs, still sorted, become the previous list of the next call.
  previous_.swap(current_);
}

void ContactTracker::Dispatch() {
  sending_.clear();
  // Events queued while hooks run land in the emptied list and wait for the next Dispatch.
  sending_.swap(events_);
  for (std::size_t i = 0; i < sending_.size(); ++i) {
    // A hook may take a collider out of the world; Forget blanks its events here too.
    const Event event = sending_[i];
    if (event.a == nullptr) continue;
    Send(event);
  }
  sending_.clear();
}

void ContactTracker::Forget(const Collider& collider) {
  const std::uint64_t id = collider.Id();
  for (Event& e : events_) {
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  }
  // These are blanked but not erased, because Dispatch may be walking this list by index further
  // up the call stack.
  for (Event& e : sending_) {
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
  }
  std::erase_if(events_, [](const Event& e) { return e.a == nullptr; });
  // The pairs are copied out and the exits sent only after the erase, so a hook that ends up in
  // Forget again does not change the list in the middle of it.
  std::vector<Pair> leaving;
  std::erase_if(previous_, [&](const Pair& pair) {
    if (pair.id_a != id && pair.id_b != id) return false;
    if (pair.trigger) leaving.push_back(pair);
    return true;
  });
  for (const Pair& pair : leaving) Send({Kind::TriggerExit, pair.a, pair.b, 0, 0.0f});
}

void ContactTracker::Send(const Event& event) {
  // Read before any hook runs, since the first side's hooks may destroy either collider; the
  // second side is then skipped.
  const std::uint64_t id_a = event.a->Id();
  const std::uint64_t id_b = event.b->Id();
  SendSide(event.kind, *event.a, *event.b, event.contacts, event.speed);
  if (!engine_.IsAlive(id_a) || !engine_.IsAlive(id_b)) return;
  SendSide(event.kind, *event.b, *event.a, event.contacts, event.speed);
}

void ContactTracker::SendSide(Kind kind, Collider& self, Collider& other, int contacts, float speed) {
  GameObject& self_object = self.Owner();
  GameObject& other_object = other.Owner();
  RigidBody* body = self.AttachedBody();
  GameObject* body_object = body ? &body->Owner() : nullptr;
  // Taken up front, as the hooks on the collider's own object may destroy the body's object.
  const std::uint64_t body_object_id = body_object ? body_object->Id() : 0;
  SendTo(self_object, kind, other_object, contacts, speed);
  // A body on the collider's own object has been told already; one on an ancestor gets the event
  // as well.
  if (body_object != nullptr && body_object != &self_object && engine_.IsAlive(body_object_id)) {
    SendTo(*body_object, kind, other_object, contacts, speed);
  }
}

void ContactTracker::SendTo(GameObject& object, Kind kind, GameObject& other, int contacts, float speed) {
  const std::uint64_t other_id = other.Id();
  if (!engine_.IsAlive(object.Id()) || !engine_.IsAlive(other_id)) return;
  std::vector<std::pair<Component*, std::uint64_t>> targets;
  // Taking the buffer out of the member lets a hook that leads back here fill a list of its own,
  // while its memory is still reused between calls.
  targets.swap(targets_);
  targets.clear();
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    // Hooks may add or remove components, so the loop below runs over this copy, with ids to tell
    // which are still alive.
    targets.emplace_back(&c, c.Id());
  }
  const Collision collision{&other, contacts, speed};
  for (auto [component, id] : targets) {
    // The order matters: the component pointer may only be followed once its id is known to be
    // alive.
    if (!engine_.IsAlive(id) || !engine_.IsAlive(other_id) || !component->IsActiveAndEnabled()) continue;
    switch (kind) {
      case Kind::TriggerEnter:
        ComponentHooks::TriggerEnter(*component, other);
        break;
      case Kind::TriggerStay:
        ComponentHooks::TriggerStay(*component, other);
        break;
      case Kind::TriggerExit:
        ComponentHooks::TriggerExit(*component, other);
        break;
      case Kind::CollisionEnter:
        ComponentHooks::CollisionEnter(*component, collision);
        break;
    }
  }
  targets.clear();
  targets.swap(targets_);
}

}  // namespace fm
