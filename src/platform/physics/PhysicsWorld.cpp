/*
 * Keeps Bullet's objects in line with the game's components and runs the fixed step. A step first
 * syncs poses, shapes, joints and vehicle rigs into Bullet, then simulates, writes the body poses
 * back and collects contacts, which are dispatched afterwards. A ray runs a reduced form of the
 * same sync and then tests either the list of solid objects or the broadphase. Frame time gathers
 * in pending_ and each step takes its share off; the rest decides how far between two steps the
 * bodies are shown.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <span>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ObjectRaycast.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/TriggerBoxPairs.h"
#include "platform/physics/VehicleRig.h"
#include "platform/physics/WheelCollider.h"

namespace fm {

namespace {
using M = BulletMath;

// The world made last. Each world remembers the one before it in previous_ and hands back to it
// when destroyed.
PhysicsWorld* current = nullptr;

// The user index of a Bullet object tells what its user pointer is: a Collider or a RigidBody. The
// casts below rely on it, so index and pointer must be set together.
constexpr int kColliderObject = CollisionGroups::kColliderObject;
constexpr int kBodyObject = CollisionGroups::kBodyObject;

// Lets a pair through only if each side's group is in the other's mask and the matrix allows the
// two layers, which Bullet's objects carry as user index 2.
class LayerFilter final : public btOverlapFilterCallback {
 public:
  explicit LayerFilter(const CollisionMatrix& matrix) : matrix_(matrix) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if ((p0->m_collisionFilterGroup & p1->m_collisionFilterMask) == 0) return false;
    if ((p1->m_collisionFilterGroup & p0->m_collisionFilterMask) == 0) return false;
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return matrix_.Collides(a->getUserIndex2(), b->getUserIndex2());
  }

 private:
  const CollisionMatrix& matrix_;
};

// Bounds are worked out each step only for bodies; static colliders and triggers are updated
// where something moves them (Sync), so the many that stand still cost nothing. Also keeps the
// list of what a ray can stop at.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  // Sleeping bodies are skipped too, so one moved by game code needs UpdateBounds to be found at
  // its new place.
  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      if (m_nonStaticRigidBodies[i]->isActive()) updateSingleAabb(m_nonStaticRigidBodies[i]);
    }
  }
  // This and the overrides below mark the solids list stale whenever membership changes. Without
  // that, a ray could use a pointer to an object already gone.
  void addCollisionObject(btCollisionObject* object, int group, int mask) override {
    btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
    solids_known_ = false;
  }
  void removeCollisionObject(btCollisionObject* object) override {
    btDiscreteDynamicsWorld::removeCollisionObject(object);
    solids_known_ = false;
  }
  void addRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::addRigidBody(body);
    solids_known_ = false;
  }
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    solids_known_ = false;
  }
  void removeRigidBody(btRigidBody* body) override {
    btDiscreteDynamicsWorld::removeRigidBody(body);
    solids_known_ = false;
  }
  /// The objects with contact response, the only ones a ray stops at.
  const std::vector<const btCollisionObject*>& Solids() {
    // Rebuilt on demand, so many objects joining between two rays cost one pass. An object that
    // gains contact response while in the world is not listed until the next rebuild.
    if (!solids_known_) {
      solids_.clear();
      for (int i = 0; i < m_collisionObjects.size(); ++i) {
        if (m_collisionObjects[i]->hasContactResponse()) solids_.push_back(m_collisionObjects[i]);
      }
      solids_known_ = true;
    }
    return solids_;
  }

 private:
  std::vector<const btCollisionObject*> solids_;
  bool solids_known_ = false;
};

/// With up to this many solid objects a ray tries each one's bounds, cheaper than a walk
/// through the broadphase, which holds every trigger as well.
constexpr std::size_t kRayScanLimit = 48;

// Walks the broadphase along the ray and keeps the nearest wanted object it meets.
class QueryRay final : public btBroadphaseRayCallback {
 public:
  QueryRay(const btVector3& from, const btVector3& to, std::uint32_t mask,
           std::span<const btCollisionObject* const> ignore, bool dynamic_bodies)
      : from_(from), to_(to), mask_(mask), ignore_(ignore), dynamic_bodies_(dynamic_bodies) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // A zero component gets a huge inverse in place of a division by zero, as Bullet's bounds
      // test expects.
      m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction has length one, so this is the ray's length: from (0, 0, 0) to (0, -5, 0)
    // gives 5.
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Wanted must come first, as Cast writes to hit_: an unwanted object cast here would shorten
    // the ray and hide wanted ones behind it.
    if (Wanted(*object) && ObjectRaycast::Cast(*object, from_, to_, hit_)) nearest_ = object;
    // The walk goes on after a hit, since objects do not come strictly nearest first.
    return true;
  }
  /// As the broadphase would: only if the ray crosses the object's bounds.
  void Consider(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    const btVector3 bounds[2] = {proxy->m_aabbMin, proxy->m_aabbMax};
    btScalar entry = 0.0f;
    if (btRayAabb2(from_, m_rayDirectionInverse, m_signs, bounds, entry, 0.0f, m_lambda_max)) process(proxy);
  }
  const btCollisionObject* Nearest() const { return nearest_; }
  const ObjectRaycast::Hit& NearestHit() const { return hit_; }

 private:
  bool Wanted(const btCollisionObject& object) const {
    if (!object.hasContactResponse()) return false;
    if (!dynamic_bodies_ && !object.isStaticOrKinematicObject()) return false;
    for (const btCollisionObject* skipped : ignore_) {
      if (&object == skipped) return false;
    }
    const int layer = object.getUserIndex2();
    // Mask 4 has only bit 2 set, so layer 2 is wanted and layer 1 is not. A layer outside 0..31
    // has no bit and is met whatever the mask; the range test also keeps the shift valid.
    return layer < 0 || layer >= 32 || ((mask_ >> static_cast<unsigned>(layer)) & 1u) != 0;
  }

  btVector3 from_;
  btVector3 to_;
  std::uint32_t mask_;
  std::span<const btCollisionObject* const> ignore_;
  bool dynamic_bodies_;
  // Shared by all casts of this ray, so each object has to beat the nearest one before it.
  ObjectRaycast::Hit hit_;
  const btCollisionObject* nearest_ = nullptr;
};

bool IsAtOrBelow(const GameObject& object, const GameObject& root) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

}  // namespace

// Decides for a sync which bodies a ray may stop at, by the same rules as QueryRay::Wanted. The
// two must agree: a body left out here but still cast against would be met at an outdated pose or
// shape.
struct PhysicsWorld::RayNeeds {
  std::uint32_t layer_mask;
  bool dynamic_bodies;
  const GameObject* pass_through;
  std::vector<const btCollisionObject*>& passed;

  /// Whether the ray may stop at `body`; one it passes through for its owner is noted.
  bool MayStopAt(const RigidBody& body) const {
    if (!dynamic_bodies && !body.kinematic_) return false;
    const int layer = body.Owner().Layer();
    if (layer >= 0 && layer < 32 && ((layer_mask >> static_cast<unsigned>(layer)) & 1u) == 0) return false;
    // Comes after the cheaper tests, which the cast repeats by itself; only bodies turned away for
    // their owner have to be listed for it to ignore.
    if (pass_through != nullptr && IsAtOrBelow(body.Owner(), *pass_through)) {
      passed.push_back(body.body_.get());
      return false;
    }
    return true;
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), previous_(current) {
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
  // Takes over box against box pairs and is given Bullet's default creator for them. The
  // dispatcher keeps a plain pointer to it, so it has to live as long as the dispatcher.
  trigger_boxes_ = std::make_unique<TriggerBoxPairs>(
      *configuration_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE));
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, trigger_boxes_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  ghost_pairs_ = std::make_unique<btGhostPairCallback>();
  // Bullet's ghost objects learn of their overlaps through this callback; without it their pair
  // lists stay empty.
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(ghost_pairs_.get());
  filter_ = std::make_unique<LayerFilter>(matrix_);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_->setGravity(M::ToBt(gravity_));
  // Resolving every penetration by position keeps hard landings from popping bodies back up.
  world_->getSolverInfo().m_splitImpulse = 1;
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  // The world keeps this pointer as its user info, where BeforeSubstep finds it again. The last
  // argument asks for the call before each substep, not after it.
  world_->setInternalTickCallback(&PhysicsWorld::BeforeSubstep, this, true);
  contacts_ = std::make_unique<ContactTracker>(engine_);
  matrix_revision_ = matrix_.Revision();
  current = this;
  // Joining the engine comes last, when everything its frame calls use has been made.
  engine_.AddModule(*this);
}

PhysicsWorld::~PhysicsWorld() {
  engine_.RemoveModule(*this);
  // Components outliving the world keep no Bullet objects that point into it.
  for (ConfigurableJoint* joint : std::vector<ConfigurableJoint*>(joints_)) RemoveJoint(*joint);
  rigs_.clear();
  std::vector<Collider*> owned;
  // Collected before anything is removed, as removals disturb Bullet's array. Objects that belong
  // to bodies have another user index and are handled in the next loop.
  for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
    btCollisionObject* object = world_->getCollisionObjectArray()[i];
    if (object->getUserIndex() == kColliderObject) owned.push_back(static_cast<Collider*>(object->getUserPointer()));
  }
  for (RigidBody* body : std::vector<RigidBody*>(bodies_)) {
    for (Collider* c : body->children_) c->in_world_ = false, c->body_ = nullptr;
    // The body leaves the world before it is freed, and is freed before compound_ and shapes_,
    // because a Bullet body points to its shape without owning it.
    world_->removeRigidBody(body->body_.get());
    body->in_world_ = false;
    body->body_.reset();
    body->compound_.reset();
    body->shapes_.clear();
    body->root_shape_ = nullptr;
  }
  // These were still waiting for their Bullet object, so there is nothing to release.
  for (Collider* c : pending_colliders_) c->in_world_ = false, c->body_ = nullptr;
  for (Collider* c : owned) {
    ReleaseOwnObject(*c);
    c->in_world_ = false;
    c->body_ = nullptr;
  }
  // An older world destroyed while a newer one is current leaves the newer one in place.
  if (current == this) current = previous_;
}

PhysicsWorld* PhysicsWorld::CurrentOrNull() { return current; }

int PhysicsWorld::ObjectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  world_->setGravity(M::ToBt(gravity));
  // Bullet's world passes gravity on to active bodies only. Each body is set and woken here, or a
  // sleeping one would stay at rest under the old pull.
  for (RigidBody* body : bodies_) {
    body->body_->setGravity(M::ToBt(gravity));
    body->body_->activate();
  }
}

// Out of range values are logged and clamped: 0 becomes 1 and 20 becomes 16. At least one substep
// keeps the division in PhysicsStep valid. The rigs are rebuilt in the next Sync.
void PhysicsWorld::SetSubsteps(int substeps) {
  if (substeps < 1 || substeps > 16) Log::Error("physics substeps ", substeps, " out of range 1..16; clamped");
  substeps_ = std::clamp(substeps, 1, 16);
  rigs_dirty_ = true;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance, RaycastHit& hit,
                           std::uint32_t layer_mask, RayTargets targets, const GameObject* pass_through) {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is refused along with zero and negative values.
  if (!(length > 0.0f) || !(max_distance > 0.0f)) return false;
  passed_through_.clear();
  // Needs refers to passed_through_, which the sync fills and the cast then ignores, so these
  // calls must stay in this order.
  RayNeeds needs{layer_mask, targets == RayTargets::All, pass_through, passed_through_};
  SyncMembers(&needs);
  // Only the way of the direction counts, not its length: (0, -2, 0) from (0, 5, 0) with a
  // distance of 10 ends at (0, -5, 0).
  return CastFiltered(origin, origin + direction / length * max_distance, layer_mask, passed_through_, hit, nullptr,
                      targets);
}

// Tests Bullet's objects as they stand and does not sync them; Raycast does that before calling.
// On a miss, hit and hit_object are left untouched.
bool PhysicsWorld::CastFiltered(const glm::vec3& from, const glm::vec3& to, std::uint32_t layer_mask,
                                std::span<const btCollisionObject* const> ignore, RaycastHit& hit,
                                const btCollisionObject** hit_object, RayTargets targets) {
  const btVector3 bt_from = M::ToBt(from);
  const btVector3 bt_to = M::ToBt(to);
  QueryRay ray(bt_from, bt_to, layer_mask, ignore, targets == RayTargets::All);
  const auto& solids = static_cast<DynamicsWorld&>(*world_).Solids();
  if (solids.size() <= kRayScanLimit) {
    for (const btCollisionObject* solid : solids) ray.Consider(*solid);
  } else {
    broadphase_->rayTest(bt_from, bt_to, ray);
  }
  const btCollisionObject* object = ray.Nearest();
  if (object == nullptr) return false;
  const ObjectRaycast::Hit& met = ray.NearestHit();
  // The fraction runs over the whole ray: 0.25 on a ray of 20 is a distance of 5.
  hit.distance = glm::length(to - from) * met.fraction;
  hit.point = from + (to - from) * met.fraction;
  hit.normal = glm::normalize(M::ToGlm(met.normal));
  if (object->getUserIndex() == kBodyObject) {
    hit.body = static_cast<RigidBody*>(object->getUserPointer());
    // In a compound the part is the child met, which leads to its collider; a body that is a lone
    // box reports -1.
    hit.collider = hit.body->ChildCollider(met.part);
  } else {
    hit.collider = object->getUserIndex() == kColliderObject ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
    hit.body = hit.collider ? hit.collider->AttachedBody() : nullptr;
  }
  // The collider's owner is preferred, as a collider of a body may sit on an object below it.
  hit.object = hit.collider ? &hit.collider->Owner() : (hit.body ? &hit.body->Owner() : nullptr);
  if (hit_object) *hit_object = object;
  return true;
}

void PhysicsWorld::BeginFrame() { pending_ += engine_.GetTime().DeltaTime(); }

void PhysicsWorld::PhysicsStep(float step_seconds) {
  Sync();
  const float substep = step_seconds / static_cast<float>(substeps_);
  for (auto& rig : rigs_) rig->BeforeStep(substep);
  // Noted before the solver changes it, so the speed a body had going into an impact is still
  // known afterwards.
  for (RigidBody* body : bodies_) body->pre_step_velocity_ = M::ToGlm(body->body_->getLinearVelocity());
  // A step of 0.02 with four substeps runs four times 0.005.
  world_->stepSimulation(step_seconds, substeps_, substep);
  // Parents first: a body below another one (a coupled trailer, cargo on it) is moved by its
  // parent's write, so it writes its own pose after that, sleeping or not.
  SortBodiesParentsFirst();
  for (RigidBody* body : bodies_) {
    if (!body->kinematic_) body->WriteBack();
  }
  for (auto& rig : rigs_) rig->AfterStep(substep);
  contacts_->Collect(*dispatcher_);
  // What is left stays between zero and one step. A frame of 0.03 with one step of 0.02 leaves
  // 0.01.
  pending_ = std::clamp(pending_ - static_cast<double>(step_seconds), 0.0, static_cast<double>(step_seconds));
}

// Bullet takes a plain function here, so the world is fetched from the user info. Rigs act in
// every substep, not just once per fixed step.
void PhysicsWorld::BeforeSubstep(btDynamicsWorld* world, float seconds) {
  auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
  for (auto& rig : self->rigs_) rig->Substep(seconds);
}

// Kept apart from the step, so contacts are handed out only after all poses have been written
// back.
void PhysicsWorld::AfterPhysicsStep() { contacts_->Dispatch(); }

void PhysicsWorld::AfterFixedSteps() {
  // With 0.01 left of the 0.02 step, alpha is 0.5: halfway between the last two poses.
  const float alpha = static_cast<float>(std::clamp(pending_ / 0.02, 0.0, 1.0));
  // What game code moved since the last step (itself or through a parent) keeps the game's
  // pose: the next step teleports it there. Asked of all before any is shown, as showing a
  // parent moves its children.
  for (RigidBody* body : bodies_) body->moved_by_game_ = body->TransformMovedByGame();
  for (RigidBody* body : bodies_) {
    if (body->kinematic_ || body->moved_by_game_) continue;
    if (body->interpolate) {
      body->WriteInterpolated(alpha);
    } else {
      body->KeepWrittenPose();
    }
  }
}

void PhysicsWorld::SortBodiesParentsFirst() {
  // Counts the parents: 0 for an object at the root, 2 for a grandchild. Stored before sorting so
  // that comparisons need not walk the hierarchy.
  auto depth = [](const RigidBody* body) {
    int d = 0;
    for (const GameObject* o = body->Owner().Parent(); o != nullptr; o = o->Parent()) ++d;
    return d;
  };
  for (RigidBody* body : bodies_) body->depth_ = depth(body);
  // Stable without a buffer: ties keep the order in which they joined.
  std::sort(bodies_.begin(), bodies_.end(), [](const RigidBody* a, const RigidBody* b) {
    return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->join_order_ < b->join_order_;
  });
}

void PhysicsWorld::Sync() {
  // Read before the sync, so a pose changed while it runs still differs from the mark and is
  // compared next time.
  const std::uint64_t pose_changes = Transform::PoseChanges();
  SyncMembers(nullptr);
  compared_pose_changes_ = pose_changes;
  poses_unknown_ = false;
  // Joints connect after the bodies have their current poses and shapes.
  for (ConfigurableJoint* joint : joints_) joint->Connect(*world_);
  if (rigs_dirty_) {
    // Cleared before the work, so a change flagged during the rebuild is kept for the next Sync.
    rigs_dirty_ = false;
    std::vector<RigidBody*> driven;
    for (RigidBody* body : bodies_) {
      for (WheelCollider* wheel : body->Owner().GetComponentsInChildren<WheelCollider>()) {
        // The search below a body also finds wheels of bodies nested under it, such as a coupled
        // trailer. A wheel counts only for the nearest body above it.
        if (wheel->IsActiveAndEnabled() && BodyAbove(wheel->Owner()) == body) {
          driven.push_back(body);
          break;
        }
      }
    }
    std::erase_if(rigs_, [&](const std::unique_ptr<VehicleRig>& rig) {
      if (std::find(driven.begin(), driven.end(), &rig->Body()) != driven.end()) return false;
      // The rig must be taken out of the Bullet world before erase_if destroys it.
      rig->Detach(*world_);
      return true;
    });
    for (RigidBody* body : driven) {
      VehicleRig* rig = RigFor(*body);
      if (rig == nullptr) {
        rigs_.push_back(std::make_unique<VehicleRig>(*this, *body));
        rig = rigs_.back().get();
      }
      // Existing rigs are rebuilt as well, to take in changed wheels or a new number of substeps.
      rig->Rebuild(*world_);
    }
  }
}

// A null ray means a step, which brings everything up to date; otherwise bodies the ray cannot
// stop at are left as they are.
void PhysicsWorld::SyncMembers(RayNeeds* ray) {
  if (matrix_.Revision() != matrix_revision_) {
    matrix_revision_ = matrix_.Revision();
    RefilterAll();
  }
  // Poses are compared only once some transform read here may have changed since the step last
  // compared them all; a ray compares just the bodies it may stop at and leaves that mark alone.
  const bool compare_poses = poses_unknown_ || Transform::PoseChanges() != compared_pose_changes_;
  // Shapes are built here rather than when enabled, so fields set right after AddComponent count.
  for (Collider* collider : pending_colliders_) CreateOwnObject(*collider);
  pending_colliders_.clear();
  for (RigidBody* body : bodies_) {
    // What a ray cannot stop at (the camera's own vehicle, moving bodies) waits for the step.
    if (ray != nullptr && !ray->MayStopAt(*body)) {
      // The cast reads the layer from the Bullet object, so even a skipped body needs its current
      // one.
      if (body->body_->getUserIndex2() != body->Owner().Layer()) Refilter(*body);
      continue;
    }
    if (compare_poses && body->TransformMovedByGame()) body->ApplyPoseFromTransform(!body->kinematic_);
    if (body->shape_dirty_) RebuildBody(*body);
    // Compared last, so that it sees the Bullet object as a rebuild left it.
    if (body->body_->getUserIndex2() != body->Owner().Layer()) Refilter(*body);
  }
  // Rays never stop at triggers.
  if (compare_poses && ray == nullptr) MoveTriggers();
}

void PhysicsWorld::UpdateBounds(RigidBody& body) {
  // A body on its way in has no broadphase entry yet; adding it works its bounds out.
  if (body.body_->getBroadphaseHandle() != nullptr) world_->updateSingleAabb(body.body_.get());
}

void PhysicsWorld::MoveTriggers() {
  for (Collider* trigger : triggers_) {
    const Transform& t = trigger->GetTransform();
    const std::uint64_t version = t.PoseVersion();
    // The version is a cheap first test. It can change without the world pose changing, so the
    // pose itself is compared before Bullet is touched.
    if (version == trigger->own_pose_version_) continue;
    trigger->own_pose_version_ = version;
    const glm::vec3 position = t.WorldPosition();
    const glm::quat rotation = t.WorldRotation();
    if (position == trigger->own_position_ && rotation == trigger->own_rotation_) continue;
    trigger->own_position_ = position;
    trigger->own_rotation_ = rotation;
    // The offset is in the trigger's own space and turns with it: (1, 0, 0) under a quarter turn
    // about y becomes (0, 0, -1).
    trigger->own_object_->setWorldTransform(M::ToBt(position + rotation * trigger->own_offset_, rotation));
    // Needed here because DynamicsWorld::updateAabbs covers bodies only; without it the trigger
    // would keep overlapping at its old place.
    world_->updateSingleAabb(trigger->own_object_.get());
  }
}

// Compares addresses, as a body has at most one rig; null means Sync still has to make one.
VehicleRig* PhysicsWorld::RigFor(const RigidBody& body) {
  for (auto& rig : rigs_) {
    if (&rig->Body() == &body) return rig.get();
  }
  return nullptr;
}

RigidBody* PhysicsWorld::BodyAbove(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    // A body that is not in the world is passed over and the search goes on upwards, so its wheels
    // count for the next body above, if there is one.
    if (RigidBody* body = o->GetComponent<RigidBody>(); body && body->in_world_) return body;
  }
  return nullptr;
}

}  // namespace fm
