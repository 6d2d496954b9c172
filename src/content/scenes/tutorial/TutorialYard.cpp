/*
 * Builds the practice yard out of plain engine objects: a sampled height field for the ground,
 * then box and sphere colliders with simple coloured meshes for what stands on it. Build runs the
 * helpers in turn; they pass nothing to one another and share only the sizes in TutorialYard and
 * the constants below. What ties them together is the ground shape: it is level at y = 0 up to 70
 * m from the middle, so cones, bales, ramp and trees are placed from height zero, while the fence
 * beyond has to work out the height of the verge for itself.
 */
#include "content/scenes/tutorial/TutorialYard.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/builders/MeshParts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

// Metres between ground samples. kSize must be a whole multiple of it: 180 / 4 gives 45 cells, and
// the one added in kSamples closes the last cell, so 46 samples a side span exactly -90 to 90.
constexpr float kCell = 4.0f;
constexpr int kSamples = static_cast<int>(TutorialYard::kSize / kCell) + 1;
constexpr float kHalf = TutorialYard::kSize * 0.5f;
constexpr glm::vec3 kGrass{0.40f, 0.58f, 0.27f};
constexpr glm::vec3 kWood{0.52f, 0.36f, 0.20f};
constexpr glm::vec3 kStraw{0.86f, 0.74f, 0.38f};
constexpr glm::vec3 kCone{0.95f, 0.45f, 0.08f};

void Ground(Engine& engine) {
  // Flat where the lessons are driven; the verges roll gently up to the fence.
  std::vector<float> heights;
  heights.reserve(static_cast<std::size_t>(kSamples * kSamples));
  for (int row = 0; row < kSamples; ++row) {
    for (int column = 0; column < kSamples; ++column) {
      const float x = static_cast<float>(column) * kCell - kHalf;
      const float z = static_cast<float>(row) * kCell - kHalf;
      // How far the sample lies past the flat square, whose half-width is 90 - 20 = 70 m. Negative
      // means flat ground. At x = 82 this gives 12, so the height is 0.08 * 144 = 11.52 m;
      // squaring makes the slope start level at the 70 m line.
      const float edge = std::max(std::abs(x), std::abs(z)) - (kHalf - 20.0f);
      heights.push_back(edge > 0.0f ? 0.08f * edge * edge : 0.0f);
    }
  }
  GameObject& ground = engine.CreateObject("Ground");
  // The height samples count from a corner, so the object is moved by half the yard to bring its
  // middle to the world origin.
  ground.GetTransform().SetLocalPosition({-kHalf, 0.0f, -kHalf});
  auto& renderer = ground.AddComponent<MeshRenderer>();
  // The mesh has to be made before SetHeights below, which takes the vector by move and leaves
  // nothing reliable in it. Both get the same samples and spacing, so the wheels meet the surface
  // that is drawn.
  renderer.mesh = std::make_shared<Mesh>(MeshPrimitives::Heightfield(heights, kSamples, kSamples, kCell));
  renderer.material.color = glm::vec4(kGrass, 1.0f);
  auto& collider = ground.AddComponent<HeightfieldCollider>();
  collider.friction = 0.9f;
  collider.SetHeights(std::move(heights), kSamples, kSamples, kCell);
}

// The fence runs 84 m from the middle, 14 m into the rising verge, which is where the 14 in `rise`
// comes from: 0.08 * 196 = 15.68 m. Changing the inset here, or the slope in Ground, means
// changing `rise` too.
void Fence(Engine& engine) {
  const float edge = kHalf - 6.0f;
  const struct {
    const char* name;
    glm::vec3 at;
    glm::vec3 size;
  } sides[] = {
      {"FenceNorth", {0, 0, edge}, {2 * edge, 1.2f, 0.3f}},
      {"FenceSouth", {0, 0, -edge}, {2 * edge, 1.2f, 0.3f}},
      {"FenceEast", {edge, 0, 0}, {0.3f, 1.2f, 2 * edge}},
      {"FenceWest", {-edge, 0, 0}, {0.3f, 1.2f, 2 * edge}},
  };
  // The verge rises by 0.08 m per square metre past 20 m from the edge: the fence stands on it.
  const float rise = 0.08f * 14.0f * 14.0f;
  for (const auto& side : sides) {
    GameObject& fence = engine.CreateObject(side.name);
    fence.GetTransform().SetLocalPosition(side.at + glm::vec3(0.0f, rise + 0.6f, 0.0f));
    // The collider is 6 m taller than the 1.2 m rail that is drawn and shares its centre, so it
    // reaches 3 m below and 3 m above the rail.
    fence.AddComponent<BoxCollider>().size = side.size + glm::vec3(0.0f, 6.0f, 0.0f);
    AddMeshPart(fence, "Rail", MeshPrimitives::Box(side.size), {0, 0, 0}, kWood);
  }
}

void Cones(Engine& engine) {
  // A slalom straight ahead of the start.
  GameObject& group = engine.CreateObject("Cones");
  int n = 0;
  // Five cones at z = -30, -20, -10, 0 and 10; the first is 20 m in front of the start at z = -50.
  // They are the yard's only pieces with a RigidBody, so they can be knocked over.
  for (float z = -30.0f; z <= 10.0f; z += 10.0f) {
    GameObject& cone = group.CreateChild("Cone" + std::to_string(++n));
    cone.SetTag("Cone");
    cone.GetTransform().SetLocalPosition({0.0f, 0.4f, z});
    cone.AddComponent<RigidBody>().SetMass(4.0f);
    cone.AddComponent<SphereCollider>().radius = 0.35f;
    AddMeshPart(cone, "Mesh", MeshPrimitives::Cone(0.3f, 0.75f), {0, -0.35f, 0}, kCone);
  }
}

