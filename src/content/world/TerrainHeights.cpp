/*
 * Gives the ground a height at any (x, z) point by mixing noise hills with the heights that roads
 * and pads ask for, then samples the result into a square grid. The constructor's order matters:
 * location heights come first because road profiles are pinned to them, and the fuel station pads
 * come last because they read the finished profiles. For a point, At takes a blended target and a
 * weight from Shape and moves the hills towards that target. TerrainHeights keeps references to
 * the layout and the roads, so both must outlive it, while TerrainGrid needs its TerrainHeights
 * only during construction.
 */
#include "content/world/TerrainHeights.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kLocationPadRadius = 38.0f;
constexpr float kYardPadRadius = 30.0f;
constexpr float kFuelPadRadius = 13.0f;
constexpr float kWaterDipDepth = 0.45f;
constexpr float kEdgeRimWidth = 130.0f;
constexpr float kEdgeRimHeight = 22.0f;

// Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products give
// the same bits everywhere.
std::uint32_t Hash(int x, int z, std::uint32_t seed) {
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                    static_cast<std::uint32_t>(z) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

/// -1..1 at each lattice point.
float Lattice(int x, int z, std::uint32_t seed) {
  // 24 bits fit a float exactly: 0 maps to -1 and 0xFFFFFF to about 1.
  return static_cast<float>(Hash(x, z, seed) & 0xFFFFFFu) / static_cast<float>(0x7FFFFF) - 1.0f;
}

// The slope and curvature of this curve are zero at t = 0 and t = 1, so neighbouring noise cells
// join without a crease. Fade(0.5) is 0.5.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

/// Smooth value noise, -1..1, one lattice cell per unit.
float Noise(glm::vec2 p, std::uint32_t seed) {
  // Floor, not a plain cast, keeps cells even across zero: -0.3 lies in cell -1 at fraction 0.7,
  // where a cast would give cell 0.
  const float fx = std::floor(p.x);
  const float fz = std::floor(p.y);
  const int x = static_cast<int>(fx);
  const int z = static_cast<int>(fz);
  const float tx = Fade(p.x - fx);
  const float tz = Fade(p.y - fz);
  const float a = glm::mix(Lattice(x, z, seed), Lattice(x + 1, z, seed), tx);
  const float b = glm::mix(Lattice(x, z + 1, seed), Lattice(x + 1, z + 1, seed), tx);
  return glm::mix(a, b, tz);
}

/// 1 inside `core`, easing to 0 over `blend` beyond it.
float Falloff(float distance, float core, float blend) {
  if (distance <= core) return 1.0f;
  // With core 38 and blend 10, a distance of 43 gives t = 0.5 and a result of 0.5; from 48
  // outwards the result is 0.
  const float t = std::min(1.0f, (distance - core) / blend);
  return 1.0f - t * t * (3.0f - 2.0f * t);
}

// The fourth power lets the closest influence dominate an average: weights 1 and 0.5 become 1 and
// 0.0625.
float Sharpened(float weight) {
  const float w2 = weight * weight;
  return w2 * w2;
}

}  // namespace

TerrainHeights::TerrainHeights(const CountryLayout& layout, const RoadNetwork& roads) : layout_(layout), roads_(roads) {
  for (const CountryLocation& location : layout.locations) {
    // The location and its yard share one height, so their two pads are level with each other.
    const float height = Hills(location.centre);
    location_heights_.push_back(height);
    pads_.push_back({location.centre, kLocationPadRadius, height});
    pads_.push_back({location.yard_centre, kYardPadRadius, height});
  }
  for (const RoadSpot& water : layout.water_crossings) {
    const int line = roads.FindLine(water.road);
    // Water on an unknown road is skipped. The dip reaches 5 beyond each end of the water, so a
    // length of 10 gives a half length of 10.
    if (line >= 0) dips_.push_back({line, water.distance, water.length * 0.5f + 5.0f, kWaterDipDepth});
  }
  BuildProfiles();
  for (const RoadSpot& station : layout.fuel_stations) {
    const RoadPoint at = roads.AtSpot(station);
    // RoadHeight returns 0 for a line without a profile, so this must follow BuildProfiles. It
    // includes any dip, which keeps the pad level with the road at the station.
    if (at.line >= 0) pads_.push_back({at.position, kFuelPadRadius, RoadHeight(at.line, station.distance)});
  }
}

