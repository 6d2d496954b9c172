/*
 * Assembles a tractor in code from a set of figures, either drivable or for display. Both builders
 * take their axle, cab and hitch positions from TractorLayout and share the wheel and body mesh
 * helpers, so the two look alike. The drivable one also adds the rigid body and its colliders,
 * then the controller, which has to exist before the wheels and lamps are handed to it, and last
 * the TruckPlayer with its trailer and camera points. Positions are in the root's space, with y
 * zero on the ground, x to the right and z forward. Several offsets are written out in more than
 * one place and must be changed together.
 */
#include "content/vehicles/TractorBuilder.h"

#include <cmath>
#include <string>

#include "content/builders/MeshParts.h"
#include "content/vehicles/VehicleGeometry.h"
#include "game/drive/TractorController.h"
#include "game/drive/TruckPlayer.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/VehicleController.h"

namespace fm {

namespace {
// The same travel feeds the wheel collider, SpringFor and RestLength. If one used another value,
// the wheels would no longer settle where their models are drawn.
constexpr float kSuspension = 0.2f;
constexpr glm::vec3 kTyreColour{0.08f, 0.08f, 0.08f};
constexpr glm::vec3 kGlassColour{0.35f, 0.5f, 0.6f};
constexpr glm::vec3 kSteelColour{0.2f, 0.2f, 0.22f};
/// What a mirror camera draws into, in pixels.
constexpr int kMirrorWidth = 256;
constexpr int kMirrorHeight = 160;

void AddBox(GameObject& root, const char* name, const glm::vec3& size, const glm::vec3& at) {
  GameObject& part = root.CreateChild(name);
  part.GetTransform().SetLocalPosition(at);
  part.AddComponent<BoxCollider>().size = size;
}

// Callers keep the address of the returned object in other components, so a point has to live as
// long as they use it.
GameObject& AddPoint(GameObject& root, const char* name, const glm::vec3& at, const glm::vec3& euler = glm::vec3(0.0f)) {
  GameObject& point = root.CreateChild(name);
  point.GetTransform().SetLocalPosition(at);
  point.GetTransform().SetLocalEulerAngles(euler);
  return point;
}

/// One tyre with its tread, `offset` along the axle.
void AddTyre(MeshBuilder& wheel, float radius, float width, float offset) {
  // A cylinder's axis is y, so a quarter turn about z lays it along the axle.
  wheel.Add(MeshPrimitives::Cylinder(radius, width, 20), MeshBuilder::Pose({offset, 0, 0}, {0, 0, 90}));
  // Tread lugs round the tyre show the wheel turning; big tractor tyres get more of them.
  const int lugs = radius > 0.7f ? 10 : 6;
  for (int i = 0; i < lugs; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(lugs);
    const float r = glm::radians(a);
    // Turning the lug by the same angle as its place on the circle keeps its thin side facing
    // outwards. Its centre is at 0.95 of the radius and it is 0.12 thick, so it ends at 1.01, just
    // proud of the tyre.
    wheel.Add(MeshPrimitives::Box({width * 1.02f, radius * 0.12f, radius * 0.2f}),
              MeshBuilder::Pose({offset, std::cos(r) * radius * 0.95f, std::sin(r) * radius * 0.95f}, {a, 0, 0}));
  }
}

/// `dual_side` (-1 left, 1 right, 0 none) adds a second tyre outside the first.
Mesh WheelMesh(float radius, float width, float dual_side) {
  MeshBuilder wheel;
  AddTyre(wheel, radius, width, 0.0f);
  // The second tyre's centre is 1.08 widths out, which leaves a gap of 0.08 widths: a tyre 0.5
  // wide gets its twin at 0.54.
  if (dual_side != 0.0f) AddTyre(wheel, radius, width, dual_side * width * 1.08f);
  return wheel.Build();
}

/// The tyre (and rim) of a wheel whose axle is at `axle`, seen at rest.
MeshRenderer& AddWheelModel(GameObject& root, const TractorFigures& f, const std::string& name, const glm::vec3& axle,
                            float radius, bool front) {
  const float width = front ? radius * 0.55f : radius * 0.6f;
  // The outer side is read from the sign of the axle's x, so the root must lie on the tractor's
  // centre line. Front wheels stay single whatever the figures say.
  const float dual_side = !front && f.dual_rear_wheels ? (axle.x < 0.0f ? -1.0f : 1.0f) : 0.0f;
  MeshRenderer& model = AddMeshPart(root, name, WheelMesh(radius, width, dual_side), axle, kTyreColour);
  // The rim is a child of the tyre so that it turns and steers with it, and it is wider than the
  // tyre so that it shows on both faces.
  AddMeshPart(model.Owner(), "Rim", MeshPrimitives::Cylinder(radius * 0.55f, width * 1.05f, 12), {0, 0, 0}, f.rim_color,
              {0, 0, 90});
  return model;
}

// `mount` is the top of the suspension, not the axle. The model hangs RestLength below it, and it
// is a child of the root rather than of the collider's holder. The wheel goes into the
// controller's list in call order.
void AddWheel(GameObject& root, VehicleController& controller, const TractorFigures& f, const char* name,
              const glm::vec3& mount, float radius, bool front) {
  GameObject& holder = AddPoint(root, name, mount);
  auto& wheel = holder.AddComponent<WheelCollider>();
  wheel.radius = radius;
  wheel.suspension_distance = kSuspension;
  // The front pair carries 40% of the mass and the rear pair 60%, halved for one wheel. A tractor
  // of 3000 gives 600 to each front spring and 900 to each rear one.
  const SpringSettings spring = SpringFor(f.mass * (front ? 0.4f : 0.6f) / 2.0f, kSuspension);
  wheel.spring = spring.spring;
  wheel.damper = spring.damper;
  wheel.forward_friction = 1.4f;
  wheel.sideways_friction = 1.4f;
  MeshRenderer& model = AddWheelModel(root, f, std::string(name) + "Model", mount - glm::vec3(0, RestLength(kSuspension), 0),
                                      radius, front);
  // The controller holds plain pointers to the collider and the model, so neither may be removed
  // while it still uses them.
  controller.wheels.push_back({&wheel, &model.Owner(), front, !front, !front});
}

// Adds what is seen, with no colliders. Parts of one colour are gathered in one MeshBuilder, since
// a mesh part takes a single colour.
void AddBodyMeshes(GameObject& root, const TractorFigures& f, const TractorLayout& l) {
  MeshBuilder body;
  // Frame and engine block under a bonnet that runs forward from the cab.
  body.Add(MeshPrimitives::Box({f.track * 0.5f, 0.55f, l.front_axle - l.rear_axle + 1.1f}),
           MeshBuilder::Pose({0, 0.8f, (l.front_axle + l.rear_axle) * 0.5f + 0.35f}));
  // Centred 0.6 ahead of the middle of the wheelbase and as long as it, so the bonnet runs from
  // 0.6 ahead of the rear axle to 0.6 ahead of the front one.
  body.Add(MeshPrimitives::Box({f.track * 0.45f, 0.55f, l.front_axle - l.rear_axle}),
           MeshBuilder::Pose({0, 1.3f, (l.front_axle + l.rear_axle) * 0.5f + 0.6f}));
  // Mudguards over the rear wheels.
  for (float side : {-1.0f, 1.0f}) {
    // The x here is the same track * 0.5 + 0.05 that the builders use for the rear wheels. The
    // guard's underside is 0.08 above the top of the tyre at rest.
    body.Add(MeshPrimitives::Box({f.rear_wheel_radius * 0.7f, 0.08f, f.rear_wheel_radius * 1.9f}),
             MeshBuilder::Pose({side * (f.track * 0.5f + 0.05f), f.rear_wheel_radius * 2.0f + 0.12f, l.rear_axle}));
  }
  AddMeshPart(root, "Body", body.Build(), {0, 0, 0}, f.body_color);

  // The width, the 0.25 offset and the 1.3 height below are repeated by CabCollider in
  // BuildTractor. Change them together or the cab's shape and its collisions drift apart.
  const float cab_width = f.track * 0.8f;
  const float cab_z = l.rear_axle + 0.25f;
  MeshBuilder cab;
  MeshBuilder glass;
  const float top = l.cab_floor + 1.3f;
  // Four corner posts either way; a closed cab fills them with glass, an open one has a canopy.
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      cab.Add(MeshPrimitives::Box({0.08f, 1.25f, 0.08f}),
              MeshBuilder::Pose({x * cab_width * 0.47f, l.cab_floor + 0.62f, cab_z + z * 0.65f}));
    }
  }
  if (f.closed_cab) {
    glass.Add(MeshPrimitives::Box({cab_width * 0.92f, 1.1f, 1.26f}), MeshBuilder::Pose({0, l.cab_floor + 0.65f, cab_z}));
    cab.Add(MeshPrimitives::Box({cab_width, 0.25f, 1.4f}), MeshBuilder::Pose({0, l.cab_floor + 0.1f, cab_z}));
    cab.Add(MeshPrimitives::Box({cab_width * 1.06f, 0.14f, 1.55f}), MeshBuilder::Pose({0, top, cab_z}));
  } else {
    // A roll frame with a thin sun canopy.
    cab.Add(MeshPrimitives::Box({cab_width * 1.1f, 0.05f, 1.6f}), MeshBuilder::Pose({0, top + 0.05f, cab_z}));
    cab.Add(MeshPrimitives::Box({cab_width, 0.08f, 0.08f}), MeshBuilder::Pose({0, top - 0.05f, cab_z - 0.65f}));
  }
  if (f.work_lamps) {
    for (float side : {-1.0f, 1.0f}) {
      cab.Add(MeshPrimitives::Box({0.22f, 0.16f, 0.12f}), MeshBuilder::Pose({side * cab_width * 0.38f, top + 0.14f, cab_z + 0.72f}));
    }
  }
  AddMeshPart(root, "Cab", cab.Build(), {0, 0, 0}, f.cab_color);
  // Added under the same condition that filled the builder, so an open cab gets no empty glass
  // mesh.
  if (f.closed_cab) AddMeshPart(root, "CabGlass", glass.Build(), {0, 0, 0}, kGlassColour);
  if (f.beacon) AddLampPart(root, "Beacon", MeshPrimitives::Sphere(0.12f, 10, 6), {0, top + 0.15f, cab_z}, {1.0f, 0.55f, 0.05f});
  if (f.work_lamps) {
    // Points only: the housings are part of the cab, the beams are fitted for the country's nights.
    GameObject& lamps = root.CreateChild("WorkLamps");
    // These are the same coordinates as the housings above, so a beam fitted at a point starts
    // from its lamp.
    for (float side : {-1.0f, 1.0f}) AddPoint(lamps, side < 0.0f ? "WorkLampL" : "WorkLampR", {side * cab_width * 0.38f, top + 0.14f, cab_z + 0.72f});
  }
  if (f.front_weights) {
    MeshBuilder weights;
    // The plates are 0.12 thick and 0.13 apart, which leaves thin lines between them. The first
    // one's back is at 0.89 ahead of the axle, just touching the frame that ends at 0.9.
    for (int i = 0; i < 5; ++i) {
      weights.Add(MeshPrimitives::Box({f.track * 0.5f, 0.5f, 0.12f}),
                  MeshBuilder::Pose({0, 0.95f, l.front_axle + 0.95f + 0.13f * static_cast<float>(i)}));
    }
    AddMeshPart(root, "FrontWeights", weights.Build(), {0, 0, 0}, kSteelColour);
  }
  AddMeshPart(root, "Seat", MeshPrimitives::Box({0.55f, 0.5f, 0.5f}), {0, l.cab_floor + 0.25f, cab_z - 0.2f},
              {0.1f, 0.1f, 0.1f});
  AddMeshPart(root, "Exhaust", MeshPrimitives::Cylinder(0.06f, 1.1f, 10),
              {f.track * 0.2f, 2.0f, l.front_axle - 0.3f}, {0.2f, 0.2f, 0.2f});
  // The pipe is centred at 2.0 and 1.1 long, so it ends at 2.55 and the outlet sits just clear of
  // it. A pitch of -90 turns the point's forward axis straight up.
  AddPoint(root, "ExhaustOutlet", {f.track * 0.2f, 2.6f, l.front_axle - 0.3f}, {-90, 0, 0});
}

