/*
 * Builds and steps a tractor and trailer scene directly on Bullet. Parts owns the world and
 * whatever is put in it, since Bullet keeps only raw pointers to shapes, bodies, vehicles and
 * terrain samples. The constructor adds the ground, the tractor, the trailer, the hitch, the cargo
 * and the triggers; the tractor's wheels must be added first, because Step drives the first
 * vehicle. The destructor takes everything out of the world before the members are freed.
 */
#include "BareBulletScene.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"

namespace fm {

namespace {
using M = BulletMath;

// Bullet's own wheel raycaster hits the chassis it starts inside; the least a bare scene needs.
class SkipChassisRays final : public btVehicleRaycaster {
 public:
  SkipChassisRays(btDynamicsWorld& world, const btCollisionObject& chassis) : world_(world), chassis_(chassis) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    struct Ray final : btCollisionWorld::ClosestRayResultCallback {
      Ray(const btVector3& a, const btVector3& b, const btCollisionObject& skip) : ClosestRayResultCallback(a, b), skip_(skip) {}
      // Replaces the usual group and mask test: the wheel's own chassis is passed over, and so are
      // the trigger volumes, which have no contact response and would otherwise act as ground.
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != &skip_ && object->hasContactResponse();
      }
      const btCollisionObject& skip_;
    } ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // The vehicle takes a non-null result as a hit; the cast only serves the interface's return
    // type.
    return const_cast<btCollisionObject*>(ray.m_collisionObject);
  }

 private:
  btDynamicsWorld& world_;
  const btCollisionObject& chassis_;
};
}  // namespace

// Members are destroyed in reverse order, so later ones may point at earlier ones: vehicles at
// raycasters and bodies, bodies at shapes, the terrain shape at `heights`.
struct BareBulletScene::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btGhostPairCallback ghost_pairs;
  // The terrain shape reads these samples in place, so the vector must not be resized once the
  // shape exists.
  std::vector<float> heights;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btVehicleRaycaster>> raycasters;
  int substeps = 4;
  std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
  std::unique_ptr<btGeneric6DofSpring2Constraint> hitch;
  // Borrowed from `bodies`.
  btRigidBody* tractor = nullptr;

  // `size` is the full edge lengths, halved because btBoxShape takes half extents. The returned
  // reference stays valid as more bodies are added, since the vector holds pointers.
  btRigidBody& AddBody(float mass, glm::vec3 size, glm::vec3 position) {
    auto box = std::make_unique<btBoxShape>(M::ToBt(size * 0.5f));
    btVector3 inertia;
    box->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, box.get(), inertia);
    info.m_startWorldTransform.setOrigin(M::ToBt(position));
    auto body = std::make_unique<btRigidBody>(info);
    world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    shapes.push_back(std::move(box));
    bodies.push_back(std::move(body));
    return *bodies.back();
  }

  // Makes a ray-cast vehicle of a chassis that is already in the world. The chassis needs a
  // non-zero mass, as its inverse is divided by here.
  void AddWheels(btRigidBody& chassis, const std::vector<glm::vec3>& points) {
    // A chassis that fell asleep would stop responding to its wheels.
    chassis.setActivationState(DISABLE_DEACTIVATION);
    raycasters.push_back(std::make_unique<SkipChassisRays>(world, chassis));
    btRaycastVehicle::btVehicleTuning tuning;
    const float mass = 1.0f / chassis.getInvMass();
    // Bullet multiplies the suspension force by the chassis mass, so the spring and damper are
    // divided by it first. For the 2500 kg tractor that gives 60000 / 2500 = 24 and 8000 / 2500 =
    // 3.2; the 1500 kg trailer gets a stiffness of 40.
    tuning.m_suspensionStiffness = kSpring / mass;
    tuning.m_suspensionDamping = kDamper / mass;
    tuning.m_suspensionCompression = kDamper / mass;
    tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
    tuning.m_frictionSlip = 1.0f;
    tuning.m_maxSuspensionForce = 200000.0f;
    auto vehicle = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycasters.back().get());
    // Right is x, up is y and forward is z.
    vehicle->setCoordinateSystem(0, 1, 2);
    for (const glm::vec3& p : points) {
      vehicle->addWheel(M::ToBt(p), btVector3(0, -1, 0), btVector3(-1, 0, 0), kTravel, kWheelRadius, tuning, false);
    }
    world.addAction(vehicle.get());
    vehicles.push_back(std::move(vehicle));
  }
};