// Matching by name as well as by address lets a copy of a location find its stored height. Where
// names repeat, the first entry wins. A location outside the layout gets the bare hill height.
float TerrainHeights::LocationHeight(const CountryLocation& location) const {
  for (std::size_t i = 0; i < layout_.locations.size(); ++i) {
    if (&layout_.locations[i] == &location || layout_.locations[i].name == location.name) return location_heights_[i];
  }
  return Hills(location.centre);
}

float TerrainHeights::Hills(glm::vec2 point) const {
  const TerrainSettings& t = layout_.terrain;
  // The weights 0.7 and 0.3 add up to 1, so the broad hills stay within about the amplitude. The
  // offset and the separate seeds keep the layers from lining up.
  const float broad = Noise(point / t.hill_wavelength, t.seed) * 0.7f +
                      Noise(point / (t.hill_wavelength * 0.45f) + glm::vec2(17.3f, -4.1f), t.seed + 1u) * 0.3f;
  const float detail = Noise(point / t.detail_wavelength, t.seed + 2u);
  // A rim of higher ground closes the country in.
  const float half = t.size * 0.5f;
  // Distance to the nearest side of the square, negative outside it. The rim is 0 at 130 or more
  // from the side, 11 at 65 and 22 at the side; the clamp to zero below holds it at 22 further
  // out.
  const float to_edge = half - std::max(std::abs(point.x), std::abs(point.y));
  const float rim = kEdgeRimHeight * (1.0f - Falloff(kEdgeRimWidth - std::max(0.0f, to_edge), 0.0f, kEdgeRimWidth));
  return t.hill_amplitude * broad + t.detail_amplitude * detail + rim;
}

// Adds exactly one profile per road line, in the order of Lines(), because RoadHeight uses the
// same index for both.
void TerrainHeights::BuildProfiles() {
  const TerrainSettings& t = layout_.terrain;
  for (const RoadLine& line : roads_.Lines()) {
    const std::size_t count = line.points.size();
    const CountryLocation* from = layout_.FindLocation(line.from);
    const CountryLocation* to = layout_.FindLocation(line.to);
    const float from_height = from ? LocationHeight(*from) : 0.0f;
    const float to_height = to ? LocationHeight(*to) : from_height;
    if (line.spur || from == nullptr || to == nullptr) {
      // A spur, or a line with an unknown end, stays level at its start's height, or at 0 when the
      // start is unknown.
      profiles_.emplace_back(count, from_height);
      continue;
    }
    std::vector<float> raw(count);
    for (std::size_t i = 0; i < count; ++i) raw[i] = Hills(line.points[i]);
    // Two passes of a +-40 m running mean: the road rides the big hills and ignores the bumps.
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<float> smooth(count);
      for (std::size_t i = 0; i < count; ++i) {
        // The window shrinks near the ends and the sum is divided by the points really used: on a
        // long line, point 5 averages points 0 to 25, which is 26 values.
        const std::size_t lo = i >= 20 ? i - 20 : 0;
        const std::size_t hi = std::min(count - 1, i + 20);
        float sum = 0.0f;
        for (std::size_t j = lo; j <= hi; ++j) sum += raw[j];
        smooth[i] = sum / static_cast<float>(hi - lo + 1);
      }
      raw = std::move(smooth);
    }
    std::vector<bool> pinned(count, false);
    for (std::size_t i = 0; i < count; ++i) {
      const float d_from = glm::distance(line.points[i], from->centre);
      const float d_to = glm::distance(line.points[i], to->centre);
      // Points on a location's pad take its height, and the pin stops the grade passes from moving
      // them. Where both pads cover a point, the start wins.
      if (d_from <= kLocationPadRadius) {
        raw[i] = from_height;
        pinned[i] = true;
      } else if (d_to <= kLocationPadRadius) {
        raw[i] = to_height;
        pinned[i] = true;
      }
    }
    // Forward then backward: afterwards no step between neighbours is steeper than the grade.
    for (std::size_t i = 1; i < count; ++i) {
      if (pinned[i]) continue;
      // With a grade of 0.1 and points 2 apart, a point may differ from the one before by at most
      // 0.2.
      const float step = t.max_road_grade * (line.distances[i] - line.distances[i - 1]);
      raw[i] = std::clamp(raw[i], raw[i - 1] - step, raw[i - 1] + step);
    }
    // The test also decrements, so the body starts at count - 2 and i + 1 exists; for five points
    // it sees 3, 2, 1, 0.
    for (std::size_t i = count - 1; i-- > 0;) {
      if (pinned[i]) continue;
      const float step = t.max_road_grade * (line.distances[i + 1] - line.distances[i]);
      raw[i] = std::clamp(raw[i], raw[i + 1] - step, raw[i + 1] + step);
    }
    profiles_.push_back(std::move(raw));
  }
}

