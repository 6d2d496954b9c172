#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineModule.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btGhostPairCallback;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace fm {

class Collider;
class ConfigurableJoint;
class ContactTracker;
class Engine;
class GameObject;
class RigidBody;
class TriggerBoxPairs;
class VehicleRig;
class WheelCollider;

/// The physics of one run: it joins the engine's frame when made and leaves it when destroyed;
/// components find it through CurrentOrNull(). Fixed steps come from the engine (0.02 s); one
/// Bullet step each holds the tractor, hitch and cargo steady (measured), more are settable.
class PhysicsWorld final : public EngineModule {
 public:
  static constexpr std::uint32_t kAllLayers = 0xffffffffu;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* CurrentOrNull();

  void SetGravity(const glm::vec3& gravity);
  glm::vec3 Gravity() const { return gravity_; }
  /// Bullet steps per fixed step, 1..16.
  void SetSubsteps(int substeps);
  int Substeps() const { return substeps_; }
  CollisionMatrix& Matrix() { return matrix_; }

  /// Which colliders a ray may stop at besides their layer.
  enum class RayTargets { All, StaticAndKinematic };
  /// The nearest non-trigger collider on a layer in `layer_mask` along the ray, if any.
  /// StaticAndKinematic passes through moving bodies without testing their shapes, which is far
  /// cheaper than stopping at each and casting again. The bodies on `pass_through` or below it
  /// (a vehicle's own parts) are passed through as well. Bodies a ray cannot stop at are not
  /// brought up to date for it; the next step or ray that needs them is.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float max_distance, RaycastHit& hit,
               std::uint32_t layer_mask = kAllLayers, RayTargets targets = RayTargets::All,
               const GameObject* pass_through = nullptr);
  /// As Raycast, also skipping the objects in `ignore`; for the wheels.
  bool CastFiltered(const glm::vec3& from, const glm::vec3& to, std::uint32_t layer_mask,
                    std::span<const btCollisionObject* const> ignore, RaycastHit& hit,
                    const btCollisionObject** hit_object = nullptr, RayTargets targets = RayTargets::All);
  /// Adds the Bullet bodies joined to `body` by a connected joint.
  void JoinedBodies(const RigidBody& body, std::vector<const btCollisionObject*>& out) const;

  void BeginFrame() override;
  void PhysicsStep(float step_seconds) override;
  void AfterPhysicsStep() override;
  /// Shows the bodies between their last two steps, so frame hooks see the drawn pose.
  void AfterFixedSteps() override;

  /// Membership, called by the components as they are enabled and disabled.
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  void Refilter(RigidBody& body);
  /// Works out a body's bounds after game code moved it, so rays before the next step find it.
  void UpdateBounds(RigidBody& body);
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void WheelsChanged(RigidBody* body);
  void AddJoint(ConfigurableJoint& joint);
  void RemoveJoint(ConfigurableJoint& joint);

  btDiscreteDynamicsWorld& Native() { return *world_; }
  std::size_t BodyCount() const { return bodies_.size(); }
  /// Bullet collision objects in the world: bodies, static colliders and triggers.
  int ObjectCount() const;
  /// The nearest body in the world on `object` or above it.
  static RigidBody* BodyAbove(const GameObject& object);

 private:
  struct RayNeeds;

  static void BeforeSubstep(btDynamicsWorld* world, float seconds);
  /// Brings the Bullet objects up to date with the components before a step.
  void Sync();
  /// The bodies, triggers and new static colliders; for a ray only what it may stop at.
  void SyncMembers(RayNeeds* ray);
  /// Puts the trigger objects where their transforms are now.
  void MoveTriggers();
  void SortBodiesParentsFirst();
  void RebuildBody(RigidBody& body);
  void InsertBody(RigidBody& body);
  void CreateOwnObject(Collider& collider);
  void ReleaseOwnObject(Collider& collider);
  void RefilterAll();
  VehicleRig* RigFor(const RigidBody& body);

  Engine& engine_;
  PhysicsWorld* previous_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  int substeps_ = 1;
  double pending_ = 0.0;
  CollisionMatrix matrix_;
  std::uint64_t matrix_revision_ = 0;

  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<TriggerBoxPairs> trigger_boxes_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::unique_ptr<btGhostPairCallback> ghost_pairs_;
  std::unique_ptr<btOverlapFilterCallback> filter_;
  std::unique_ptr<ContactTracker> contacts_;

  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> triggers_;
  std::vector<Collider*> pending_colliders_;  // static and trigger objects to build
  std::vector<std::unique_ptr<VehicleRig>> rigs_;
  std::vector<ConfigurableJoint*> joints_;
  std::vector<const btCollisionObject*> passed_through_;  // reused by each ray
  bool rigs_dirty_ = false;
  // Transform::PoseChanges() when Sync last compared the poses; members joining or leaving make
  // the next Sync compare them all again. A ray's sync compares only some, so it leaves these.
  std::uint64_t compared_pose_changes_ = 0;
  bool poses_unknown_ = true;
  std::uint64_t next_join_order_ = 0;
};

}  // namespace fm