/// A mirror on an arm beside the cab, and behind it the hidden camera that shows it.
GameObject& AddMirror(GameObject& root, const char* name, float side, const TractorFigures& f, const TractorLayout& l) {
  const float x = side * (f.track * 0.45f + 0.25f);
  const float y = l.cab_floor + 1.05f;
  const float z = l.rear_axle + 0.95f;
  // With a track of 1.6 the glass is at x 0.97 and the arm reaches in to 0.625, just inside the
  // cab's side at 0.64, so the mirror does not float.
  AddMeshPart(root, std::string(name) + "Arm", MeshPrimitives::Box({0.35f, 0.04f, 0.04f}), {x - side * 0.17f, y, z},
              kSteelColour);
  AddMeshPart(root, std::string(name) + "Glass", MeshPrimitives::Box({0.05f, 0.3f, 0.2f}), {x, y, z}, kGlassColour);
  GameObject& mirror = root.CreateChild(name);
  mirror.GetTransform().SetLocalPosition({x, y + 0.05f, z - 0.05f});
  // Faces backwards, 4 degrees down and 8 degrees inwards: yaw 172 on the left and 188 on the
  // right, so both look along the trailer's flanks.
  mirror.GetTransform().SetLocalEulerAngles({4.0f, 180.0f + side * 8.0f, 0.0f});
  auto& camera = mirror.AddComponent<Camera>();
  camera.field_of_view = 35.0f;
  camera.far_clip = 150.0f;
  camera.target = Texture::RenderTarget(kMirrorWidth, kMirrorHeight);
  camera.target_follows_render_scale = true;
  camera.draws_short_in_haze = true;
  // When textures are redrawn every other frame, the two mirrors take turns (the mini map draws
  // half of itself every frame), so each frame draws one mirror; where the map takes turns with
  // the mirrors instead, both draw on the frames between the map's.
  camera.texture_frame = side < 0.0f ? 0 : 1;
  mirror.Hide();
  return mirror;
}