// The dip is a cosine bowl, deepest at its centre and level at its rim: depth 0.45 and half length
// 10 give 0.225 at 5 from the centre. Overlapping dips take the deeper value, not the sum.
float TerrainHeights::DipAt(int line, float distance) const {
  float dip = 0.0f;
  for (const Dip& d : dips_) {
    if (d.line != line) continue;
    const float x = std::abs(distance - d.distance);
    if (x < d.half_length) dip = std::max(dip, d.depth * 0.5f * (1.0f + std::cos(kPi * x / d.half_length)));
  }
  return dip;
}

float TerrainHeights::RoadHeight(int line, float distance) const {
  if (line < 0 || line >= static_cast<int>(profiles_.size())) return 0.0f;
  const RoadLine& road = roads_.Lines()[static_cast<std::size_t>(line)];
  const std::vector<float>& profile = profiles_[static_cast<std::size_t>(line)];
  if (profile.empty()) return 0.0f;
  distance = std::clamp(distance, 0.0f, road.Length());
  const auto upper = std::upper_bound(road.distances.begin(), road.distances.end(), distance);
  // Index of the point that ends the segment. For distances 0, 2, 4, a distance of 3 gives index 2
  // and t = 0.5. The lower limit keeps i - 1 valid, and the upper one brings the road's very end
  // back to the last point.
  std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, upper - road.distances.begin()));
  i = std::min(i, profile.size() - 1);
  // Reached only when the profile has a single point, which leaves no segment to interpolate.
  if (i == 0) return profile.front() - DipAt(line, distance);
  const float span = road.distances[i] - road.distances[i - 1];
  const float t = span > 0.0f ? (distance - road.distances[i - 1]) / span : 0.0f;
  return glm::mix(profile[i - 1], profile[i], t) - DipAt(line, distance);
}

// The target is an average over sharpened weights, but the returned strength is the largest plain
// weight, so overlapping influences never push it above 1.
float TerrainHeights::Shape(glm::vec2 point, float& target) const {
  const TerrainSettings& t = layout_.terrain;
  const float reach = t.road_flat_half_width + t.road_blend;
  float weight_sum = 0.0f;
  float target_sum = 0.0f;
  float strongest = 0.0f;
  roads_.ForEachSegmentNear(point, reach, [&](int l, int s) {
    const RoadLine& line = roads_.Lines()[static_cast<std::size_t>(l)];
    const glm::vec2 a = line.points[static_cast<std::size_t>(s)];
    const glm::vec2 b = line.points[static_cast<std::size_t>(s) + 1];
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Position of the closest point on the segment, 0 at a and 1 at b. A segment of zero length
    // counts as its point a.
    const float u = length2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const float distance = glm::distance(point, a + ab * u);
    if (distance >= reach) return;
    const float weight = Falloff(distance, t.road_flat_half_width, t.road_blend);
    const float along = line.distances[static_cast<std::size_t>(s)] + u * std::sqrt(length2);
    const float w = Sharpened(weight);
    weight_sum += w;
    target_sum += w * RoadHeight(l, along);
    strongest = std::max(strongest, weight);
  });
  for (const Pad& pad : pads_) {
    const float distance = glm::distance(point, pad.centre);
    if (distance >= pad.radius + t.road_blend) continue;
    const float weight = Falloff(distance, pad.radius, t.road_blend);
    // A pad outweighs the roads that run into it.
    const float w = Sharpened(weight) * 4.0f;
    weight_sum += w;
    target_sum += w * pad.height;
    strongest = std::max(strongest, weight);
  }
  target = weight_sum > 0.0f ? target_sum / weight_sum : 0.0f;
  return strongest;
}

