/*
 * Turns a country's layout and road network into positions for fields, trees, farm buildings and
 * hedges by drawing random candidates and dropping those that fail clearance tests. The steps
 * share one growing plan and their order matters: trees and hedges ask it where the fields lie, so
 * fields must come first. Fields and trees also share one random generator, so an extra draw in
 * either changes what follows it. Buildings use no random numbers and hedges have a generator of
 * their own, so changes to those two leave fields and trees as they were. The point-in-field
 * queries at the end serve both this placement and callers of the finished plan.
 */
#include "content/world/SceneryPlan.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace fm {

namespace {

// Measured from a location's centre; yards and bays use 0.55 of it, 57.75 m.
constexpr float kLocationClearance = 105.0f;
constexpr float kEdgeClearance = 70.0f;
// An upper bound: a crowded map may run out of attempts with fewer.
constexpr int kWoods = 14;
// Hedge pieces are this long. They stand just beyond the flat strip under the road, where
// nothing solid may stand, and come no nearer it than this on the inside of a bend.
constexpr float kHedgePiece = 10.0f;
constexpr float kHedgeBeyondFlat = 1.8f;
// Must stay below kHedgeBeyondFlat. The 0.6 m between them is the slack that lets a straight piece
// cut across a curve; with none, pieces on a bend would be refused.
constexpr float kHedgeNearest = 1.2f;
// Hedges leave fuel stations, mud and fords this clear beyond their own length.
constexpr float kSpotClearance = 20.0f;

// The smaller turn between two headings in degrees, from 0 to 180, even when one is past a full
// turn: 350 and 10 differ by 340, which becomes 20.
float AngleBetween(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

// Keeps references only, so the layout and roads must outlive it.
class Placer {
 public:
  Placer(const CountryLayout& layout, const RoadNetwork& roads) : layout_(layout), roads_(roads) {}

  /// Clear of roads by `road_gap` beyond the flat strip, of the locations and of the edge.
  bool Clear(glm::vec2 p, float road_gap) const {
    // The terrain is a square about the origin: a side of 2000 m leaves -930 to 930 on both axes.
    const float half = layout_.terrain.size * 0.5f - kEdgeClearance;
    if (std::abs(p.x) > half || std::abs(p.y) > half) return false;
    for (const CountryLocation& location : layout_.locations) {
      if (glm::distance(p, location.centre) < kLocationClearance) return false;
      if (glm::distance(p, location.yard_centre) < kLocationClearance * 0.55f) return false;
    }
    const float needed = layout_.terrain.road_flat_half_width + road_gap;
    // The search limit is a metre above the threshold because the comparison is strict; a result
    // capped at the threshold itself would never pass.
    return roads_.OffsetWithin(p, needed + 1.0f) > needed;
  }

 private:
  const CountryLayout& layout_;
  const RoadNetwork& roads_;
};

void PlaceFields(const CountryLayout& layout, const RoadNetwork& roads, const Placer& placer, Random& rng,
                 SceneryPlan& plan) {
  const float half = layout.terrain.size * 0.5f;
  const SceneryPlan::Crop crops[] = {SceneryPlan::Crop::Wheat, SceneryPlan::Crop::Ploughed, SceneryPlan::Crop::Green,
                                     SceneryPlan::Crop::Hay};
  // Forty tries for each wanted field bound the loop, so a crowded country ends with fewer fields
  // instead of hanging.
  for (int attempt = 0; attempt < layout.scenery.fields * 40 && static_cast<int>(plan.fields.size()) < layout.scenery.fields;
       ++attempt) {
    const glm::vec2 centre{rng.Range(-half, half), rng.Range(-half, half)};
    if (!placer.Clear(centre, 20.0f)) continue;
    // Fields line up with the road they lie beside, as farms do.
    const float heading = DirectionHeading(roads.Nearest(centre).direction);
    // These are half extents despite the name: fields come out 56 to 130 m long and 44 to 96 m
    // wide.
    const glm::vec2 size{rng.Range(28.0f, 65.0f), rng.Range(22.0f, 48.0f)};
    const glm::vec2 along = HeadingDirection(heading);
    const glm::vec2 across{along.y, -along.x};
    bool fits = true;
    // Tests a five by five grid reaching the edges and corners: a half length of 40 m is tried at
    // -40, -20, 0, 20 and 40.
    for (int i = -2; i <= 2 && fits; ++i) {
      for (int j = -2; j <= 2 && fits; ++j) {
        const glm::vec2 p = centre + along * (size.x * 0.5f * static_cast<float>(i)) + across * (size.y * 0.5f * static_cast<float>(j));
        fits = placer.Clear(p, 3.0f);
      }
    }
    for (const SceneryPlan::Field& other : plan.fields) {
      // Compares the circles around both rectangles, which holds at whatever angle they lie. Two
      // fields of half size 28 by 22 need about 77 m between centres: 35.6 twice, plus 6.
      if (glm::distance(centre, other.centre) < glm::length(size) + glm::length(other.half) + 6.0f) fits = false;
    }
    if (!fits) continue;
    const SceneryPlan::Crop crop = crops[rng.Range(0, 4)];
    plan.fields.push_back({centre, size, heading, along, crop, rng.Value() < layout.scenery.fenced_share});
  }
}

void PlaceTrees(const CountryLayout& layout, const RoadNetwork& roads, const Placer& placer, Random& rng,
                SceneryPlan& plan) {
  const float half = layout.terrain.size * 0.5f;
  std::vector<glm::vec2> woods;
  for (int attempt = 0; attempt < 400 && static_cast<int>(woods.size()) < kWoods; ++attempt) {
    const glm::vec2 centre{rng.Range(-half, half), rng.Range(-half, half)};
    // Only the centre is tested here; each tree is tested again where it lands, so a wood may
    // overlap a road or field and simply have a hole there.
    if (placer.Clear(centre, 30.0f) && plan.FieldAt(centre) == nullptr) woods.push_back(centre);
  }
  const int wanted = layout.scenery.trees;
  for (int attempt = 0; attempt < wanted * 20 && static_cast<int>(plan.trees.size()) < wanted; ++attempt) {
    glm::vec2 p;
    SceneryPlan::TreeKind kind = SceneryPlan::TreeKind::Broadleaf;
    if (!woods.empty() && rng.Value() < 0.7f) {
      const glm::vec2 wood = woods[static_cast<std::size_t>(rng.Range(0, static_cast<int>(woods.size())))];
      const float angle = rng.Range(0.0f, 6.2831853f);
      // The square root spreads trees evenly over the disc; a plain radius would crowd them at the
      // middle. A draw of 0.25 gives 27.5 m, so a quarter of the trees fall within half the
      // radius, which is a quarter of the area.
      const float radius = 55.0f * std::sqrt(rng.Value());
      p = wood + radius * glm::vec2(std::cos(angle), std::sin(angle));
      // Decided by the wood's centre, not the tree's, so a wood is all of one kind.
      kind = wood.x + wood.y > 0.0f ? SceneryPlan::TreeKind::Pine : SceneryPlan::TreeKind::Broadleaf;
    } else if (!roads.Lines().empty()) {
      // Single trees along the roads give the eye a sense of speed.
      const int line = rng.Range(0, static_cast<int>(roads.Lines().size()));
      const RoadPoint at = roads.At(line, rng.Range(0.0f, roads.Lines()[static_cast<std::size_t>(line)].Length()));
      const glm::vec2 right{at.direction.y, -at.direction.x};
      p = at.position + right * (rng.Value() < 0.5f ? -1.0f : 1.0f) * rng.Range(15.0f, 24.0f);
    }
    // A refused spot still uses up an attempt, so the tree count can end below the wanted one.
    if (!placer.Clear(p, 3.0f) || plan.FieldAt(p) != nullptr) continue;
    plan.trees.push_back({p, rng.Range(0.8f, 1.35f), kind});
  }
}

// Gives each location up to one barn, one house and one silo, in that order, on a 52 m ring around
// its centre, in the widest gaps between roads, yard and bays. Fields and trees are not checked
// because their own tests keep them kLocationClearance from the centre.
void PlaceBuildings(const CountryLayout& layout, const RoadNetwork& roads, SceneryPlan& plan) {
  const SceneryPlan::BuildingKind kinds[] = {SceneryPlan::BuildingKind::Barn, SceneryPlan::BuildingKind::House,
                                             SceneryPlan::BuildingKind::Silo};
  for (const CountryLocation& location : layout.locations) {
    // Headings already taken near the centre: the yard, the bays and every road leaving it.
    std::vector<float> taken{location.yard_heading, location.bays_heading};
    for (const RoadLine& line : roads.Lines()) {
      if (line.spur || line.points.size() < 12) continue;
      // The direction is taken ten points along, so it shows where the road heads and not a kink
      // at its very start. The length check above keeps these indices in range.
      if (line.from == location.name) taken.push_back(DirectionHeading(line.points[10] - line.points[0]));
      if (line.to == location.name) {
        const std::size_t n = line.points.size();
        taken.push_back(DirectionHeading(line.points[n - 11] - line.points[n - 1]));
      }
    }
    std::vector<std::pair<float, float>> choices;  // clearance, heading
    for (int step = 0; step < 24; ++step) {
      const float heading = static_cast<float>(step) * 15.0f;
      float clearance = 180.0f;
      for (float other : taken) clearance = std::min(clearance, AngleBetween(heading, other));
      choices.emplace_back(clearance, heading);
    }
    std::sort(choices.begin(), choices.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<float> used;
    std::size_t next_kind = 0;
    for (const auto& [clearance, heading] : choices) {
      // The choices run from clearest to tightest, so the first one under 25 degrees ends the
      // search.
      if (next_kind == 3 || clearance < 25.0f) break;
      bool apart = true;
      // Headings are multiples of 15, so the smallest gap that passes is 45 degrees, about 40 m
      // between buildings on the ring.
      for (float u : used) apart = apart && AngleBetween(u, heading) >= 40.0f;
      if (!apart) continue;
      const glm::vec2 position = location.centre + HeadingDirection(heading) * 52.0f;
      // A spot refused for a road uses up neither its heading nor the building kind, which goes to
      // the next choice.
      if (roads.OffsetWithin(position, 15.0f) < 15.0f) continue;
      used.push_back(heading);
      // Turned to face the centre. The sum is not wrapped, so it can exceed 360: 345 is stored as
      // 525.
      plan.buildings.push_back({location.name, position, heading + 180.0f, kinds[next_kind++]});
    }
  }
}

// Whether a hedge may stand at `p`: in the country, clear of the locations, the fields and the
// spots on the roads, and no nearer any road than its offset (less a little on the inside of a
// bend), which keeps it off the road it follows and cuts it where another road comes by.
class HedgeGround {
 public:
  HedgeGround(const CountryLayout& layout, const RoadNetwork& roads, const SceneryPlan& plan)
      : layout_(layout), roads_(roads), plan_(plan), nearest_(layout.terrain.road_flat_half_width + kHedgeNearest) {
    for (const auto* spots : {&layout.fuel_stations, &layout.mud_patches, &layout.water_crossings}) {
      // Each spot becomes a circle: one 30 m long keeps hedges 35 m from its position.
      for (const RoadSpot& spot : *spots) spots_.emplace_back(roads.AtSpot(spot).position, spot.length * 0.5f + kSpotClearance);
    }
  }

  bool Free(glm::vec2 p) const {
    const float half = layout_.terrain.size * 0.5f - kEdgeClearance;
    if (std::abs(p.x) > half || std::abs(p.y) > half) return false;
    for (const CountryLocation& location : layout_.locations) {
      if (glm::distance(p, location.centre) < kLocationClearance) return false;
      if (glm::distance(p, location.yard_centre) < kLocationClearance * 0.55f) return false;
      if (glm::distance(p, location.bays_centre) < kLocationClearance * 0.55f) return false;
    }
    for (const auto& [centre, radius] : spots_) {
      if (glm::distance(p, centre) < radius) return false;
    }
    if (plan_.FieldAt(p) != nullptr) return false;
    // The limit equals the threshold here, so a result capped at it must count as free, hence the
    // inclusive test.
    return roads_.OffsetWithin(p, nearest_) >= nearest_;
  }

 private:
  const CountryLayout& layout_;
  const RoadNetwork& roads_;
  const SceneryPlan& plan_;
  float nearest_;
  std::vector<std::pair<glm::vec2, float>> spots_;
};

// Runs of hedge along both sides of every road between locations, with gaps between them. A
// seed of their own keeps the rest of the country as it was without them.
void PlaceHedges(const CountryLayout& layout, const RoadNetwork& roads, SceneryPlan& plan) {
  if (layout.scenery.hedge_share <= 0.0f) return;
  // Widened before multiplying so the product is formed in 64 bits.
  Random rng(static_cast<std::uint64_t>(layout.scenery.seed) * 2654435761u + 0x4ed9e5u);
  // Refers to the plan being filled; it reads only the fields, so adding hedges meanwhile does not
  // affect it.
  const HedgeGround ground(layout, roads, plan);
  const float offset = SceneryPlan::HedgeOffset(layout);
  const auto beside = [&](int line, float distance, float side) {
    const RoadPoint at = roads.At(line, distance);
    return at.position + glm::vec2(at.direction.y, -at.direction.x) * (side * offset);
  };
  for (int line = 0; line < static_cast<int>(roads.Lines().size()); ++line) {
    const RoadLine& road = roads.Lines()[static_cast<std::size_t>(line)];
    if (road.spur) continue;
    const float length = road.Length();
    for (float side : {-1.0f, 1.0f}) {
      // Each side starts at its own distance, so the runs do not mirror each other across the
      // road.
      float d = rng.Range(0.0f, 40.0f);
      while (d < length) {
        const float run = rng.Range(40.0f, 140.0f);
        // Decides for the whole run; a run left out still takes up its length, so a lower share
        // gives longer gaps.
        if (rng.Value() < layout.scenery.hedge_share) {
          // A remainder of a metre or less is dropped: a 41 m run gives four pieces, a 45 m run
          // four and one of 5 m.
          for (float s = d; s + 1.0f < std::min(d + run, length); s += kHedgePiece) {
            const float e = std::min({s + kHedgePiece, d + run, length});
            const glm::vec2 a = beside(line, s, side);
            // The next piece starts from this same point, so neighbours meet without a gap on
            // bends.
            const glm::vec2 b = beside(line, e, side);
            bool free = true;
            // One blocked point out of five drops the whole piece, which opens the hedge at
            // junctions and fields.
            for (int k = 0; k <= 4 && free; ++k) free = ground.Free(glm::mix(a, b, static_cast<float>(k) / 4.0f));
            if (free) plan.hedges.push_back({a, b});
          }
        }
        d += run + rng.Range(15.0f, 60.0f);
      }
    }
  }
}

}  // namespace

// Grows with the flat strip just as the limit in HedgeGround does, so a wider strip moves both
// together.
float SceneryPlan::HedgeOffset(const CountryLayout& layout) {
  return layout.terrain.road_flat_half_width + kHedgeBeyondFlat;
}

SceneryPlan SceneryPlan::Make(const CountryLayout& layout, const RoadNetwork& roads) {
  SceneryPlan plan;
  Random rng(layout.scenery.seed);
  const Placer placer(layout, roads);
  PlaceFields(layout, roads, placer, rng, plan);
  PlaceTrees(layout, roads, placer, rng, plan);
  PlaceBuildings(layout, roads, plan);
  PlaceHedges(layout, roads, plan);
  return plan;
}

// Relies on the axis being of unit length, or the results would not be metres. With axis (0, 1), a
// point offset by (3, 5) from the centre gives (5, 3).
glm::vec2 SceneryPlan::InField(const Field& field, glm::vec2 point) {
  const glm::vec2 across{field.axis.y, -field.axis.x};
  const glm::vec2 d = point - field.centre;
  return {glm::dot(d, field.axis), glm::dot(d, across)};
}

bool SceneryPlan::Covers(const Field& field, glm::vec2 point) {
  // A cheap circle test first: most points lie far from most fields.
  const glm::vec2 d = point - field.centre;
  // Squared lengths avoid a root: half sizes of 40 and 30 reject whatever is over 2500, or 50 m,
  // away. The corners lie on that circle, so no covered point is lost.
  if (glm::dot(d, d) > glm::dot(field.half, field.half)) return false;
  const glm::vec2 local = InField(field, point);
  return std::abs(local.x) <= field.half.x && std::abs(local.y) <= field.half.y;
}

// The pointer refers into `fields`, so it lasts only until that vector changes or the plan goes
// away.
const SceneryPlan::Field* SceneryPlan::FieldAt(glm::vec2 point) const {
  for (const Field& field : fields) {
    if (Covers(field, point)) return &field;
  }
  return nullptr;
}

}  // namespace fm