// The lamps hang under one holder so that showing or hiding it switches them together. It starts
// hidden, which means off. Children are numbered from 1 after the holder's name.
GameObject& AddLamp(GameObject& root, const char* name, const glm::vec3& colour,
                    std::initializer_list<glm::vec3> places) {
  GameObject& holder = root.CreateChild(name);
  int i = 0;
  for (const glm::vec3& at : places) {
    AddLampPart(holder, std::string(name) + std::to_string(++i), MeshPrimitives::Box({0.18f, 0.12f, 0.05f}), at,
                colour);
  }
  holder.Hide();
  return holder;
}
}  // namespace

// There is no suspension here, so axles are placed one wheel radius above the ground.
// BuildTractor's models rest at the same height and carry the same names.
GameObject& BuildTractorModel(GameObject& parent, const TractorFigures& f, std::string name) {
  const TractorLayout l = TractorLayout::For(f);
  GameObject& root = parent.CreateChild(std::move(name));
  const float front_x = f.track * 0.5f;
  const float rear_x = f.track * 0.5f + 0.05f;
  AddWheelModel(root, f, "WheelFLModel", {-front_x, f.front_wheel_radius, l.front_axle}, f.front_wheel_radius, true);
  AddWheelModel(root, f, "WheelFRModel", {front_x, f.front_wheel_radius, l.front_axle}, f.front_wheel_radius, true);
  AddWheelModel(root, f, "WheelRLModel", {-rear_x, f.rear_wheel_radius, l.rear_axle}, f.rear_wheel_radius, false);
  AddWheelModel(root, f, "WheelRRModel", {rear_x, f.rear_wheel_radius, l.rear_axle}, f.rear_wheel_radius, false);
  AddBodyMeshes(root, f, l);
  return root;
}