BareBulletScene::BareBulletScene(const std::vector<float>& heights, int columns, int rows, float cell_size,
                                 glm::vec3 start, int substeps)
    : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.substeps = std::clamp(substeps, 1, 16);
  // Must be in place before the ghost objects are added, as it is what records their overlaps.
  p.broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&p.ghost_pairs);
  p.world.setGravity(btVector3(0, -9.81f, 0));
  p.heights = heights;
  // `heights` must not be empty, since both iterators are dereferenced below, and must hold
  // columns * rows samples.
  const auto [low, high] = std::minmax_element(p.heights.begin(), p.heights.end());
  auto terrain = std::make_unique<btHeightfieldTerrainShape>(columns, rows, p.heights.data(), 1.0f, *low, *high, 1,
                                                             PHY_FLOAT, false);
  terrain->setLocalScaling(btVector3(cell_size, 1.0f, cell_size));
  auto ground = std::make_unique<btCollisionObject>();
  ground->setCollisionShape(terrain.get());
  // Bullet centres a heightfield on its bounds, so the origin moves by half the extent to bring
  // the first sample to x = z = 0 and the heights back to their own values. With 65 columns of 2 m
  // cells the x shift is 64 * 2 * 0.5 = 64.
  ground->getWorldTransform().setOrigin(btVector3(static_cast<float>(columns - 1) * cell_size * 0.5f,
                                                  (*low + *high) * 0.5f,
                                                  static_cast<float>(rows - 1) * cell_size * 0.5f));
  p.world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  p.shapes.push_back(std::move(terrain));
  p.objects.push_back(std::move(ground));

  btRigidBody& tractor = p.AddBody(kTractorMass, kTractorSize, start);
  p.tractor = &tractor;
  p.AddWheels(tractor, {{-0.9f, -0.4f, 1.4f}, {0.9f, -0.4f, 1.4f}, {-0.9f, -0.4f, -1.4f}, {0.9f, -0.4f, -1.4f}});
  const glm::vec3 trailer_at = start + glm::vec3(0.0f, -0.3f, -5.5f);
  btRigidBody& trailer = p.AddBody(kTrailerMass, kTrailerSize, trailer_at);
  p.AddWheels(trailer, {{-1.0f, -0.1f, -1.2f}, {1.0f, -0.1f, -1.2f}});
  // This point is 2.5 m behind the tractor's centre and 3 m ahead of the trailer's, half a metre
  // clear of each box. Both frames must describe the same world point, or the locked joint would
  // start out pulled apart.
  const glm::vec3 hitch_at = start + glm::vec3(0.0f, -0.3f, -2.5f);
  btTransform in_tractor(btQuaternion::getIdentity(), M::ToBt(hitch_at - start));
  btTransform in_trailer(btQuaternion::getIdentity(), M::ToBt(hitch_at - trailer_at));
  p.hitch = std::make_unique<btGeneric6DofSpring2Constraint>(tractor, trailer, in_tractor, in_trailer);
  // Equal lower and upper limits lock the linear axes; the angular limits, in radians, leave
  // pitch, yaw and roll some play.
  p.hitch->setLinearLowerLimit(btVector3(0, 0, 0));
  p.hitch->setLinearUpperLimit(btVector3(0, 0, 0));
  p.hitch->setAngularLowerLimit(btVector3(-0.5f, -1.2f, -0.3f));
  p.hitch->setAngularUpperLimit(btVector3(0.5f, 1.2f, 0.3f));
  // The flag turns off collisions between the two joined bodies.
  p.world.addConstraint(p.hitch.get(), true);
  for (int i = 0; i < kCargoCount; ++i) {
    // Three across and four deep: box 7 lies in column 1 and row 2, so x = 0 and z = 2 * 0.9 - 1.5
    // = 0.3. The height leaves 0.05 m between a box's underside and the trailer's top, 0.55 - 0.3
    // - 0.2.
    const glm::vec3 at = trailer_at + glm::vec3(static_cast<float>(i % 3 - 1) * 0.7f, 0.55f,
                                                static_cast<float>(i / 3) * 0.9f - 1.5f);
    p.AddBody(kCargoMass, glm::vec3(kCargoEdge), at).setFriction(0.8f);
  }
  for (int i = 0; i < kTriggerCount; ++i) {
    auto shape = std::make_unique<btBoxShape>(btVector3(4.0f, 2.0f, 2.0f));
    auto ghost = std::make_unique<btGhostObject>();
    ghost->setCollisionShape(shape.get());
    ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // The volumes stand in the tractor's path at 10, 22, 34 and 46 m ahead of the start.
    ghost->getWorldTransform().setOrigin(M::ToBt(start + glm::vec3(0.0f, 0.0f, 10.0f + 12.0f * static_cast<float>(i))));
    p.world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                               btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::SensorTrigger));
    p.shapes.push_back(std::move(shape));
    p.objects.push_back(std::move(ghost));
  }
}

BareBulletScene::~BareBulletScene() {
  Parts& p = *parts_;
  // The hitch goes while both its bodies are still in the world. The rest must follow before the
  // members are freed: the world outlives the bodies and objects, and its own destructor visits
  // whatever it still holds.
  p.world.removeConstraint(p.hitch.get());
  for (auto& v : p.vehicles) p.world.removeAction(v.get());
  for (auto& b : p.bodies) p.world.removeRigidBody(b.get());
  for (auto& o : p.objects) p.world.removeCollisionObject(o.get());
}

void BareBulletScene::Step(float seconds) {
  Parts& p = *parts_;
  btRaycastVehicle& tractor = *p.vehicles.front();
  // Torque over radius gives the force at each wheel, 150 / 0.5 = 300 N, on all four.
  for (int w = 0; w < tractor.getNumWheels(); ++w) tractor.applyEngineForce(kMotorTorque / kWheelRadius, w);
  // The fixed step is derived from the frame, so 0.02 s with 4 substeps runs at 0.005 s each.
  p.world.stepSimulation(seconds, p.substeps, seconds / static_cast<float>(p.substeps));
}

glm::vec3 BareBulletScene::TractorPosition() const {
  return M::ToGlm(parts_->tractor->getWorldTransform().getOrigin());
}

}  // namespace fm
