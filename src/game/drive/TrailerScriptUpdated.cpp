/*
 * Keeps a trailer parked until it is coupled, then ties it to the vehicle and simulates its
 * wheels. The first frame records the joint's restrictions and frees the joint if it has no body;
 * AttachTrailer restores them, and Waitt finishes the coupling half a second later. From then on
 * the physics step applies anti-roll forces and wheel torque, while the frame step places the
 * wheel models. carController and the joint's connected body together carry the coupled state, and
 * DetachTrailer clears both.
 */
#include "game/drive/TrailerScriptUpdated.h"

#include <algorithm>
#include <array>

#include <glm/gtc/quaternion.hpp>

#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "game/drive/TruckPlayer.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"

namespace fm {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;

/// The record's six fields in the joint's order (x, y, z, then angular x, y, z).
template <class Record>
auto Motions(Record& r) {
  // Pointers let one index loop copy in either direction; the order must match the joint's motions
  // array, or restrictions would land on the wrong axes.
  return std::array{&r.motionX, &r.motionY, &r.motionZ, &r.angularMotionX, &r.angularMotionY, &r.angularMotionZ};
}

void SetLayerOfActive(GameObject& object, int layer) {
  // An inactive object ends the descent, so its whole subtree keeps its layers.
  if (!object.ActiveInHierarchy()) return;
  object.SetLayer(layer);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) SetLayerOfActive(object.Child(i), layer);
}

/// How far the spring stands out: 1 fully extended, 0 fully compressed.
float Travel(const WheelCollider& wheel, const WheelHit& hit, float radius) {
  const float y = wheel.GetTransform().InverseTransformPoint(hit.point).y;
  // With a radius of 0.5, a suspension distance of 0.2 and the contact 0.6 below the wheel's
  // origin this gives (0.6 - 0.5) / 0.2 = 0.5. The lower bound prevents a division by zero.
  return (-y - radius) / std::max(1e-3f, wheel.suspension_distance);
}
}  // namespace

void TrailerScriptUpdated::TrailerWheel::AddTorque(float torque) {
  if (WheelCollider* c = wheelCollider.Get()) c->motor_torque = torque;
}

// Must run before Reset, otherwise the record would hold six free axes and Set could no longer
// hold the trailer.
void TrailerScriptUpdated::JointRestrictions::Get(const ConfigurableJoint& joint) {
  auto motions = Motions(*this);
  for (std::size_t i = 0; i < 6; ++i) *motions[i] = joint.motions[i].motion;
}

void TrailerScriptUpdated::JointRestrictions::Set(ConfigurableJoint& joint) const {
  const auto motions = Motions(*this);
  for (std::size_t i = 0; i < 6; ++i) joint.motions[i].motion = *motions[i];
  joint.ApplyMotions();
}

void TrailerScriptUpdated::JointRestrictions::Reset(ConfigurableJoint& joint) const {
  for (JointAxis& axis : joint.motions) axis.motion = JointMotion::Free;
  joint.ApplyMotions();
}

void TrailerScriptUpdated::OnFirstFrame() {
  rigid = Owner().GetComponent<RigidBody>();
  // Kinematic until AttachTrailer, so physics does not move the parked trailer.
  if (rigid) rigid->SetKinematic(true);
  joint = Owner().GetComponentInParent<ConfigurableJoint>();
  if (joint) jointRestrictions.Get(*joint);
  if (rigid) rigid->interpolate = true;
  if (joint) joint->configured_in_world_space = true;
  allWheelColliders = Owner().GetComponentsInChildren<WheelCollider>();
  for (WheelCollider* wheel : allWheelColliders) {
    // The side follows from the sign of the local x, with exactly 0 counting as right.
    // AntiRollBars pairs the lists by index, so the colliders of both sides must come in the same
    // axle order.
    if (wheel->GetTransform().LocalPosition().x < 0.0f) {
      leftWheelColliders.push_back(wheel);
    } else {
      rightWheelColliders.push_back(wheel);
    }
  }
  // A joint that already has a body in the scene keeps its restrictions; only an unconnected one
  // is released.
  if (joint && !joint->connected_body) {
    carController = Ref<VehicleController>();
    joint->connected_body = Ref<RigidBody>();
    jointRestrictions.Reset(*joint);
  }
}

