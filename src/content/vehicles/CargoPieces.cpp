/*
 * Turns sizes and colours into physical cargo: crates, drums, sacks and logs that can slide and
 * fall. A shape method first calls Piece for the rigid body and its box, then fills a MeshBuilder
 * per colour through the small shape helpers and hands it to Paint. Collisions use the box alone,
 * so the painted detail is for the eye. The list of built meshes belongs to one CargoPieces
 * object, so two loads built through separate objects share nothing.
 */
#include "content/vehicles/CargoPieces.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {
// Just above the bed, so nothing starts in contact and pops.
constexpr float kLift = 0.01f;
constexpr glm::vec3 kCrateWood{0.62f, 0.45f, 0.25f};
constexpr glm::vec3 kDarkWood{0.42f, 0.28f, 0.14f};
}  // namespace

GameObject& CargoPieces::Piece(const std::string& name, const glm::vec3& size, const glm::vec3& at, float mass,
                               float yaw) {
  GameObject& piece = load_.CreateChild(name);
  piece.SetTag("Cargo");
  // The transform is the collider's centre, so half the height is added to the wanted bottom. A
  // piece 0.4 high with at.y 0 gets its centre at 0.21.
  piece.GetTransform().SetLocalPosition({at.x, at.y + size.y * 0.5f + kLift, at.z});
  piece.GetTransform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
  auto& body = piece.AddComponent<RigidBody>();
  body.SetMass(mass);
  body.SetAngularDamping(0.2f);
  auto& box = piece.AddComponent<BoxCollider>();
  box.size = size;
  box.friction = 0.9f;
  return piece;
}

void CargoPieces::Paint(GameObject& piece, const std::string& name, const MeshBuilder& mesh, const glm::vec3& colour) {
  GameObject& part = piece.CreateChild(name);
  auto& renderer = part.AddComponent<MeshRenderer>();
  std::shared_ptr<Mesh> built = mesh.BuildShared();
  // Colour is left out of the comparison because it sits on the renderer's material, so the same
  // shape in another colour is still shared. Changing a shared mesh in place would change it on
  // the other pieces too.
  const auto same = std::find_if(meshes_.begin(), meshes_.end(), [&](const std::shared_ptr<Mesh>& earlier) {
    return earlier->positions == built->positions && earlier->indices == built->indices &&
           earlier->normals == built->normals && earlier->uvs == built->uvs;
  });
  if (same == meshes_.end()) {
    // The list must take its copy before built is moved from, or it would hold an empty pointer.
    meshes_.push_back(built);
    renderer.mesh = std::move(built);
  } else {
    renderer.mesh = *same;
  }
  renderer.material.color = glm::vec4(colour, 1.0f);
}

void CargoPieces::Box(MeshBuilder& mesh, const glm::vec3& size, const glm::vec3& at, const glm::vec3& euler) {
  mesh.Add(MeshPrimitives::Box(size), MeshBuilder::Pose(at, euler));
}

void CargoPieces::Upright(MeshBuilder& mesh, float radius, float height, const glm::vec3& at) {
  mesh.Add(MeshPrimitives::Cylinder(radius, height, 16), MeshBuilder::Pose(at));
}

void CargoPieces::LyingX(MeshBuilder& mesh, float radius, float length, const glm::vec3& at) {
  mesh.Add(MeshPrimitives::Cylinder(radius, length, 16), MeshBuilder::Pose(at, {0, 0, 90}));
}

void CargoPieces::LyingZ(MeshBuilder& mesh, float radius, float length, const glm::vec3& at) {
  mesh.Add(MeshPrimitives::Cylinder(radius, length, 16), MeshBuilder::Pose(at, {90, 0, 0}));
}

void CargoPieces::Ball(MeshBuilder& mesh, float radius, const glm::vec3& at, const glm::vec3& scale) {
  mesh.Add(MeshPrimitives::Sphere(radius, 10, 6), MeshBuilder::Pose(at, {0, 0, 0}, scale));
}