// The trailers' order matters: the points and camera settings made for them are stored by the same
// index.
GameObject& BuildTractor(Engine& engine, const TractorFigures& f, const std::vector<TrailerFigures>& trailers) {
  const TractorLayout l = TractorLayout::For(f);
  GameObject& root = engine.CreateObject("Tractor");
  root.SetTag("Player");

  auto& rigid = root.AddComponent<RigidBody>();
  rigid.SetMass(f.mass);
  // Low, and 0.15 behind the middle of the wheelbase, in keeping with the heavier rear share that
  // the springs are sized for. Raising it makes the tractor easier to tip.
  rigid.SetCenterOfMass({0.0f, 0.75f, (l.front_axle + l.rear_axle) * 0.5f - 0.15f});
  rigid.SetAngularDamping(0.1f);
  rigid.SetLinearDamping(0.05f);
  rigid.interpolate = true;

  // The chassis shape covers the wheels too: ray-cast wheels do not collide by themselves.
  AddBox(root, "ChassisCollider", {f.track * 0.6f, 0.7f, l.front_axle - l.rear_axle + 1.6f},
         {0, 0.85f, (l.front_axle + l.rear_axle) * 0.5f + 0.3f});
  // The box must stay off the ground so that the springs carry the weight. With a rear radius of
  // 0.8 its bottom is at 0.43. With a track of 1.6 it reaches x 1.04, against 1.09 for the tyre's
  // outer face, or 1.56 with dual wheels.
  AddBox(root, "RearWheelsCollider", {f.track + f.rear_wheel_radius * (f.dual_rear_wheels ? 1.9f : 0.6f), f.rear_wheel_radius * 1.3f,
                                      f.rear_wheel_radius * 1.7f},
         {0, f.rear_wheel_radius + 0.15f, l.rear_axle});
  AddBox(root, "FrontWheelsCollider", {f.track + f.front_wheel_radius * 0.5f, f.front_wheel_radius * 1.1f,
                                       f.front_wheel_radius * 1.6f},
         {0, f.front_wheel_radius + 0.2f, l.front_axle});
  AddBox(root, "CabCollider", {f.track * 0.8f, 1.3f, 1.4f}, {0, l.cab_floor + 0.65f, l.rear_axle + 0.25f});

  auto& controller = root.AddComponent<TractorController>();
  controller.max_speed = f.top_speed;
  controller.max_engine_torque = f.engine_torque;
  controller.max_engine_rpm = f.max_rpm;
  controller.fuel_tank_capacity = f.fuel_capacity;
  controller.fuel = f.fuel_capacity;
  controller.fuel_consumption_rate = f.fuel_consumption;
  // About 0.7 g of braking on the four wheels, the hand brake holding the rear like the pedal.
  controller.brake_torque = f.mass * 9.81f * 0.7f * f.rear_wheel_radius / 4.0f;
  // Has to follow the line above, which it reads. For a mass of 3000 and a rear radius of 0.8 the
  // pedal gives about 4120 per wheel and the hand brake about 6180.
  controller.hand_brake_torque = controller.brake_torque * 1.5f;
  controller.rear_anti_roll_horizontal = f.mass * 4.0f;
  controller.engine_start_clip = ProceduralClips::Shared().Get("EngineStart1");
  controller.engine_running_clip = ProceduralClips::Shared().Get("EngineLoop");
  controller.front_anti_roll = f.mass * 2.5f;

  const float front_x = f.track * 0.5f;
  const float rear_x = f.track * 0.5f + 0.05f;
  // AddWheel takes RestLength off again for the model, so the axle ends up exactly one radius
  // above the ground and the tyre touches it.
  const float front_y = f.front_wheel_radius + RestLength(kSuspension);
  const float rear_y = f.rear_wheel_radius + RestLength(kSuspension);
  AddWheel(root, controller, f, "WheelFL", {-front_x, front_y, l.front_axle}, f.front_wheel_radius, true);
  AddWheel(root, controller, f, "WheelFR", {front_x, front_y, l.front_axle}, f.front_wheel_radius, true);
  AddWheel(root, controller, f, "WheelRL", {-rear_x, rear_y, l.rear_axle}, f.rear_wheel_radius, false);
  AddWheel(root, controller, f, "WheelRR", {rear_x, rear_y, l.rear_axle}, f.rear_wheel_radius, false);

  AddBodyMeshes(root, f, l);
  // This is where the frame box in AddBodyMeshes ends, so the front lamps move with it if the
  // frame's length changes.
  const float front = l.front_axle + 0.9f;
  const float rear = l.rear_axle - f.rear_wheel_radius * 0.6f;
  const float lamp_x = f.track * 0.22f;
  // The holders keep the game's names. In a drive the cockpit switches them; elsewhere the kit
  // drives the low beam, brake and reverse lamps.
  controller.head_lamps = controller.LowHeadLightHodler =
      &AddLamp(root, "LowHeadLightHodler", {1.0f, 0.95f, 0.75f}, {{-lamp_x, 1.3f, front}, {lamp_x, 1.3f, front}});
  // These sit level with the cab's front face: the cab's centre is 0.25 ahead of the rear axle and
  // half its depth is 0.7, which makes 0.95.
  controller.HighHeadLightHodler =
      &AddLamp(root, "HighHeadLightHodler", {1.0f, 1.0f, 0.9f},
               {{-lamp_x, l.cab_floor + 1.2f, l.rear_axle + 0.95f}, {lamp_x, l.cab_floor + 1.2f, l.rear_axle + 0.95f}});
  // One holder is stored in two fields, so hiding it through either one affects the same lamps.
  controller.brake_lamps = controller.BrakeLightHolder = &AddLamp(
      root, "BrakeLightHolder", {1.0f, 0.05f, 0.05f}, {{-f.track * 0.45f, 1.1f, rear}, {f.track * 0.45f, 1.1f, rear}});
  controller.reverse_lamps = controller.ReverseLightHolder = &AddLamp(
      root, "ReverseLightHolder", {1.0f, 1.0f, 1.0f}, {{-f.track * 0.35f, 1.1f, rear}, {f.track * 0.35f, 1.1f, rear}});
  // One holder has the front and the rear lamp of its side, so both blink in step.
  controller.left_indicator_lamps = &AddLamp(root, "LeftIndicators", {1.0f, 0.6f, 0.05f},
                                             {{-f.track * 0.3f, 1.45f, front - 0.05f}, {-f.track * 0.5f, 1.25f, rear}});
  controller.right_indicator_lamps = &AddLamp(root, "RightIndicators", {1.0f, 0.6f, 0.05f},
                                              {{f.track * 0.3f, 1.45f, front - 0.05f}, {f.track * 0.5f, 1.25f, rear}});

  // The hitch: the trailer's marker couples when this enters it.
  GameObject& anchor = AddPoint(root, "Anchor", l.hitch);
  anchor.SetTag("Anchor");
  // A trigger reacts to a collider, not to a bare point, so the anchor needs this small sphere.
  anchor.AddComponent<SphereCollider>().radius = 0.12f;
  AddLampPart(anchor, "AnchorMarker", MeshPrimitives::Sphere(0.14f, 10, 6), {0, 0, 0}, {0.95f, 0.8f, 0.1f});
  AddMeshPart(root, "Drawbar", MeshPrimitives::Box({0.16f, 0.1f, 0.6f}), l.hitch + glm::vec3(0, 0, 0.3f),
              {0.25f, 0.25f, 0.25f});

  auto& truck = root.AddComponent<TruckPlayer>();
  // Entry i of both lists belongs to trailers[i], while the names count from 1. A trailer 4 long
  // gets a camera distance of 8 + 5.2 = 13.2. With no trailers both lists stay empty.
  for (std::size_t i = 0; i < trailers.size(); ++i) {
    const std::string name = "TrailerPos" + std::to_string(i + 1);
    // The trailer's root sits where its drawbar eye meets the hitch.
    truck.TrailersPos.push_back(&AddPoint(root, name.c_str(), l.hitch - TrailerHitchOffset(trailers[i])));
    // High enough to see the tractor over the trailer's sides.
    truck._TrailerCameraConfigure.push_back({8.0f + trailers[i].length * 1.3f, 5.0f});
  }
  AddPoint(root, "CockpitCameraPoint", {0, l.cab_floor + 1.05f, l.rear_axle + 0.35f});
  // Stands outside the left front wheel and looks back along that side, turned 20 degrees inwards.
  truck.OldWheelcamPos = &AddPoint(root, "OldWheelcamPos", {-(f.track * 0.5f + 0.6f), 1.0f, l.front_axle + 0.4f}, {5, 160, 0});
  truck.FrontCameraPosition = &AddPoint(root, "FrontCameraPosition", {0, 1.8f, l.front_axle + 4.0f}, {10, 180, 0});
  // A yaw of -90 looks towards negative x, so the camera on the right faces the tractor. The left
  // one mirrors it.
  truck.RightSideCameraPoition = &AddPoint(root, "RightSideCameraPoition", {4.5f, 1.8f, 0}, {10, -90, 0});
  truck.LeftSideCameraPosition = &AddPoint(root, "LeftSideCameraPosition", {-4.5f, 1.8f, 0}, {10, 90, 0});
  // From 10 up and 4 behind, a pitch of 65 meets the ground about 4.7 further on, close to the
  // tractor's origin.
  truck.TopCameraPosition = &AddPoint(root, "TopCameraPosition", {0, 10.0f, -4.0f}, {65, 0, 0});
  truck.WheelCameraPosition = &AddPoint(root, "WheelCameraPosition", {-(f.track * 0.5f + 0.6f), 1.0f, l.front_axle + 0.4f},
                                        {5, 160, 0});
  truck.SideMirrorLeft = &AddMirror(root, "SideMirrorLeft", -1.0f, f, l);
  truck.SideMirrorRight = &AddMirror(root, "SideMirrorRight", 1.0f, f, l);
  // Where the eagle companion rides, beside the cab; shown or dropped by the preference.
  GameObject& eagle = AddPoint(root, "MyEagle", {f.track * 0.5f + 1.2f, l.cab_floor + 2.2f, l.rear_axle});
  eagle.Hide();
  truck.MyEagle = &eagle;
  return root;
}

}  // namespace fm
