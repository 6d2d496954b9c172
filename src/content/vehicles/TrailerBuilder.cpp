/*
 * Builds a trailer from its figures, either for display or as a physical object that can be
 * coupled and towed. ForEachWheel, BedCentre and TrailerHitchOffset are the common sources for the
 * wheels, the bed and the drawbar eye, so models, colliders, joint and markers agree with each
 * other. BuildTrailer creates the script before the wheels, because AddWheels registers them in
 * it. The root lies on the ground under the middle of the bed, with z pointing towards the
 * drawbar.
 */
#include "content/vehicles/TrailerBuilder.h"

#include <string>

#include "content/builders/MeshParts.h"
#include "content/vehicles/VehicleGeometry.h"
#include "game/drive/TrailerAttach.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {
constexpr float kSuspension = 0.18f;
constexpr float kBedThickness = 0.12f;
// What a wheel's spring is sized for: the trailer's share plus a typical load.
constexpr float kTypicalLoad = 900.0f;

// Loose cargo rests on these boxes, so a lower friction lets it slide sooner.
void AddCollider(GameObject& root, const std::string& name, const glm::vec3& size, const glm::vec3& at) {
  GameObject& part = root.CreateChild(name);
  part.GetTransform().SetLocalPosition(at);
  auto& box = part.AddComponent<BoxCollider>();
  box.size = size;
  box.friction = 0.8f;
}

/// Calls `place` with each wheel's name and the centre of its axle when the trailer stands at rest.
template <class Place>
void ForEachWheel(const TrailerFigures& t, Place place) {
  const float x = t.width * 0.5f - 0.1f;
  // Leaves 0.2 between the tyres of neighbouring axles.
  const float axle_gap = t.wheel_radius * 2.0f + 0.2f;
  int index = 0;
  for (int axle = 0; axle < t.axles; ++axle) {
    // The axles sit a little behind the bed's middle, which puts some weight on the hitch. With a
    // wheel radius of 0.4 and a length of 4 the gap is 1.0, so a pair stands at -0.82 and 0.18 and
    // a single axle at -0.32. The half-gap shift is balanced for a pair.
    const float z = t.axles == 1 ? -t.length * 0.08f : (static_cast<float>(axle) - 0.5f) * axle_gap - t.length * 0.08f;
    for (float side : {-1.0f, 1.0f}) place("Wheel" + std::to_string(++index), glm::vec3(side * x, t.wheel_radius, z));
  }
}

MeshRenderer& AddWheelModel(GameObject& root, const TrailerFigures& t, const std::string& name, const glm::vec3& axle) {
  MeshBuilder mesh;
  mesh.Add(MeshPrimitives::Cylinder(t.wheel_radius, 0.3f, 16), MeshBuilder::Pose({0, 0, 0}, {0, 0, 90}));
  // One block set into the rim of the tyre and slightly wider than it makes the turning visible.
  mesh.Add(MeshPrimitives::Box({0.31f, t.wheel_radius * 0.2f, t.wheel_radius * 0.3f}),
           MeshBuilder::Pose({0, t.wheel_radius * 0.9f, 0}));
  return AddMeshPart(root, name, mesh.Build(), axle, {0.08f, 0.08f, 0.08f});
}

void AddWheels(GameObject& root, TrailerScriptUpdated& script, const TrailerFigures& t) {
  const int count = t.axles * 2;
  // A trailer of 600 on two axles gives (600 + 900) / 4 = 375 for each wheel.
  const SpringSettings spring = SpringFor((t.mass + kTypicalLoad) / static_cast<float>(count), kSuspension);
  ForEachWheel(t, [&](const std::string& name, const glm::vec3& axle) {
    GameObject& holder = root.CreateChild(name);
    // Here the axle is given and the mount is found by adding RestLength, so the wheel settles
    // back to the height at which its model is drawn.
    holder.GetTransform().SetLocalPosition(axle + glm::vec3(0, RestLength(kSuspension), 0));
    auto& wheel = holder.AddComponent<WheelCollider>();
    wheel.radius = t.wheel_radius;
    wheel.suspension_distance = kSuspension;
    wheel.spring = spring.spring;
    wheel.damper = spring.damper;
    wheel.forward_friction = 1.2f;
    wheel.sideways_friction = 1.2f;
    MeshRenderer& model = AddWheelModel(root, t, name + "Model", axle);
    script.trailerWheels.push_back({&wheel, &model.Owner()});
  });
}