void TrailerScriptUpdated::AttachTrailer(VehicleController& vehicle) {
  auto* truck = vehicle.Owner().GetComponentInChildren<TruckPlayer>();
  GameObject* mount = nullptr;
  // Trailer numbers start at 1, so trailer 3 uses entry 2. With a number out of range or an empty
  // entry the trailer is coupled where it stands.
  const int index = GameController::CurrentTrailer - 1;
  if (truck && index >= 0 && index < static_cast<int>(truck->TrailersPos.size())) {
    mount = truck->TrailersPos[static_cast<std::size_t>(index)].Get();
  }
  SetLayerOfActive(Owner(), Layers::NameToLayer("Vehicles"));
  carController = Ref<VehicleController>(vehicle);
  antiRoll = vehicle.rear_anti_roll_horizontal;
  Owner().SetParent(&vehicle.Owner(), true);
  // Follows the reparenting because a local position now counts from the vehicle. It also precedes
  // the joint, so that the restrictions take hold with the trailer at its mount.
  if (mount) Owner().GetTransform().SetLocalPosition(mount->GetTransform().LocalPosition());
  if (joint) {
    joint->connected_body = Ref<RigidBody>(vehicle.RigidOrNull());
    jointRestrictions.Set(*joint);
  }
  vehicle.SetAttachedTrailer(this);
  if (rigid) rigid->SetKinematic(false);
  vehicle.SetSpeedValue(0.0f);
  // The truck is held still while the trailer has just become dynamic; Waitt releases it after 0.5
  // seconds.
  if (RigidBody* body = vehicle.RigidOrNull()) body->SetKinematic(true);
  if (GameObject* pointer = Owner().FindChild("PointerArrowAndLines")) pointer->Hide();
  AudioController::Instance().PlaySFX("TrailerAttach");
  Invoke("Waitt", 0.5f, [this] { Waitt(); });
}

void TrailerScriptUpdated::Waitt() {
  // Looked up again because the vehicle may have gone during the delay.
  VehicleController* vehicle = carController.Get();
  if (vehicle && vehicle->RigidOrNull()) vehicle->Rigid().SetKinematic(false);
  if (vehicle) {
    if (auto* truck = vehicle->Owner().GetComponentInChildren<TruckPlayer>()) truck->CameraConfig();
  }
  IsTrailerAttached_ = true;
  if (auto* play = GetEngine().FindFirstOfType<PlayController>()) play->OnTrailerAttached();
}

void TrailerScriptUpdated::DetachTrailer() {
  // Without a vehicle OnPhysicsStep returns before the anti-roll and torque work.
  carController = Ref<VehicleController>();
  if (joint) {
    joint->connected_body = Ref<RigidBody>();
    jointRestrictions.Reset(*joint);
  }
}

void TrailerScriptUpdated::OnPhysicsStep() {
  // Derived from the joint on every step, which overrides what Waitt set.
  IsTrailerAttached_ = joint && joint->connected_body;
  // Converted anew each step, so moving the COM object shifts the centre of mass while driving.
  if (rigid && COM) rigid->SetCenterOfMass(GetTransform().InverseTransformPoint(COM->GetTransform().WorldPosition()));
  VehicleController* vehicle = carController.Get();
  if (vehicle == nullptr) return;
  AntiRollBars();
  // The throttle value itself is the torque: 0.6 gives each wheel 0.6 while coupled and 0
  // otherwise.
  const float torque = vehicle->throttle_input * (IsTrailerAttached_ ? 1.0f : 0.0f);
  for (TrailerWheel& wheel : trailerWheels) wheel.AddTorque(torque);
}