GameObject& CargoPieces::FruitCrate(const std::string& name, const glm::vec3& size, const glm::vec3& at,
                                    float fruit_radius, const glm::vec3& fruit) {
  GameObject& crate = Piece(name, size, at, 25.0f + size.x * size.y * size.z * 300.0f);
  MeshBuilder wood;
  const float h = size.y;
  // Floor, four slatted walls with gaps, and corner posts.
  Box(wood, {size.x, 0.04f, size.z}, {0, -h * 0.5f + 0.02f, 0});
  // Slats are 0.22 h high, so they cover -0.41 to -0.19, -0.06 to 0.16 and 0.24 to 0.46 of the
  // height, and the space between them is the gap.
  for (float y : {-0.3f, 0.05f, 0.35f}) {
    for (float side : {-1.0f, 1.0f}) {
      Box(wood, {0.03f, h * 0.22f, size.z}, {side * size.x * 0.5f, y * h, 0});
      Box(wood, {size.x, h * 0.22f, 0.03f}, {0, y * h, side * size.z * 0.5f});
    }
  }
  Paint(crate, "Crate", wood, kCrateWood);
  MeshBuilder posts;
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) Box(posts, {0.05f, h, 0.05f}, {x * size.x * 0.48f, 0, z * size.z * 0.48f});
  }
  Paint(crate, "Posts", posts, kDarkWood);
  MeshBuilder fruits;
  // Spacing of 2.1 radii leaves a little air between neighbours: a side of 1.0 with radius 0.1
  // gives 4.76, cut to 4. At least one ball is placed however small the crate, and the radius must
  // be above zero because it divides.
  const int nx = std::max(1, static_cast<int>(size.x / (fruit_radius * 2.1f)));
  const int nz = std::max(1, static_cast<int>(size.z / (fruit_radius * 2.1f)));
  for (int i = 0; i < nx; ++i) {
    for (int k = 0; k < nz; ++k) {
      const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(nx) - 0.5f;
      const float z = (static_cast<float>(k) + 0.5f) / static_cast<float>(nz) - 0.5f;
      // Every second ball is raised in a chequer pattern so the single layer looks heaped. Tops
      // stand 0.4 or 0.8 of a radius above the rim, outside the collider.
      const float bump = ((i + k) % 2) * fruit_radius * 0.4f;
      Ball(fruits, fruit_radius, {x * size.x * 0.9f, h * 0.5f - fruit_radius * 0.6f + bump, z * size.z * 0.9f});
    }
  }
  Paint(crate, "Fruit", fruits, fruit);
  return crate;
}

GameObject& CargoPieces::Drum(const std::string& name, float radius, float height, const glm::vec3& at,
                              const glm::vec3& colour, const glm::vec3& band) {
  GameObject& drum = Piece(name, {radius * 2.0f, height, radius * 2.0f}, at, 60.0f + radius * height * 250.0f);
  MeshBuilder body;
  Upright(body, radius, height, {0, 0, 0});
  Paint(drum, "Drum", body, colour);
  MeshBuilder bands;
  // The bands are 3% wider than the drum so that their surface does not coincide with its own and
  // flicker.
  for (float y : {-0.3f, 0.0f, 0.3f}) Upright(bands, radius * 1.03f, height * 0.07f, {0, y * height, 0});
  Paint(drum, "Bands", bands, band);
  return drum;
}

GameObject& CargoPieces::Sack(const std::string& name, const glm::vec3& size, const glm::vec3& at,
                              const glm::vec3& colour, const glm::vec3& band) {
  GameObject& sack = Piece(name, size, at, 25.0f + size.x * size.z * 60.0f);
  MeshBuilder body;
  Box(body, {size.x * 0.96f, size.y * 0.7f, size.z * 0.96f}, {0, -size.y * 0.1f, 0});
  // A ball of radius 0.5 is one unit across, so the scale is directly its size. It rounds the top
  // that the box leaves flat.
  Ball(body, 0.5f, {0, size.y * 0.05f, 0}, {size.x * 0.95f, size.y * 0.8f, size.z * 0.95f});
  Paint(sack, "Sack", body, colour);
  MeshBuilder label;
  // Full depth against the body's 0.96 makes the label show on the two z ends.
  Box(label, {size.x * 0.5f, size.y * 0.3f, size.z * 1.0f}, {0, -size.y * 0.05f, 0});
  Paint(sack, "Label", label, band);
  return sack;
}

GameObject& CargoPieces::Log(const std::string& name, float radius, float length, const glm::vec3& at,
                             const glm::vec3& bark, const glm::vec3& cut) {
  GameObject& log = Piece(name, {radius * 2.0f, radius * 2.0f, length}, at, 40.0f + radius * radius * length * 500.0f);
  MeshBuilder body;
  LyingZ(body, radius, length * 0.98f, {0, 0, 0});
  Paint(log, "Bark", body, bark);
  MeshBuilder ends;
  // On a log 2 long the bark ends at 0.98 and the cut disc fills 0.98 to 1.0, inside the collider.
  for (float side : {-1.0f, 1.0f}) LyingZ(ends, radius * 0.85f, 0.02f, {0, 0, side * length * 0.495f});
  Paint(log, "Ends", ends, cut);
  return log;
}

}  // namespace fm