// `bed` is the height of the bed's centre, so half its thickness is added wherever something
// stands on it.
void AddBodyMeshes(GameObject& root, const TrailerFigures& t, float bed) {
  MeshBuilder body;
  body.Add(MeshPrimitives::Box({t.width, kBedThickness, t.length}), MeshBuilder::Pose({0, bed, 0}));
  if (t.sides > 0.0f) {
    const float h = t.sides;
    const float y = bed + kBedThickness * 0.5f + h * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
      body.Add(MeshPrimitives::Box({0.06f, h, t.length}), MeshBuilder::Pose({side * t.width * 0.5f, y, 0}));
      body.Add(MeshPrimitives::Box({t.width, h, 0.06f}), MeshBuilder::Pose({0, y, side * t.length * 0.5f}));
    }
    // Rails run along the two long sides, 0.25 and 0.5 above the boards. They are drawn only, and
    // a trailer without sides gets none.
    if (t.kind == "animal") {
      // Open rails rather than boards: the animals look out.
      for (int rail = 1; rail <= 2; ++rail) {
        for (float side : {-1.0f, 1.0f}) {
          body.Add(MeshPrimitives::Box({0.05f, 0.06f, t.length}),
                   MeshBuilder::Pose({side * t.width * 0.5f, y + h * 0.5f + 0.25f * static_cast<float>(rail), 0}));
        }
      }
    }
  }
  // The drawbar, from the bed's front to the eye.
  const glm::vec3 eye = TrailerHitchOffset(t);
  const float front = t.length * 0.5f;
  const glm::vec3 from{0.0f, bed - 0.1f, front};
  const glm::vec3 mid = (from + eye) * 0.5f;
  // A positive pitch tips the forward end down, so the drop from bed to eye is the first argument.
  // A drop of 0.4 over a run of 1.2 gives about 18.4 degrees and a bar 1.26 long.
  const float pitch = glm::degrees(std::atan2(from.y - eye.y, eye.z - from.z));
  body.Add(MeshPrimitives::Box({0.14f, 0.12f, glm::length(eye - from)}), MeshBuilder::Pose(mid, {pitch, 0, 0}));
  body.Add(MeshPrimitives::Cylinder(0.12f, 0.08f, 12), MeshBuilder::Pose(eye));
  AddMeshPart(root, "Body", body.Build(), {0, 0, 0}, t.color);
  // Mudguards.
  AddMeshPart(root, "Chassis", MeshPrimitives::Box({t.width * 0.6f, 0.2f, t.length * 0.8f}), {0, bed - 0.16f, 0},
              {0.15f, 0.15f, 0.15f});
}

void AddHitchMarker(GameObject& root, const TrailerFigures& t) {
  GameObject& marker = root.CreateChild("HitchMarker");
  marker.GetTransform().SetLocalPosition(TrailerHitchOffset(t));
  auto& trigger = marker.AddComponent<BoxCollider>();
  // Much wider than the tractor's anchor sphere, so the driver does not have to hit the eye
  // exactly.
  trigger.size = {0.9f, 1.0f, 0.9f};
  // As a trigger it reports the overlap without pushing the tractor away.
  trigger.SetTrigger(true);
  auto& mesh = marker.AddComponent<MeshRenderer>();
  mesh.mesh = std::make_shared<Mesh>(MeshPrimitives::Cylinder(0.35f, 0.04f, 16));
  mesh.material.color = {1.0f, 0.85f, 0.1f, 1.0f};
  mesh.material.emissive = {0.6f, 0.5f, 0.05f};
  mesh.cast_shadows = false;
  marker.AddComponent<TrailerAttach>();
}