void TrailerScriptUpdated::AntiRollBars() {
  if (rigid == nullptr) return;
  // Surplus wheels on the longer side get no anti-roll force.
  const std::size_t pairs = std::min(leftWheelColliders.size(), rightWheelColliders.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    WheelCollider& left = *leftWheelColliders[i];
    WheelCollider& right = *rightWheelColliders[i];
    // Two passes over the same contacts: each grounded wheel gets its force twice a step.
    for (int pass = 0; pass < 2; ++pass) {
      WheelHit hit;
      float travel_left = 1.0f;
      float travel_right = 1.0f;
      const bool left_grounded = left.GetGroundHit(hit);
      if (left_grounded) travel_left = Travel(left, hit, left.radius);
      // Overwrites hit, so the left wheel's travel has to be worked out before this call.
      const bool right_grounded = right.GetGroundHit(hit);
      if (right_grounded) travel_right = Travel(right, hit, right.radius);
      // The force counters roll: travels of 0.8 left and 0.3 right with an antiRoll of 1000 give
      // 500, pushing the body down on the left and up on the right. A wheel off the ground counts
      // as fully extended and gets no force itself.
      const float force = (travel_left - travel_right) * antiRoll;
      if (left_grounded) {
        rigid->AddForceAtPosition(left.GetTransform().Up() * -force, left.GetTransform().WorldPosition());
      }
      if (right_grounded) {
        rigid->AddForceAtPosition(right.GetTransform().Up() * force, right.GetTransform().WorldPosition());
      }
    }
  }
}

void TrailerScriptUpdated::OnFrame() {
  if (rigid) {
    // Both linear and angular speed must be near zero; WheelAlign then skips its work for a
    // standing trailer.
    isSleeping = glm::length(rigid->LinearVelocity()) < 0.01f && glm::length(rigid->AngularVelocity()) < 0.01f;
  }
  WheelAlign();
}

void TrailerScriptUpdated::WheelAlign() {
  if (isSleeping) return;
  const float dt = GetEngine().GetTime().DeltaTime();
  for (TrailerWheel& wheel : trailerWheels) {
    GameObject* model = wheel.wheelModel.Get();
    WheelCollider* collider = wheel.wheelCollider.Get();
    if (model == nullptr) {
      const std::string& name = Owner().Name();
      Log::Error(name, " wheel of the ", name, " is missing wheel model. This wheel is disabled");
      // Acts on the whole component, not on the single wheel, and the wheels after this one are no
      // longer placed.
      SetEnabled(false);
      return;
    }
    if (collider == nullptr) continue;
    const Transform& t = collider->GetTransform();
    const glm::vec3 up = t.Up();
    WheelHit hit;
    float target = collider->suspension_distance;
    if (collider->GetGroundHit(hit)) {
      // Runs opposite to Travel: 1 is fully compressed, 0 fully extended. An origin 0.7 above the
      // contact, radius 0.5, scale 1 and distance 0.4 give 1 - 0.2 / 0.4 = 0.5.
      target = 1.0f - (glm::dot(t.WorldPosition() - hit.point, up) - collider->radius * t.LossyScale().y) /
                          collider->suspension_distance;
    }
    // Closes part of the gap per frame: a frame of 0.01 seconds covers half of it, and from 0.02
    // seconds on the clamp makes it the whole gap without overshooting.
    wheel.compression += (target - wheel.compression) * std::clamp(dt * 50.0f, 0.0f, 1.0f);
    Transform& m = model->GetTransform();
    // At compression 1 the model sits at the collider's origin, at 0 a full suspension distance
    // below it.
    m.SetWorldPosition(t.WorldPosition() + up * ((wheel.compression - 1.0f) * collider->suspension_distance));
    // One turn per minute is 360 / 60 = 6 degrees per second, so 60 rpm over 0.02 seconds adds 7.2
    // degrees.
    wheel.wheelRotation += collider->Rpm() * 6.0f * dt;
    const glm::quat world = t.WorldRotation();
    const glm::vec3 euler(wheel.wheelRotation, collider->steer_angle, world.z);
    // The rightmost rotation acts first, so the wheel rolls about its axle before steering turns
    // it; swapped, a steered wheel would wobble.
    const glm::quat spin = glm::angleAxis(euler.y * kDegreesToRadians, glm::vec3(0, 1, 0)) *
                           glm::angleAxis(euler.x * kDegreesToRadians, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(euler.z * kDegreesToRadians, glm::vec3(0, 0, 1));
    m.SetWorldRotation(world * spin);
  }
}

void TrailerScriptUpdated::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("COM", COM);
  list.RequireNotEmpty("trailerWheels", trailerWheels);
  // A wheel without its model is reported (and switched off) when the trailer starts.
  for (std::size_t i = 0; i < trailerWheels.size(); ++i) {
    list.Require(SceneReferenceList::Element("trailerWheels", i) + ".wheelCollider", trailerWheels[i].wheelCollider);
  }
}

}  // namespace fm
