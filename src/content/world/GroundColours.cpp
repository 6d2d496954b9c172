/*
 * Decides the ground's colour at a point and paints the whole terrain with it. The constructor
 * places the road spots once; Gather then collects what may touch a box, and Colour tests those
 * few things exactly, in a fixed order where the first match wins: water, road, gravel, fields,
 * then grass with rock. PaintPixels gathers once per tile, while At gathers for a single point and
 * takes the same path, so both agree on a colour. Gather may keep too much but must never drop
 * something Colour would have matched, or tile edges would show.
 */
#include "content/world/GroundColours.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/world/Country.h"
#include "platform/render/Texture.h"

namespace fm {

namespace {

const glm::vec3 kGrass{0.34f, 0.54f, 0.21f};
const glm::vec3 kDryGrass{0.50f, 0.58f, 0.27f};
const glm::vec3 kDirt{0.60f, 0.47f, 0.31f};
const glm::vec3 kGravel{0.60f, 0.55f, 0.45f};
const glm::vec3 kMud{0.28f, 0.20f, 0.12f};
const glm::vec3 kWater{0.22f, 0.42f, 0.60f};
const glm::vec3 kRock{0.47f, 0.45f, 0.40f};

constexpr float kYardPaint = 26.0f;
constexpr float kCentrePaint = 32.0f;
// Measured across the road, so a stream is painted 38 m out to either side of it.
constexpr float kStreamHalfWidth = 38.0f;
/// How far a stream's meander moves it along the road.
constexpr float kStreamMeander = 3.0f;
constexpr float kFuelPaint = 9.0f;
/// Road paint fades into the grass over this much beyond the road's edge.
constexpr float kVergeReach = 3.0f;
/// Rock shows where the ground normal's y falls below this.
constexpr float kRockBelow = 0.93f;
/// Squared gradient under which the normal's y stays above kRockBelow with room for rounding
/// (1 / sqrt(1 + 0.15) = 0.9325).
constexpr float kGentleGradient2 = 0.15f;
/// Texels per side of the tiles that share one gathering of nearby things.
constexpr int kTile = 16;
/// Gathering keeps things a little beyond their exact reach so rounding never drops one.
constexpr float kGatherSlack = 1.0f;

glm::vec3 CropColour(const SceneryPlan::Field& field, glm::vec2 point) {
  const glm::vec2 local = SceneryPlan::InField(field, point);
  // Stripes are 4 m wide in the field's own space. Rounding down keeps them even across zero: y =
  // -1 gives -1 and y = 1 gives 0, where plain truncation would give 0 for both and make one
  // stripe 8 m wide.
  const bool stripe = static_cast<int>(std::floor(local.y / 4.0f)) % 2 == 0;
  switch (field.crop) {
    case SceneryPlan::Crop::Wheat:
      return stripe ? glm::vec3(0.86f, 0.73f, 0.35f) : glm::vec3(0.80f, 0.67f, 0.30f);
    case SceneryPlan::Crop::Ploughed:
      return stripe ? glm::vec3(0.42f, 0.29f, 0.19f) : glm::vec3(0.34f, 0.23f, 0.15f);
    case SceneryPlan::Crop::Green:
      return stripe ? glm::vec3(0.30f, 0.62f, 0.24f) : glm::vec3(0.25f, 0.52f, 0.20f);
    case SceneryPlan::Crop::Hay:
      return stripe ? glm::vec3(0.76f, 0.72f, 0.42f) : glm::vec3(0.62f, 0.66f, 0.34f);
  }
  return kGrass;
}

/// Distance from `point` to the nearest point of the box from `low` to `high` (0 inside).
float BoxDistance(glm::vec2 point, glm::vec2 low, glm::vec2 high) {
  // On each axis at most one difference is positive, and inside the box neither is. For a box from
  // 0 to 10 and the point (13, 14) this leaves (3, 4), a distance of 5.
  return glm::length(glm::max(glm::vec2(0.0f), glm::max(low - point, point - high)));
}

}  // namespace

GroundColours::GroundColours(const Country& country) : country_(country) {
  const auto resolve = [&](const std::vector<RoadSpot>& spots, std::vector<Spot>& out) {
    for (const RoadSpot& spot : spots) {
      const RoadPoint at = country.Roads().AtSpot(spot);
      // A spot that has no line on the road network is left out, so nothing is painted for it.
      if (at.line >= 0) out.push_back({at.position, at.direction, spot.length});
    }
  };
  resolve(country.Layout().water_crossings, water_);
  resolve(country.Layout().mud_patches, mud_);
  resolve(country.Layout().fuel_stations, fuel_);
}

// The part of the grass pattern that depends on z alone, split off so painting works it out once
// per row instead of once per texel.
GroundColours::RowWaves GroundColours::WavesAt(float z) {
  return {std::sin(z * 0.017f) * 2.0f, 0.25f * std::sin(z * 0.047f)};
}

// Fills `nearby` with pointers into this object's spot lists and the country's own lists, so these
// must not change while it is in use.
void GroundColours::Gather(glm::vec2 low, glm::vec2 high, Nearby& nearby) const {
  const CountryLayout& layout = country_.Layout();
  const auto near = [&](glm::vec2 centre, float reach) { return BoxDistance(centre, low, high) < reach + kGatherSlack; };
  // Cleared, not replaced: painting reuses one Nearby for every tile without reallocating.
  nearby.water.clear();
  nearby.mud.clear();
  nearby.fuel.clear();
  nearby.roads.clear();
  nearby.locations.clear();
  nearby.fields.clear();
  for (const Spot& at : water_) {
    const float along = at.length * 0.5f + kStreamMeander;
    // Radius of a circle round the whole stream, including its meander: a length of 10 m gives
    // along = 5 + 3 = 8 and a reach of about 38.8 m.
    if (near(at.position, std::sqrt(along * along + kStreamHalfWidth * kStreamHalfWidth))) nearby.water.push_back(&at);
  }
  for (const Spot& at : mud_) {
    if (near(at.position, at.length * 0.5f)) nearby.mud.push_back(&at);
  }
  for (const Spot& at : fuel_) {
    if (near(at.position, kFuelPaint)) nearby.fuel.push_back(&at);
  }
  for (const CountryLocation& location : layout.locations) {
    if (near(location.centre, kCentrePaint) || near(location.yard_centre, kYardPaint)) nearby.locations.push_back(&location);
  }
  for (const SceneryPlan::Field& field : country_.Scenery().fields) {
    // Half the field's diagonal reaches its corners however the field is turned: half sizes of 30
    // and 40 give 50 m.
    if (near(field.centre, glm::length(field.half))) nearby.fields.push_back(&field);
  }
  nearby.gentle = Gentle(low, high);
  const RoadNetwork& roads = country_.Roads();
  const float reach = layout.terrain.road_width * 0.5f + kVergeReach;
  const glm::vec2 middle = (low + high) * 0.5f;
  // The circle round the tile reaches past its sides, so the box test below drops segments that
  // only come near the circle.
  roads.ForEachSegmentNear(middle, glm::length(high - middle) + reach, [&](int l, int s) {
    const RoadLine& line = roads.Lines()[static_cast<std::size_t>(l)];
    const Segment segment{line.points[static_cast<std::size_t>(s)], line.points[static_cast<std::size_t>(s) + 1]};
    const glm::vec2 segment_low = glm::min(segment.a, segment.b) - reach - kGatherSlack;
    const glm::vec2 segment_high = glm::max(segment.a, segment.b) + reach + kGatherSlack;
    if (glm::all(glm::lessThanEqual(segment_low, high)) && glm::all(glm::lessThanEqual(low, segment_high))) {
      nearby.roads.push_back(segment);
    }
  });
}

// True when no point in the box can be steep enough for rock. The steepest x and z steps may come
// from different cells, so the estimate can only be too high, which costs a normal lookup but
// never loses rock.
bool GroundColours::Gentle(glm::vec2 low, glm::vec2 high) const {
  // The normal compares heights half a cell either side of a point, so its slope is bounded by
  // the steepest triangle within that reach: one more cell each way covers it.
  const TerrainGrid& grid = country_.Grid();
  const float cell = grid.CellSize();
  // The last cell, not the last sample, since the loop also reads c + 1 and r + 1. Clamping to it
  // makes boxes at or beyond the edge use the border cells.
  const glm::ivec2 last(grid.Columns() - 2, grid.Rows() - 2);
  const glm::ivec2 from = glm::clamp(glm::ivec2(glm::floor((low - grid.Origin()) / cell)) - 1, glm::ivec2(0), last);
  const glm::ivec2 to = glm::clamp(glm::ivec2(glm::floor((high - grid.Origin()) / cell)) + 1, glm::ivec2(0), last);
  float steepest_x = 0.0f;
  float steepest_z = 0.0f;
  for (int r = from.y; r <= to.y; ++r) {
    for (int c = from.x; c <= to.x; ++c) {
      const float h00 = grid.Sample(c, r);
      const float h10 = grid.Sample(c + 1, r);
      const float h01 = grid.Sample(c, r + 1);
      const float h11 = grid.Sample(c + 1, r + 1);
      // Both triangles of the cell.
      steepest_x = std::max({steepest_x, std::abs(h10 - h00), std::abs(h11 - h01)});
      steepest_z = std::max({steepest_z, std::abs(h01 - h00), std::abs(h11 - h10)});
    }
  }
  // With 5 m cells, steps of 1.5 and 1 m give 3.25 / 25 = 0.13, which is gentle; 2 and 1 m give
  // 0.2, which is not.
  return (steepest_x * steepest_x + steepest_z * steepest_z) / (cell * cell) < kGentleGradient2;
}

glm::vec3 GroundColours::Colour(glm::vec2 point, const Nearby& nearby, RowWaves waves) const {
  for (const Spot* at : nearby.water) {
    const glm::vec2 d = point - at->position;
    // The direction turned a quarter to the right: a road along +z, (0, 1), gives (1, 0), which is
    // +x.
    const glm::vec2 right{at->direction.y, -at->direction.x};
    const float lateral = glm::dot(d, right);
    // A stream that meanders a little as it crosses.
    const float along = glm::dot(d, at->direction) + kStreamMeander * std::sin(lateral * 0.12f);
    // Where the meander term is at its full 3 m, a stream 10 m long covers -8 to 2 m along the
    // road instead of -5 to 5.
    if (std::abs(along) < at->length * 0.5f && std::abs(lateral) < kStreamHalfWidth) return kWater;
  }
  const float half_road = country_.Layout().terrain.road_width * 0.5f;
  // Starts at the verge's outer edge, which stands for no road near. Segments farther off could
  // not change the colour, so it does not matter whether Gather kept them.
  float offset = half_road + kVergeReach;
  for (const Segment& segment : nearby.roads) offset = std::min(offset, RoadNetwork::DistanceToSegment(point, segment.a, segment.b));
  // Roads are tested before gravel and fields, so they stay visible through yards and crops. Mud
  // is tested only in here, which cuts its disc off at the road's edge.
  if (offset < half_road + 0.6f) {
    for (const Spot* at : nearby.mud) {
      if (glm::distance(point, at->position) < at->length * 0.5f) return kMud;
    }
    return kDirt;
  }
  for (const CountryLocation* location : nearby.locations) {
    if (glm::distance(point, location->centre) < kCentrePaint || glm::distance(point, location->yard_centre) < kYardPaint) {
      return kGravel;
    }
  }
  for (const Spot* at : nearby.fuel) {
    if (glm::distance(point, at->position) < kFuelPaint) return kGravel;
  }
  for (const SceneryPlan::Field* field : nearby.fields) {
    // Where fields overlap, the first in the list gives the colour.
    if (SceneryPlan::Covers(*field, point)) return CropColour(*field, point);
  }
  const float ripple = 0.5f + 0.25f * std::sin(point.x * 0.031f + waves.bend) + waves.swell;
  glm::vec3 grass = glm::mix(kGrass, kDryGrass, ripple * 0.6f);
  // Continues from the dirt edge without a step: on a 6 m road, 3.6 m from the middle is all dirt,
  // 4.8 m is half and 6 m is all grass. The 2.4 is kVergeReach less 0.6, so the three must change
  // together.
  if (offset < half_road + kVergeReach) grass = glm::mix(kDirt, grass, (offset - half_road - 0.6f) / 2.4f);
  // On gentle ground the rock share below would be zero, so leaving here saves the normal lookup
  // without changing the colour.
  if (nearby.gentle) return grass;
  const glm::vec3 normal = country_.Grid().NormalAt(point);
  // A normal y of 0.88 gives 0.05 * 6 = 0.3 rock. The share stops at 0.7, so some grass shows on
  // the steepest slopes.
  return glm::mix(grass, kRock, std::clamp((kRockBelow - normal.y) * 6.0f, 0.0f, 0.7f));
}

glm::vec3 GroundColours::At(glm::vec2 point) const {
  Nearby nearby;
  Gather(point, point, nearby);
  return Colour(point, nearby, WavesAt(point.y));
}

std::shared_ptr<Texture> GroundColours::Paint(int resolution) const {
  // The same limits as in PaintPixels, so the size given to the texture matches the buffer's.
  resolution = std::clamp(resolution, 2, 4096);
  return Texture::FromPixels(resolution, resolution, PaintPixels(resolution));
}

std::vector<std::uint8_t> GroundColours::PaintPixels(int resolution) const {
  resolution = std::clamp(resolution, 2, 4096);
  const TerrainGrid& grid = country_.Grid();
  // Samples sit on cell corners, so there is one cell fewer than columns. The one extent serves
  // both axes, which relies on the terrain being square.
  const float extent = static_cast<float>(grid.Columns() - 1) * grid.CellSize();
  const float texel = extent / static_cast<float>(resolution);
  const auto centre = [&](int column, int row) {
    return grid.Origin() + (glm::vec2(static_cast<float>(column), static_cast<float>(row)) + 0.5f) * texel;
  };
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution) * 4u);
  Nearby nearby;
  for (int row0 = 0; row0 < resolution; row0 += kTile) {
    const int row1 = std::min(resolution, row0 + kTile);
    for (int column0 = 0; column0 < resolution; column0 += kTile) {
      const int column1 = std::min(resolution, column0 + kTile);
      // The box runs between the centres of the tile's outer texels, as no other points are asked
      // for. The last tile may be smaller: at a resolution of 100 it spans texels 96 to 99.
      Gather(centre(column0, row0), centre(column1 - 1, row1 - 1), nearby);
      for (int row = row0; row < row1; ++row) {
        const RowWaves waves = WavesAt(centre(0, row).y);
        for (int column = column0; column < column1; ++column) {
          // Clamped first because converting a float outside a byte's range is undefined; the
          // conversion then rounds down, so 0.5 becomes 127.
          const glm::vec3 colour = glm::clamp(Colour(centre(column, row), nearby, waves), 0.0f, 1.0f);
          std::uint8_t* p = &pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(resolution) +
                                      static_cast<std::size_t>(column)) * 4u];
          p[0] = static_cast<std::uint8_t>(colour.r * 255.0f);
          p[1] = static_cast<std::uint8_t>(colour.g * 255.0f);
          p[2] = static_cast<std::uint8_t>(colour.b * 255.0f);
          p[3] = 255;
        }
      }
    }
  }
  return pixels;
}

}  // namespace fm