// Everything hangs under one object, so the whole guide can be shown or hidden at once. The half
// turn on the arrow makes the cone point down at the eye.
void AddPointer(GameObject& root, const TrailerFigures& t) {
  GameObject& pointer = root.CreateChild("PointerArrowAndLines");
  const glm::vec3 eye = TrailerHitchOffset(t);
  AddLampPart(pointer, "Arrow", MeshPrimitives::Cone(0.35f, 0.7f, 12), eye + glm::vec3(0, 2.2f, 0), {0.1f, 0.9f, 0.2f})
      .Owner()
      .GetTransform()
      .SetLocalEulerAngles({180, 0, 0});
  AddLampPart(pointer, "Stem", MeshPrimitives::Box({0.12f, 0.8f, 0.12f}), eye + glm::vec3(0, 2.9f, 0), {0.1f, 0.9f, 0.2f});
  // Guide lines on the ground ahead of the drawbar show where to reverse.
  for (float side : {-1.0f, 1.0f}) {
    // The lines are 4 long and start 0.2 ahead of the eye. Their height is measured from the
    // ground, not from the eye.
    AddLampPart(pointer, side < 0 ? "LineLeft" : "LineRight", MeshPrimitives::Box({0.08f, 0.02f, 4.0f}),
                {side * 0.9f, 0.04f, eye.z + 2.2f}, {0.1f, 0.9f, 0.2f});
  }
}
}  // namespace

namespace {
// With a wheel radius of 0.4 the centre is at 0.95 and the underside at 0.89, so the bed clears
// the wheels, whose tops are at 0.8.
float BedCentre(const TrailerFigures& t) { return t.wheel_radius * 2.0f + 0.15f; }
}  // namespace

float TrailerBedTop(const TrailerFigures& t) { return BedCentre(t) + kBedThickness * 0.5f; }

GameObject& BuildTrailerModel(GameObject& parent, const TrailerFigures& t, std::string name) {
  GameObject& root = parent.CreateChild(std::move(name));
  // The same wheel walk and name suffix as in AddWheels, without colliders or springs.
  ForEachWheel(t, [&](const std::string& wheel, const glm::vec3& axle) { AddWheelModel(root, t, wheel + "Model", axle); });
  AddBodyMeshes(root, t, BedCentre(t));
  return root;
}

GameObject& BuildTrailer(Engine& engine, const TrailerFigures& t, int number) {
  GameObject& root = engine.CreateObject("Trailer" + std::to_string(number));
  const float bed = BedCentre(t);

  auto& rigid = root.AddComponent<RigidBody>();
  rigid.SetMass(t.mass);
  rigid.SetAngularDamping(0.1f);
  rigid.SetLinearDamping(0.05f);
  GameObject& com = root.CreateChild("COM");
  com.GetTransform().SetLocalPosition({0.0f, bed - 0.25f, 0.0f});

  AddCollider(root, "BedCollider", {t.width, kBedThickness, t.length}, {0, bed, 0});
  if (t.sides > 0.0f) {
    // Repeats the sums for the boards in AddBodyMeshes. If the two differ, cargo stops short of
    // the visible sides or passes through them.
    const float y = bed + kBedThickness * 0.5f + t.sides * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
      AddCollider(root, side < 0 ? "SideLeft" : "SideRight", {0.06f, t.sides, t.length}, {side * t.width * 0.5f, y, 0});
      AddCollider(root, side < 0 ? "SideBack" : "SideFront", {t.width, t.sides, 0.06f}, {0, y, side * t.length * 0.5f});
    }
  }
  // Under the bed, stopping short of the drawbar eye so a hitch can reach the eye freely.
  AddCollider(root, "ChassisCollider", {t.width * 0.6f, 0.3f, t.length * 0.8f}, {0, bed - 0.2f, 0});

  auto& joint = root.AddComponent<ConfigurableJoint>();
  // BuildTractor subtracts this same offset to place its trailer points, so at such a point the
  // joint's anchor falls exactly on the hitch.
  joint.anchor = TrailerHitchOffset(t);
  joint.motions[3] = {JointMotion::Limited, -25.0f, 25.0f};
  joint.motions[4] = {JointMotion::Limited, -75.0f, 75.0f};
  joint.motions[5] = {JointMotion::Limited, -15.0f, 15.0f};

  auto& script = root.AddComponent<TrailerScriptUpdated>();
  script.COM = &com;
  script.ydiff = t.ydiff;
  AddWheels(root, script, t);
  AddBodyMeshes(root, t, bed);
  AddHitchMarker(root, t);
  AddPointer(root, t);
  return root;
}

}  // namespace fm
