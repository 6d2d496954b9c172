/*
 * Builds a test field from one height function: a ramp along z and a patch of bumps on otherwise
 * level ground. The drawn mesh, the collider and the barriers take their heights from that
 * function, so what is seen and what is driven on agree. Barriers, a wall and painted marks are
 * then placed in the same coordinates, with the field centred on the origin.
 */
#include "content/scenes/ProvingGround.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/builders/MeshParts.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {
// One sample more than there are cells, as 100 cells need 101 edges. The cast drops any fraction,
// so the size should be a whole number of cells or the field falls short of its far edge.
constexpr int kSamples = static_cast<int>(ProvingGround::kSize / ProvingGround::kCell) + 1;
constexpr float kHalf = ProvingGround::kSize * 0.5f;

// Clamping z gives three parts in one formula: zero before the start, a steady slope between, and
// a level top at full height beyond the end.
float RampHeight(float z) {
  const float rise = std::tan(glm::radians(ProvingGround::kRampDegrees));
  const float along = std::clamp(z, ProvingGround::kRampStart, ProvingGround::kRampEnd) - ProvingGround::kRampStart;
  return along * rise;
}

bool InBumps(float x, float z) { return x > 30.0f && x < 70.0f && z > -60.0f && z < 0.0f; }
}  // namespace

// The ground height in metres at a point of the field. The x value matters just inside the bumps;
// elsewhere the ramp alone decides.
float ProvingGround::Height(float x, float z) {
  float h = RampHeight(z);
  // Waves 8 m long and 0.3 m high in both directions, added to the ramp. At x = 34, z = -6 both
  // sines are 1 and the ground rises by 0.3; at z = -2 it drops by 0.3.
  if (InBumps(x, z)) h += 0.3f * std::sin(x * glm::two_pi<float>() / 8.0f) * std::sin(z * glm::two_pi<float>() / 8.0f);
  return h;
}

// Lies on x = 0, outside the bumps, so the height is exactly half of the ramp's full rise.
glm::vec3 ProvingGround::RampMiddle() {
  const float z = (kRampStart + kRampEnd) * 0.5f;
  return {0.0f, Height(0.0f, z), z};
}

void ProvingGround::Build(Engine& engine) {
  std::vector<float> heights;
  heights.reserve(static_cast<std::size_t>(kSamples * kSamples));
  for (int row = 0; row < kSamples; ++row) {
    for (int column = 0; column < kSamples; ++column) {
      // Turns grid steps into field coordinates: column 0 is at -kHalf and the last one at +kHalf.
      heights.push_back(Height(static_cast<float>(column) * kCell - kHalf, static_cast<float>(row) * kCell - kHalf));
    }
  }
  GameObject& ground = engine.CreateObject("Ground");
  // The grid starts at its own corner, so the object moves back by half the size to undo the shift
  // used when sampling.
  ground.GetTransform().SetLocalPosition({-kHalf, 0.0f, -kHalf});
  auto& renderer = ground.AddComponent<MeshRenderer>();
  renderer.mesh = std::make_shared<Mesh>(MeshPrimitives::Heightfield(heights, kSamples, kSamples, kCell));
  renderer.material.color = {0.38f, 0.55f, 0.26f, 1.0f};
  auto& collider = ground.AddComponent<HeightfieldCollider>();
  collider.friction = 0.9f;
  // The heights are moved away here, so the mesh has to be built from them first.
  collider.SetHeights(std::move(heights), kSamples, kSamples, kCell);

  // Barriers round the edge keep a runaway tractor on the field.
  const float edge = kHalf - 3.0f;
  const struct { const char* name; glm::vec3 at; glm::vec3 size; } barriers[] = {
      {"BarrierNorth", {0, 0, edge}, {2 * edge, 2.0f, 1.0f}},
      {"BarrierSouth", {0, 0, -edge}, {2 * edge, 2.0f, 1.0f}},
      {"BarrierEast", {edge, 0, 0}, {1.0f, 2.0f, 2 * edge}},
      {"BarrierWest", {-edge, 0, 0}, {1.0f, 2.0f, 2 * edge}},
  };
  for (const auto& b : barriers) {
    GameObject& barrier = engine.CreateObject(b.name);
    // Raised by half of its 2 m height so that it stands on the ground, measured at the barrier's
    // middle.
    const glm::vec3 at = b.at + glm::vec3(0.0f, Height(b.at.x, b.at.z) + 1.0f, 0.0f);
    barrier.GetTransform().SetLocalPosition(at);
    // The collider is 8 m taller than the visible box and shares its centre. It reaches 4 m
    // further up and down, which stops a tractor going over or under.
    barrier.AddComponent<BoxCollider>().size = b.size + glm::vec3(0.0f, 8.0f, 0.0f);
    AddMeshPart(barrier, "Mesh", MeshPrimitives::Box(b.size), {0, 0, 0}, {0.85f, 0.35f, 0.15f});
  }

  // A low wall to drive into, and painted lines that show the ramp and the bumps from the seat.
  GameObject& wall = engine.CreateObject("Wall");
  // Half of the 1.2 m height, which stands the wall on ground at zero.
  wall.GetTransform().SetLocalPosition({-25.0f, 0.6f, -20.0f});
  wall.AddComponent<BoxCollider>().size = {1.0f, 1.2f, 20.0f};
  AddMeshPart(wall, "WallMesh", MeshPrimitives::Box({1.0f, 1.2f, 20.0f}), {0, 0, 0}, {0.6f, 0.58f, 0.55f});
  GameObject& marks = engine.CreateObject("Markings");
  // The strips are 4 cm thick and centred at 2 cm, so they rest on ground at zero height. This one
  // lies where the ramp begins and is still at zero.
  AddMeshPart(marks, "RampFoot", MeshPrimitives::Box({30.0f, 0.04f, 0.4f}), {0, 0.02f, kRampStart}, {0.95f, 0.95f, 0.9f});
  // Runs along z from -60 to 0, the length of the bumps, and sits at x = 29, just outside their
  // edge at 30.
  AddMeshPart(marks, "BumpsEdge", MeshPrimitives::Box({0.4f, 0.04f, 60.0f}), {29.0f, 0.02f, -30.0f}, {0.95f, 0.8f, 0.2f});
}

}  // namespace fm
