/*
 * Turns the layout's roads into sampled lines with running distances, and answers questions about
 * them: the nearest road, the offset from it, the point at a distance, and the way between two
 * locations. The constructor adds all lines first and files their segments into a grid of buckets
 * last; the buckets hold line and segment indices, so they match only while the lines stay
 * unchanged. Nearest and OffsetWithin search through the buckets, At and AtSpot use the running
 * distances, and Route treats locations as nodes and roads as edges.
 */
#include "content/world/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace fm {

namespace {

constexpr float kSampleSpacing = 2.0f;

/// Chaikin's corner cutting, keeping both ends: bends become curves a tractor can follow.
std::vector<glm::vec2> Rounded(std::vector<glm::vec2> points, int passes) {
  // A pass replaces each inner corner by two points, a quarter of the way along its adjoining
  // segments: (0,0), (8,0), (8,8) becomes (0,0), (6,0), (8,2), (8,8). Three passes take 3 points
  // to 4, 6 and then 10. A line of two points has no corner and is left alone.
  for (int pass = 0; pass < passes && points.size() > 2; ++pass) {
    std::vector<glm::vec2> next{points.front()};
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      const glm::vec2 a = points[i];
      const glm::vec2 b = points[i + 1];
      if (i > 0) next.push_back(glm::mix(a, b, 0.25f));
      if (i + 2 < points.size()) next.push_back(glm::mix(a, b, 0.75f));
    }
    next.push_back(points.back());
    points = std::move(next);
  }
  return points;
}

// Walks the line and drops a point every 2 units of path, carrying the unused remainder over
// corners. For a straight line with points at 0, 3 and 7, the first segment gives 2 and carries 1,
// the second gives 4 and 6, and the end is added at 7.
std::vector<glm::vec2> Resampled(const std::vector<glm::vec2>& points) {
  std::vector<glm::vec2> out;
  if (points.empty()) return out;
  out.push_back(points.front());
  float carried = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec2 a = points[i - 1];
    const glm::vec2 b = points[i];
    const float length = glm::distance(a, b);
    float at = kSampleSpacing - carried;
    while (at < length) {
      out.push_back(glm::mix(a, b, at / length));
      at += kSampleSpacing;
    }
    carried = length - (at - kSampleSpacing);
  }
  // The line must finish exactly on its last point. A leftover of 0.25 or less moves the last
  // sample there instead of adding a tiny segment, so a segment can be up to 2.25 long, and a line
  // shorter than that leftover shrinks to a single point.
  if (glm::distance(out.back(), points.back()) > 0.25f) {
    out.push_back(points.back());
  } else {
    out.back() = points.back();
  }
  return out;
}

glm::vec2 ClosestOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float& t) {
  const glm::vec2 ab = b - a;
  const float length2 = glm::dot(ab, ab);
  // A segment of zero length would divide by zero; its start is taken as the closest point
  // instead.
  t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

}  // namespace

RoadNetwork::RoadNetwork(const CountryLayout& layout) : layout_(layout) {
  for (const CountryRoad& road : layout.roads) {
    AddLine({road.id, road.from, road.to, false, Rounded(road.points, 3), {}});
  }
  for (const CountryLocation& location : layout.locations) {
    // Spurs are straight lines from the centre that name the same location at both ends, so they
    // lead nowhere new and Route skips them.
    AddLine({location.name + "/Yard", location.name, location.name, true, {location.centre, location.yard_centre}, {}});
    AddLine({location.name + "/Bays", location.name, location.name, true, {location.centre, location.bays_centre}, {}});
  }
  BuildBuckets();
}

void RoadNetwork::AddLine(RoadLine line) {
  line.points = Resampled(line.points);
  line.distances.assign(line.points.size(), 0.0f);
  // Distances are measured between the resampled points, not along the original curve, so Nearest
  // and At agree on what a distance along the line means.
  for (std::size_t i = 1; i < line.points.size(); ++i) {
    line.distances[i] = line.distances[i - 1] + glm::distance(line.points[i - 1], line.points[i]);
  }
  lines_.push_back(std::move(line));
}

