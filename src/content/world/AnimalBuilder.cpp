/*
 * Fills one scenery zone with herds. HerdsIn picks the fields and houses whose centres lie in the
 * zone, BuildZone gives each herd a trigger area, and AddAnimal scatters the animals under that
 * area's hidden child. The random choices for a herd come from one generator seeded by the herd's
 * centre, so a herd looks the same each time the country is built, and an added or moved draw
 * changes the ones after it.
 */
#include "content/world/AnimalBuilder.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "content/world/Country.h"
#include "content/world/WorldLayers.h"
#include "game/environment/AnimalSfx.h"
#include "game/environment/ObjectsToggle.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

enum class Kind { Cow, Sheep, Chicken };

struct Herd {
  Kind kind;
  glm::vec2 centre;
  /// Half extents of where the animals stand, and of the area the zone covers before its margin.
  glm::vec2 half;
  // Degrees, 0 along +z and 90 along +x. half.x is measured along this heading and half.y across
  // it.
  float heading;
};

/// Four legs under a body, a head in front: the shape of any grazing animal.
Mesh Grazer(glm::vec3 body, float leg, glm::vec3 head) {
  MeshBuilder mesh;
  // The feet stand at height 0. A cow with 0.7 legs and a 0.9 body has its body centre at 1.15 and
  // its back at 1.6.
  mesh.Add(MeshPrimitives::Box(body), MeshBuilder::Pose({0, leg + body.y * 0.5f, 0}));
  // The head is set slightly into the body so that no gap shows: a cow's head starts at z 0.94
  // while the body ends at 1.0.
  mesh.Add(MeshPrimitives::Box(head), MeshBuilder::Pose({0, leg + body.y * 0.8f, body.z * 0.5f + head.z * 0.4f}));
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f}) {
      mesh.Add(MeshPrimitives::Box({body.x * 0.18f, leg, body.x * 0.18f}),
               MeshBuilder::Pose({x * body.x * 0.32f, leg * 0.5f, z * body.z * 0.36f}));
    }
  }
  return mesh.Build();
}

Mesh Chicken() {
  MeshBuilder mesh;
  // Stretched along z, the direction in which the head is set.
  mesh.Add(MeshPrimitives::Sphere(0.2f, 6, 4), MeshBuilder::Pose({0, 0.3f, 0}, {}, {1.0f, 0.9f, 1.3f}));
  mesh.Add(MeshPrimitives::Sphere(0.1f, 6, 4), MeshBuilder::Pose({0, 0.52f, 0.2f}));
  mesh.Add(MeshPrimitives::Box({0.04f, 0.15f, 0.04f}), MeshBuilder::Pose({0, 0.08f, 0}));
  return mesh.Build();
}

// The first call builds all three meshes, whichever kind is asked for. They then live until the
// program ends, so the returned reference stays valid and animals of one kind share one mesh.
const std::shared_ptr<Mesh>& MeshOf(Kind kind) {
  static const std::shared_ptr<Mesh> cow = std::make_shared<Mesh>(Grazer({0.9f, 0.9f, 2.0f}, 0.7f, {0.45f, 0.5f, 0.6f}));
  static const std::shared_ptr<Mesh> sheep = std::make_shared<Mesh>(Grazer({0.7f, 0.6f, 1.0f}, 0.4f, {0.3f, 0.3f, 0.35f}));
  static const std::shared_ptr<Mesh> chicken = std::make_shared<Mesh>(Chicken());
  switch (kind) {
    case Kind::Cow: return cow;
    case Kind::Sheep: return sheep;
    case Kind::Chicken: return chicken;
  }
  return cow;
}

// About half the cows are brown and about six in ten chickens near white. Sheep have one colour
// and draw nothing from `rng`, so the draws that follow depend on the kind.
glm::vec4 ColourOf(Kind kind, Random& rng) {
  switch (kind) {
    case Kind::Cow:
      return rng.Value() < 0.5f ? glm::vec4(0.45f, 0.28f, 0.16f, 1.0f) : glm::vec4(0.92f, 0.9f, 0.86f, 1.0f);
    case Kind::Sheep: return {0.93f, 0.92f, 0.88f, 1.0f};
    case Kind::Chicken: return rng.Value() < 0.6f ? glm::vec4(0.95f, 0.95f, 0.92f, 1.0f) : glm::vec4(0.6f, 0.35f, 0.15f, 1.0f);
  }
  return glm::vec4(1.0f);
}

// Used for object names and also as the key of the sound clip, so a changed name asks for another
// clip.
const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Cow: return "Cow";
    case Kind::Sheep: return "Sheep";
    case Kind::Chicken: return "Chicken";
  }
  return "Animal";
}