float TerrainHeights::Shaping(glm::vec2 point) const {
  float target = 0.0f;
  return Shape(point, target);
}

float TerrainHeights::At(glm::vec2 point) const {
  float target = 0.0f;
  const float weight = Shape(point, target);
  const float hills = Hills(point);
  // With zero weight the target is only a placeholder 0, so the hills are returned untouched.
  return weight > 0.0f ? glm::mix(hills, target, weight) : hills;
}

// A size of 1000 with cells of 4 gives 251 samples a side, starting at -500. The cell count is
// rounded, so the grid may span slightly more or less than the size. rows_ and origin_ read
// columns_, which must stay declared before them.
TerrainGrid::TerrainGrid(const TerrainSettings& settings, const TerrainHeights& heights)
    : columns_(std::max(2, static_cast<int>(std::lround(settings.size / settings.cell_size)) + 1)),
      rows_(columns_),
      cell_size_(settings.cell_size),
      origin_(glm::vec2(-0.5f * static_cast<float>(columns_ - 1) * settings.cell_size)) {
  samples_.resize(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_));
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < columns_; ++c) {
      const glm::vec2 p = origin_ + glm::vec2(static_cast<float>(c), static_cast<float>(r)) * cell_size_;
      samples_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)] =
          heights.At(p);
    }
  }
}

float TerrainGrid::Sample(int column, int row) const {
  column = std::clamp(column, 0, columns_ - 1);
  row = std::clamp(row, 0, rows_ - 1);
  return samples_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column)];
}

float TerrainGrid::HeightAt(glm::vec2 point) const {
  const glm::vec2 local = (point - origin_) / cell_size_;
  // Stopping at the second to last column and row guarantees a far corner to read. With the
  // fractions clamped too, a point outside takes the height of the nearest edge.
  const int c = std::clamp(static_cast<int>(std::floor(local.x)), 0, columns_ - 2);
  const int r = std::clamp(static_cast<int>(std::floor(local.y)), 0, rows_ - 2);
  const float fx = std::clamp(local.x - static_cast<float>(c), 0.0f, 1.0f);
  const float fz = std::clamp(local.y - static_cast<float>(r), 0.0f, 1.0f);
  // c and r are already in range: read the four corners straight from the rows.
  const float* row = &samples_[static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c)];
  const float h00 = row[0];
  const float h10 = row[1];
  const float h01 = row[columns_];
  const float h11 = row[columns_ + 1];
  // Each cell is cut along its (c + 1, r)-(c, r + 1) diagonal, as the physics heightfield cuts it.
  if (fx + fz <= 1.0f) return h00 + fx * (h10 - h00) + fz * (h01 - h00);
  return h11 + (1.0f - fx) * (h01 - h11) + (1.0f - fz) * (h10 - h11);
}

// Takes the height change across one full cell width, half a cell to each side. The vector is the
// usual (-slope, 1, -slope) scaled by 2e, which saves a division before normalising.
glm::vec3 TerrainGrid::NormalAt(glm::vec2 point) const {
  const float e = cell_size_ * 0.5f;
  const float dx = HeightAt(point + glm::vec2(e, 0.0f)) - HeightAt(point - glm::vec2(e, 0.0f));
  const float dz = HeightAt(point + glm::vec2(0.0f, e)) - HeightAt(point - glm::vec2(0.0f, e));
  return glm::normalize(glm::vec3(-dx, 2.0f * e, -dz));
}

}  // namespace fm