void RoadNetwork::BuildBuckets() {
  const float half = layout_.terrain.size * 0.5f;
  bucket_origin_ = glm::vec2(-half);
  bucket_columns_ = bucket_rows_ = std::max(1, static_cast<int>(std::ceil(layout_.terrain.size / bucket_size_)));
  buckets_.assign(static_cast<std::size_t>(bucket_columns_ * bucket_rows_), {});
  for (int l = 0; l < static_cast<int>(lines_.size()); ++l) {
    const RoadLine& line = lines_[static_cast<std::size_t>(l)];
    for (int s = 0; s + 1 < static_cast<int>(line.points.size()); ++s) {
      // Each segment (at most a sample spacing long) sits in the bucket of its midpoint; queries
      // widen their radius by half a spacing to make up for it.
      const glm::vec2 middle = (line.points[static_cast<std::size_t>(s)] + line.points[static_cast<std::size_t>(s) + 1]) * 0.5f;
      // Clamping files a segment outside the terrain under the closest edge bucket, so it is not
      // lost and the index stays in range.
      const glm::ivec2 cell = glm::clamp(glm::ivec2(glm::floor((middle - bucket_origin_) / bucket_size_)), glm::ivec2(0),
                                         glm::ivec2(bucket_columns_ - 1, bucket_rows_ - 1));
      buckets_[static_cast<std::size_t>(cell.y * bucket_columns_ + cell.x)].emplace_back(l, s);
    }
  }
}

int RoadNetwork::FindLine(const std::string& id) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

RoadNetwork::BucketRange RoadNetwork::BucketsNear(glm::vec2 point, float radius) const {
  // Segments are filed by midpoint, which lies at most 1.125 from their ends; widening the search
  // by 2 covers that. A box wholly off the grid comes back with its low corner above its high
  // corner.
  const float reach = radius + kSampleSpacing;
  const glm::ivec2 low = glm::ivec2(glm::floor((point - reach - bucket_origin_) / bucket_size_));
  const glm::ivec2 high = glm::ivec2(glm::floor((point + reach - bucket_origin_) / bucket_size_));
  return {glm::max(low, glm::ivec2(0)), glm::min(high, glm::ivec2(bucket_columns_ - 1, bucket_rows_ - 1))};
}

float RoadNetwork::DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b) {
  float t = 0.0f;
  return glm::distance(point, ClosestOnSegment(point, a, b, t));
}

RoadPoint RoadNetwork::Nearest(glm::vec2 point) const {
  RoadPoint best;
  best.offset = std::numeric_limits<float>::max();
  const auto consider = [&](int l, int s) {
    const RoadLine& line = lines_[static_cast<std::size_t>(l)];
    const glm::vec2 a = line.points[static_cast<std::size_t>(s)];
    const glm::vec2 b = line.points[static_cast<std::size_t>(s) + 1];
    float t = 0.0f;
    const glm::vec2 closest = ClosestOnSegment(point, a, b, t);
    const float offset = glm::distance(point, closest);
    // Only a strictly smaller offset replaces the best, so on a tie the segment met first is kept.
    if (offset >= best.offset) return;
    best.line = l;
    best.position = closest;
    best.direction = glm::length(b - a) > 0.0f ? glm::normalize(b - a) : glm::vec2(0.0f, 1.0f);
    best.distance_along = line.distances[static_cast<std::size_t>(s)] + t * glm::distance(a, b);
    best.offset = offset;
  };
  // Near roads the buckets answer; far from every road fall back to all segments.
  ForEachSegmentNear(point, bucket_size_, consider);
  if (best.line < 0) {
    for (int l = 0; l < static_cast<int>(lines_.size()); ++l) {
      for (int s = 0; s + 1 < static_cast<int>(lines_[static_cast<std::size_t>(l)].points.size()); ++s) consider(l, s);
    }
  }
  // With no segments at all the line stays negative, so callers must check it before trusting an
  // offset of 0.
  if (best.line < 0) best.offset = 0.0f;
  return best;
}

// The answer is capped: a result equal to the radius means that no segment was found closer than
// that.
float RoadNetwork::OffsetWithin(glm::vec2 point, float radius) const {
  float best = radius;
  ForEachSegmentNear(point, radius, [&](int l, int s) {
    const RoadLine& line = lines_[static_cast<std::size_t>(l)];
    best = std::min(best, DistanceToSegment(point, line.points[static_cast<std::size_t>(s)],
                                            line.points[static_cast<std::size_t>(s) + 1]));
  });
  return best;
}