std::vector<Herd> HerdsIn(const Country& country, const std::string& zone) {
  std::vector<Herd> herds;
  // ZoneAt returns the first zone that holds the point. Where zones of different names overlap, a
  // herd therefore belongs to one name only and is not built for both.
  const auto in_zone = [&](glm::vec2 p) {
    const SceneryZone* z = country.Layout().ZoneAt(p);
    return z != nullptr && z->name == zone;
  };
  for (const SceneryPlan::Field& field : country.Scenery().fields) {
    if (!in_zone(field.centre)) continue;
    // The animals keep to the middle 70% of the field in each direction. BuildZone divides by the
    // same 0.7 to get back to the whole field, so the two numbers must change together.
    if (field.crop == SceneryPlan::Crop::Green) herds.push_back({Kind::Cow, field.centre, field.half * 0.7f, field.heading});
    if (field.crop == SceneryPlan::Crop::Hay) herds.push_back({Kind::Sheep, field.centre, field.half * 0.7f, field.heading});
  }
  for (const SceneryPlan::Building& building : country.Scenery().buildings) {
    if (building.kind != SceneryPlan::BuildingKind::House || !in_zone(building.position)) continue;
    // In front of the house, between it and the location's roads.
    const glm::vec2 yard = building.position + HeadingDirection(building.heading) * 9.0f;
    herds.push_back({Kind::Chicken, yard, {4.0f, 3.0f}, building.heading});
  }
  return herds;
}

void AddAnimal(GameObject& animals, const Country& country, const Herd& herd, int number, Random& rng) {
  GameObject& animal = animals.CreateChild(std::string(NameOf(herd.kind)) + std::to_string(number));
  const glm::vec2 along = HeadingDirection(herd.heading);
  // `along` turned a quarter to the right: heading 0 gives along (0, 1) and across (1, 0).
  const glm::vec2 across{along.y, -along.x};
  const glm::vec2 p = herd.centre + along * rng.Range(-herd.half.x, herd.half.x) + across * rng.Range(-herd.half.y, herd.half.y);
  // A world point set as a local position; it comes out right because BuildZone shifts the parent
  // back by the herd's own ground point.
  animal.GetTransform().SetLocalPosition(country.GroundPoint(p));
  animal.GetTransform().SetLocalEulerAngles({0.0f, rng.Range(0.0f, 360.0f), 0.0f});
  Material material;
  material.color = ColourOf(herd.kind, rng);
  animal.AddComponent<MeshRenderer>(MeshOf(herd.kind), material);
  auto& voice = animal.AddComponent<AudioSource>();
  voice.clip = ProceduralClips::Shared().Get(NameOf(herd.kind));
  // Herds do not call in unison.
  voice.pitch = rng.Range(0.9f, 1.1f);
  animal.AddComponent<AnimalSfx>();
}

}  // namespace

void AnimalBuilder::BuildZone(GameObject& parent, const Country& country, const std::string& zone) {
  const std::vector<Herd> herds = HerdsIn(country, zone);
  if (herds.empty()) return;
  WorldLayers::Define();
  GameObject& group = parent.CreateChild("Herds");
  int herd_number = 0;
  for (const Herd& herd : herds) {
    // Through a signed integer: a herd left of or below the origin gives a negative product.
    const auto place = static_cast<std::int64_t>(herd.centre.x * 131.0f + herd.centre.y * 7.0f);
    // A centre of (100, -50) gives 13100 - 350 = 12750 and the seed 12767. A negative `place`
    // wraps round to a large unsigned number, which is well defined.
    Random rng(static_cast<std::uint64_t>(place) + 17u);
    // The number runs on across the kinds, as in CowHerd1, SheepHerd2.
    GameObject& area = group.CreateChild(std::string(NameOf(herd.kind)) + "Herd" + std::to_string(++herd_number));
    area.SetLayer(WorldLayers::kZones);
    area.GetTransform().SetLocalPosition(country.GroundPoint(herd.centre));
    auto& zone_box = area.AddComponent<BoxCollider>();
    // Square, so it covers the field whichever way the field turns.
    const float reach = glm::max(herd.half.x, herd.half.y) / 0.7f + kZoneMargin;
    // A field with half extents 40 by 25 gives a herd of 28 by 17.5, a reach of 28 / 0.7 + 70 =
    // 110 and a box 220 m wide.
    zone_box.size = {reach * 2.0f, 120.0f, reach * 2.0f};
    zone_box.SetTrigger(true);
    area.AddComponent<ObjectsToggle>();
    // Has to stay the first child of the area, since that is the one ObjectsToggle shows and
    // hides.
    GameObject& animals = area.CreateChild("Animals");
    animals.Hide();
    // The animals' own positions are world positions.
    animals.GetTransform().SetLocalPosition(-country.GroundPoint(herd.centre));
    const int count = herd.kind == Kind::Chicken ? rng.Range(5, 9) : rng.Range(4, 8);
    for (int i = 1; i <= count; ++i) AddAnimal(animals, country, herd, i, rng);
  }
}

}  // namespace fm