void Bales(Engine& engine) {
  // Round bales in a ring, lying on their sides: heavy enough to stop a careless tractor.
  GameObject& group = engine.CreateObject("Bales");
  constexpr int kCount = 8;
  for (int i = 0; i < kCount; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / kCount;
    // The bales stand at 0.45 of the loop radius, 11 * 0.45 = 4.95 m from the centre, which leaves
    // about 6 m between their centres and the line driven round them. Bale1 is at angle 0, so at x
    // = 39.95, z = -20.
    const glm::vec3 at = TutorialYard::kLoopCentre +
                         glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * (TutorialYard::kLoopRadius * 0.45f);
    GameObject& bale = group.CreateChild("Bale" + std::to_string(i + 1));
    bale.SetTag("Bale");
    bale.GetTransform().SetLocalPosition(at + glm::vec3(0.0f, 0.7f, 0.0f));
    bale.AddComponent<BoxCollider>().size = {1.4f, 1.4f, 1.2f};
    AddMeshPart(bale, "Mesh", MeshPrimitives::Cylinder(0.7f, 1.2f), {0, 0, 0}, kStraw, {0.0f, 0.0f, 90.0f});
  }
}

/// A slab tilted by `degrees` about x (up towards +z when positive), its top surface starting at
/// `foot` and running `length` metres.
void Slab(GameObject& parent, const std::string& name, glm::vec3 foot, float length, float width, float degrees) {
  constexpr float kThick = 1.0f;
  const float a = glm::radians(degrees);
  const glm::vec3 along{0.0f, std::sin(a), std::cos(a)};
  const glm::vec3 up{0.0f, std::cos(a), -std::sin(a)};
  GameObject& slab = parent.CreateChild(name);
  // From the foot, go half the length up the slope and half the thickness down into the slab: this
  // gives the box's centre while its top face still begins at `foot`.
  slab.GetTransform().SetLocalPosition(foot + along * (length * 0.5f) - up * (kThick * 0.5f));
  // A positive turn about x would tip +z downwards, so the angle is negated to make the box's z
  // axis match `along`.
  slab.GetTransform().SetLocalRotation(glm::angleAxis(-a, glm::vec3(1.0f, 0.0f, 0.0f)));
  slab.AddComponent<BoxCollider>().size = {width, kThick, length};
  AddMeshPart(slab, "Mesh", MeshPrimitives::Box({width, kThick, length}), {0, 0, 0}, {0.62f, 0.60f, 0.56f});
}

void Ramp(Engine& engine) {
  GameObject& ramp = engine.CreateObject("Ramp");
  constexpr float kLength = 12.0f;
  constexpr float kWidth = 6.0f;
  constexpr float kTop = 6.0f;
  // Height and ground distance covered by the sloping top: at 9 degrees, 12 m of slab gives about
  // 1.88 m up and 11.85 m forward. The platform starts at that point, so the surfaces join without
  // a step.
  const float rise = kLength * std::sin(glm::radians(TutorialYard::kRampDegrees));
  const float run = kLength * std::cos(glm::radians(TutorialYard::kRampDegrees));
  const glm::vec3 foot{-35.0f, 0.0f, -30.0f};
  Slab(ramp, "Up", foot, kLength, kWidth, TutorialYard::kRampDegrees);
  Slab(ramp, "Top", foot + glm::vec3(0.0f, rise, run), kTop, kWidth, 0.0f);
  // Down again: the same slab the other way round, its foot at the far end.
  const glm::vec3 far_foot = foot + glm::vec3(0.0f, 0.0f, 2.0f * run + kTop);
  // The holder is turned half round about y, so a slab that climbs towards its own +z climbs back
  // towards the platform. Its foot lies two runs and one platform length, about 29.7 m, beyond the
  // first foot.
  GameObject& down = ramp.CreateChild("DownHolder");
  down.GetTransform().SetLocalPosition(far_foot);
  down.GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f)));
  Slab(down, "Down", {0.0f, 0.0f, 0.0f}, kLength, kWidth, TutorialYard::kRampDegrees);
}

void Trees(Engine& engine) {
  GameObject& group = engine.CreateObject("Trees");
  const glm::vec2 places[] = {{-60, 40}, {-48, 55}, {55, 50}, {62, 20}, {-62, -55}, {50, -60}, {15, 62}};
  int n = 0;
  for (const glm::vec2& at : places) {
    GameObject& tree = group.CreateChild("Tree" + std::to_string(++n));
    tree.GetTransform().SetLocalPosition({at.x, 0.0f, at.y});
    // The box is centred on the ground, so half of its 8 m is buried and the upper half matches
    // the 4 m trunk. The crown has no collider.
    tree.AddComponent<BoxCollider>().size = {0.8f, 8.0f, 0.8f};
    AddMeshPart(tree, "Trunk", MeshPrimitives::Cylinder(0.35f, 4.0f), {0, 2.0f, 0}, {0.40f, 0.27f, 0.15f});
    AddMeshPart(tree, "Crown", MeshPrimitives::Sphere(2.4f), {0, 5.2f, 0}, {0.20f, 0.45f, 0.18f});
  }
}

}  // namespace

void TutorialYard::Build(Engine& engine) {
  Ground(engine);
  Fence(engine);
  Cones(engine);
  Bales(engine);
  Ramp(engine);
  Trees(engine);
}

}  // namespace fm