RoadPoint RoadNetwork::At(int line_index, float distance) const {
  RoadPoint at;
  if (line_index < 0 || line_index >= static_cast<int>(lines_.size())) return at;
  const RoadLine& line = lines_[static_cast<std::size_t>(line_index)];
  at.line = line_index;
  if (line.points.size() < 2) {
    if (!line.points.empty()) at.position = line.points.front();
    return at;
  }
  distance = std::clamp(distance, 0.0f, line.Length());
  // Finds the first sample beyond the distance, which ends the wanted segment. With samples at 0,
  // 2, 4 and 5, distance 3 gives index 2 and t = 0.5; distance 5 runs past the end and is pulled
  // back to index 3 with t = 1.
  const auto upper = std::upper_bound(line.distances.begin(), line.distances.end(), distance);
  std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, upper - line.distances.begin()));
  i = std::min(i, line.points.size() - 1);
  const glm::vec2 a = line.points[i - 1];
  const glm::vec2 b = line.points[i];
  const float span = line.distances[i] - line.distances[i - 1];
  const float t = span > 0.0f ? (distance - line.distances[i - 1]) / span : 0.0f;
  at.position = glm::mix(a, b, t);
  at.direction = glm::length(b - a) > 0.0f ? glm::normalize(b - a) : glm::vec2(0.0f, 1.0f);
  at.distance_along = distance;
  return at;
}

RoadPoint RoadNetwork::AtSpot(const RoadSpot& spot) const {
  // An unknown road gives index -1, which At answers with a point that has no line.
  RoadPoint at = At(FindLine(spot.road), spot.distance);
  if (at.line < 0) return at;
  const glm::vec2 right{at.direction.y, -at.direction.x};
  // A positive side is to the right when facing along the line: with direction (0, 1), a side of 3
  // adds 3 to x.
  at.position += right * spot.side;
  return at;
}

std::vector<glm::vec2> RoadNetwork::Route(const std::string& from, const std::string& to) const {
  const CountryLocation* start = layout_.FindLocation(from);
  const CountryLocation* goal = layout_.FindLocation(to);
  if (start == nullptr || goal == nullptr) return {};
  if (start == goal) return {start->centre};
  // Dijkstra over the locations, the roads as edges.
  const auto node = [&](const std::string& name) {
    for (std::size_t i = 0; i < layout_.locations.size(); ++i) {
      if (layout_.locations[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  const std::size_t count = layout_.locations.size();
  std::vector<float> cost(count, std::numeric_limits<float>::max());
  std::vector<int> via_line(count, -1);
  std::vector<int> previous(count, -1);
  using Entry = std::pair<float, int>;
  // Ordered with the cheapest entry on top. Improved costs are pushed as new entries, so outdated
  // ones remain in the queue and are skipped when they come out.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int source = node(from);
  const int target = node(to);
  cost[static_cast<std::size_t>(source)] = 0.0f;
  open.emplace(0.0f, source);
  while (!open.empty()) {
    const auto [here_cost, here] = open.top();
    open.pop();
    if (here_cost > cost[static_cast<std::size_t>(here)]) continue;
    // Road lengths are not negative, so the target's cost is final once it is taken from the
    // queue.
    if (here == target) break;
    for (std::size_t l = 0; l < lines_.size(); ++l) {
      const RoadLine& line = lines_[l];
      if (line.spur) continue;
      const int a = node(line.from);
      const int b = node(line.to);
      // Roads can be driven both ways. A road that does not touch this location, or whose other
      // end is not a known location, gives -1.
      const int other = a == here ? b : (b == here ? a : -1);
      if (other < 0) continue;
      const float next = here_cost + line.Length();
      if (next < cost[static_cast<std::size_t>(other)]) {
        cost[static_cast<std::size_t>(other)] = next;
        via_line[static_cast<std::size_t>(other)] = static_cast<int>(l);
        previous[static_cast<std::size_t>(other)] = here;
        open.emplace(next, other);
      }
    }
  }
  if (previous[static_cast<std::size_t>(target)] < 0) return {};
  std::vector<int> chain;
  // Following the predecessors yields the stops from the goal backwards, without the source, hence
  // the reversal.
  for (int at = target; at != source; at = previous[static_cast<std::size_t>(at)]) chain.push_back(at);
  std::reverse(chain.begin(), chain.end());
  std::vector<glm::vec2> route{start->centre};
  int here = source;
  for (int next : chain) {
    const RoadLine& line = lines_[static_cast<std::size_t>(via_line[static_cast<std::size_t>(next)])];
    const bool forward = node(line.from) == here;
    std::vector<glm::vec2> points = line.points;
    if (!forward) std::reverse(points.begin(), points.end());
    // The route already ends at the location this road leaves from, so the road's first point is
    // dropped to avoid a duplicate.
    route.insert(route.end(), points.begin() + 1, points.end());
    here = next;
  }
  return route;
}

}  // namespace fm
