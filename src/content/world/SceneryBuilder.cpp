/*
 * Turns the planned scenery of a zone into a few large meshes, one for each paint, instead of an
 * object per tree or house. FillZone hands a ZoneParts to the zone visitor, whose trees, fences,
 * hedges and buildings are posed on the ground and added to the mesh builder of their paint. Emit
 * then makes a child with a renderer for each paint that was used, so it has to run after the
 * visit. The colliders are filled into the same holder last.
 */
#include "content/world/SceneryBuilder.h"

#include <cmath>
#include <map>
#include <memory>

#include "content/world/Country.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/SceneryColliders.h"
#include "content/world/ZoneScenery.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

namespace fm {

namespace {

// A target only: Fence stretches or shrinks it so that whole spans fit the line.
constexpr float kPostSpacing = 8.0f;

// The order also sets the order of a zone's children, since the parts are kept in a map keyed by
// paint. A new paint needs a case in both Colour and PaintName, or it comes out white and is
// called "Parts".
enum class Paint { Bark, Pine, Leaves, Poplar, Fence, Hedge, BarnWall, HouseWall, Roof, Silo, Door, Window };

glm::vec4 Colour(Paint paint) {
  switch (paint) {
    case Paint::Bark: return {0.36f, 0.25f, 0.16f, 1.0f};
    case Paint::Pine: return {0.13f, 0.33f, 0.17f, 1.0f};
    case Paint::Leaves: return {0.24f, 0.45f, 0.16f, 1.0f};
    case Paint::Fence: return {0.55f, 0.42f, 0.28f, 1.0f};
    case Paint::Hedge: return {0.16f, 0.34f, 0.13f, 1.0f};
    case Paint::BarnWall: return {0.62f, 0.16f, 0.12f, 1.0f};
    case Paint::HouseWall: return {0.88f, 0.83f, 0.70f, 1.0f};
    case Paint::Roof: return {0.32f, 0.30f, 0.30f, 1.0f};
    case Paint::Silo: return {0.72f, 0.74f, 0.76f, 1.0f};
    case Paint::Poplar: return {0.2f, 0.4f, 0.14f, 1.0f};
    case Paint::Door: return {0.42f, 0.27f, 0.15f, 1.0f};
    case Paint::Window: return {0.16f, 0.2f, 0.26f, 1.0f};
  }
  return glm::vec4(1.0f);
}

/// A whole number from a point, the same for the same point: picks shapes without a seed.
unsigned PointHash(glm::vec2 p) {
  // Points in the same third of a metre share a number: x = 10.0 and 10.3 both give 30, while 10.4
  // gives 31. The step through int matters for negative coordinates, as converting a negative
  // float straight to unsigned is undefined.
  const auto x = static_cast<unsigned>(static_cast<int>(std::floor(p.x * 3.0f)));
  const auto y = static_cast<unsigned>(static_cast<int>(std::floor(p.y * 3.0f)));
  // Unsigned arithmetic wraps on overflow, so large products are well defined here.
  unsigned h = x * 73856093u ^ y * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

/// One zone's parts, gathered per paint before they become meshes.
class ZoneParts {
 public:
  // Keeps a reference, so the country must outlive this object.
  explicit ZoneParts(const Country& country) : country_(country) {}

  void Tree(const SceneryPlan::Tree& tree) {
    // Sunk by 0.2 m so that the trunk's flat foot doesn't show a gap on sloping ground.
    const glm::vec3 base = country_.GroundPoint(tree.position) - glm::vec3(0.0f, 0.2f, 0.0f);
    const float s = tree.scale;
    if (tree.kind == SceneryPlan::TreeKind::Pine) {
      Add(Paint::Bark, Trunk(), MeshBuilder::Pose(base + glm::vec3(0, 1.2f * s, 0), {}, glm::vec3(s)));
      // The crown is 6.5 tall around 5.0, so it starts at 1.75 and hides the top of the trunk at
      // 2.4, all times the scale.
      Add(Paint::Pine, PineCrown(), MeshBuilder::Pose(base + glm::vec3(0, 5.0f * s, 0), {}, glm::vec3(s)));
      return;
    }
    Add(Paint::Bark, Trunk(), MeshBuilder::Pose(base + glm::vec3(0, 1.2f * s, 0), {}, glm::vec3(s)));
    // The shape comes from the position alone, so a tree looks the same each time its zone is
    // built, and moving it may change its kind.
    switch (PointHash(tree.position) % 3) {
      case 0:
        // A tall, narrow poplar.
        Add(Paint::Poplar, LeafCrown(), MeshBuilder::Pose(base + glm::vec3(0, 5.6f * s, 0), {}, glm::vec3(s * 0.5f, s * 1.6f, s * 0.5f)));
        break;
      case 1:
        // A wide oak of two crowns.
        Add(Paint::Leaves, LeafCrown(), MeshBuilder::Pose(base + glm::vec3(0, 4.0f * s, 0), {0, tree.position.x * 7.0f, 0},
                                                          glm::vec3(s * 1.2f, s * 0.75f, s * 1.2f)));
        Add(Paint::Leaves, LeafCrown(), MeshBuilder::Pose(base + glm::vec3(0.8f * s, 5.3f * s, 0.4f * s), {},
                                                          glm::vec3(s * 0.7f)));
        break;
      default:
        // The turn, 7 degrees for each metre of x, shows a different side of the coarse sphere on
        // neighbouring trees.
        Add(Paint::Leaves, LeafCrown(), MeshBuilder::Pose(base + glm::vec3(0, 4.2f * s, 0), {0, tree.position.x * 7.0f, 0},
                                                          glm::vec3(s, s * 0.85f, s)));
        break;
    }
  }

  /// Posts and one rail along a line, following the ground.
  void Fence(glm::vec2 from, glm::vec2 to) {
    const float length = glm::distance(from, to);
    // A 30 m line is 3.75 spacings, so it gets 4 spans of 7.5 m and 5 posts. Lines under 4 m round
    // to zero and are raised to one span, which also keeps the division below valid.
    const int spans = std::max(1, static_cast<int>(std::round(length / kPostSpacing)));
    glm::vec3 previous = country_.GroundPoint(from);
    // The loop adds only the far post of each span, so the first one is set here.
    Add(Paint::Fence, Post(), MeshBuilder::Pose(previous + glm::vec3(0, 0.6f, 0)));
    for (int i = 1; i <= spans; ++i) {
      const glm::vec3 here = country_.GroundPoint(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(spans)));
      Add(Paint::Fence, Post(), MeshBuilder::Pose(here + glm::vec3(0, 0.6f, 0)));
      const glm::vec3 span = here - previous;
      const float run = std::sqrt(span.x * span.x + span.z * span.z);
      const float yaw = DirectionHeading({span.x, span.z});
      // A positive turn about x tips +z downwards, so a rising span needs a negative pitch: 1 m up
      // over 10 m gives about -5.7 degrees.
      const float pitch = -std::atan2(span.y, run) * 57.2957795f;
      // The rail mesh is 1 m long along z, so scaling z by the sloped length makes it reach from
      // post to post.
      Add(Paint::Fence, Rail(), MeshBuilder::Pose((previous + here) * 0.5f + glm::vec3(0, 0.85f, 0), {pitch, yaw, 0},
                                                  {1.0f, 1.0f, glm::length(span)}));
      previous = here;
    }
  }

  /// One block of clipped hedge, a little longer than its piece so a run has no gaps at bends.
  void Hedge(const SceneryPlan::Hedge& hedge) {
    const glm::vec3 a = country_.GroundPoint(hedge.from);
    const glm::vec3 b = country_.GroundPoint(hedge.to);
    const glm::vec3 span = b - a;
    const float run = std::sqrt(span.x * span.x + span.z * span.z);
    const float pitch = -std::atan2(span.y, run) * 57.2957795f;
    // Size and sink come from SceneryColliders, so changing them there changes the drawn hedge
    // too. The block's foot lies `kHedgeSink` below the ground line, and `size.z` is the extra
    // length, half of it at each end.
    const glm::vec3 size = SceneryColliders::kHedgeSize;
    Add(Paint::Hedge, HedgeBlock(),
        MeshBuilder::Pose((a + b) * 0.5f + glm::vec3(0, size.y * 0.5f - SceneryColliders::kHedgeSink, 0),
                          {pitch, DirectionHeading({span.x, span.z}), 0}, {size.x, size.y, glm::length(span) + size.z}));
  }

  void Building(const SceneryPlan::Building& building) {
    const glm::vec2 p = building.position;
    // Sit on the lowest corner and sink the rest, so no wall floats on a slope.
    float ground = country_.HeightAt(p.x, p.y);
    // The sampled square is the same for each kind of building and doesn't turn with the heading.
    // The centre counts too: with 20 m there and a lowest corner of 19.4, the base ends up at
    // 19.1.
    for (float dx : {-7.0f, 7.0f}) {
      for (float dz : {-7.0f, 7.0f}) ground = std::min(ground, country_.HeightAt(p.x + dx, p.y + dz));
    }
    const glm::vec3 base{p.x, ground - 0.3f, p.y};
    const glm::vec3 turn{0.0f, building.heading, 0.0f};
    // Parts are posed in the building's own space and then multiplied by this, so doors and
    // windows turn with the walls. The front is +z.
    const glm::mat4 place = MeshBuilder::Pose(base, turn);
    switch (building.kind) {
      case SceneryPlan::BuildingKind::Barn:
        // Boxes are centred on their origin, so a height of 7 needs y = 3.5 to stand on the base.
        Add(Paint::BarnWall, MeshPrimitives::Box({10.0f, 7.0f, 14.0f}), place * MeshBuilder::Pose({0, 3.5f, 0}));
        Roof(place, 10.0f, 14.0f, 7.0f);
        // Big doors in the gable end that faces the yard, and a loft window over them.
        Add(Paint::Door, MeshPrimitives::Box({5.0f, 4.6f, 0.2f}), place * MeshBuilder::Pose({0, 2.6f, 7.05f}));
        Add(Paint::Window, MeshPrimitives::Box({1.4f, 1.0f, 0.15f}), place * MeshBuilder::Pose({0, 5.9f, 7.05f}));
        break;
      case SceneryPlan::BuildingKind::House:
        Add(Paint::HouseWall, MeshPrimitives::Box({8.0f, 5.0f, 9.0f}), place * MeshBuilder::Pose({0, 2.5f, 0}));
        Roof(place, 8.0f, 9.0f, 5.0f);
        // Runs from 5.95 to 8.45, so its foot is hidden in the roof and its top clears the ridge
        // at about 7.5.
        Add(Paint::Roof, MeshPrimitives::Box({0.8f, 2.5f, 0.8f}), place * MeshBuilder::Pose({2.0f, 7.2f, 2.0f}));
        // The front wall is at 4.5 and this box spans 4.475 to 4.625, so its face stands proud and
        // doesn't flicker against the wall.
        Add(Paint::Door, MeshPrimitives::Box({1.2f, 2.2f, 0.15f}), place * MeshBuilder::Pose({0, 1.4f, 4.55f}));
        // Two windows either side of the door, two above; one in each side wall.
        for (float x : {-2.6f, 2.6f}) {
          for (float y : {1.9f, 3.9f}) {
            Add(Paint::Window, MeshPrimitives::Box({1.1f, 1.0f, 0.12f}), place * MeshBuilder::Pose({x, y, 4.55f}));
          }
        }
        for (float side : {-1.0f, 1.0f}) {
          Add(Paint::Window, MeshPrimitives::Box({0.12f, 1.0f, 1.1f}), place * MeshBuilder::Pose({side * 4.05f, 2.2f, 0}));
        }
        break;
      case SceneryPlan::BuildingKind::Silo:
        // Each cone starts where its cylinder ends: 14.5 - 1.5 = 13 here and 10 - 1 = 9 on the
        // small tower. The towers stand 5.5 apart with radii of 3 and 2.2, which leaves 0.3
        // between them.
        Add(Paint::Silo, MeshPrimitives::Cylinder(3.0f, 13.0f, 12), place * MeshBuilder::Pose({0, 6.5f, 0}));
        Add(Paint::Roof, MeshPrimitives::Cone(3.3f, 3.0f, 12), place * MeshBuilder::Pose({0, 14.5f, 0}));
        Add(Paint::Silo, MeshPrimitives::Cylinder(2.2f, 9.0f, 10), place * MeshBuilder::Pose({5.5f, 4.5f, 0}));
        Add(Paint::Roof, MeshPrimitives::Cone(2.4f, 2.0f, 10), place * MeshBuilder::Pose({5.5f, 10.0f, 0}));
        break;
    }
  }

  // Only paints that received a part have an entry, so a zone without buildings gets no empty
  // "Roofs" or "Windows" child.
  void Emit(GameObject& zone) const {
    for (const auto& [paint, builder] : parts_) {
      GameObject& part = zone.CreateChild(PaintName(paint));
      Material material;
      material.color = Colour(paint);
      // Windows are the one paint given a night glow, which is why they can't share a mesh with
      // the walls.
      if (paint == Paint::Window) material.night_glow = {1.1f, 0.78f, 0.38f};
      part.AddComponent<MeshRenderer>(builder.BuildShared(), material).mesh->release_after_upload = true;
    }
  }

 private:
  static const char* PaintName(Paint paint) {
    switch (paint) {
      case Paint::Bark: return "Trunks";
      case Paint::Pine: return "PineCrowns";
      case Paint::Leaves: return "LeafCrowns";
      case Paint::Fence: return "Fences";
      case Paint::Hedge: return "Hedges";
      case Paint::BarnWall: return "Barns";
      case Paint::HouseWall: return "Houses";
      case Paint::Roof: return "Roofs";
      case Paint::Silo: return "Silos";
      case Paint::Poplar: return "PoplarCrowns";
      case Paint::Door: return "Doors";
      case Paint::Window: return "Windows";
    }
    return "Parts";
  }
  // This and the shapes below are built once, on first use, and shared by all zones. They are
  // const because Add is given the size and place separately, as a pose.
  static const Mesh& Trunk() {
    static const Mesh mesh = MeshPrimitives::Box({0.45f, 2.4f, 0.45f});
    return mesh;
  }
  static const Mesh& PineCrown() {
    static const Mesh mesh = MeshPrimitives::Cone(2.2f, 6.5f, 7);
    return mesh;
  }
  static const Mesh& LeafCrown() {
    static const Mesh mesh = MeshPrimitives::Sphere(2.6f, 7, 4);
    return mesh;
  }
  static const Mesh& Post() {
    static const Mesh mesh = MeshPrimitives::Box({0.16f, 1.2f, 0.16f});
    return mesh;
  }
  static const Mesh& HedgeBlock() {
    // A unit cube, so the scale in Hedge is the block's size in metres.
    static const Mesh mesh = MeshPrimitives::Box({1.0f, 1.0f, 1.0f});
    return mesh;
  }
  static const Mesh& Rail() {
    static const Mesh mesh = MeshPrimitives::Box({0.07f, 0.14f, 1.0f});
    return mesh;
  }
  /// A pitched roof of two slabs over a `width` x `depth` box of `height`, ridge along z.
  void Roof(const glm::mat4& place, float width, float depth, float height) {
    const float slope = 32.0f;
    // Half the width measured along the slope, plus 0.4 shared between the eaves and the ridge,
    // where the slabs overlap. The barn's 10 m width gives 5 / cos 32 + 0.4, about 6.3.
    const float slab = width * 0.5f / std::cos(slope / 57.2957795f) + 0.4f;
    // Height of a slab's middle above the walls, a quarter of the width in from the edge. For the
    // barn that is 2.5 * tan 32, about 1.56, which puts the ridge near 10.1.
    const float rise = width * 0.25f * std::tan(slope / 57.2957795f);
    for (float side : {-1.0f, 1.0f}) {
      // The turn has the opposite sign to the side, so both slabs fall outwards. The extra depth
      // gives a 0.4 m overhang at each gable.
      Add(Paint::Roof, MeshPrimitives::Box({slab, 0.25f, depth + 0.8f}),
          place * MeshBuilder::Pose({side * width * 0.25f, height + rise, 0}, {0, 0, -side * slope}));
    }
  }
  // Indexing the map creates the builder the first time a paint is used.
  void Add(Paint paint, const Mesh& mesh, const glm::mat4& pose) { parts_[paint].Add(mesh, pose); }

  const Country& country_;
  std::map<Paint, MeshBuilder> parts_;
};


}  // namespace

GameObject& SceneryBuilder::BuildZone(GameObject& parent, const Country& country, const std::string& zone_name) {
  GameObject& zone = parent.CreateChild(zone_name);
  FillZone(zone, country, zone_name);
  return zone;
}

// Works on any holder, so a zone can be filled into an object that already exists; BuildZone is
// the same with a new child.
void SceneryBuilder::FillZone(GameObject& holder, const Country& country, const std::string& zone_name) {
  ZoneParts parts(country);
  VisitZoneScenery(country, zone_name, parts);
  parts.Emit(holder);
  SceneryColliders::Fill(holder, country, zone_name);
}

GameObject& SceneryBuilder::Build(GameObject& parent, const Country& country) {
  GameObject& scenery = parent.CreateChild("Scenery");
  for (const SceneryZone& zone : country.Layout().zones) BuildZone(scenery, country, zone.name);
  // Comes after the listed zones and is always built, so "Scenery" has one more child than the
  // layout has zones.
  BuildZone(scenery, country, kOutsideZones);
  return scenery;
}

}  // namespace fm
