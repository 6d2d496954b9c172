#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/world/CountryLayout.h"

namespace fm {

/// A road as driven: its waypoints rounded off and resampled every couple of metres.
struct RoadLine {
  std::string id;
  std::string from;
  std::string to;
  /// A location's own short roads to its yard and its parking bays; not part of any route.
  bool spur = false;
  std::vector<glm::vec2> points;
  /// Distance from the first point to each point.
  std::vector<float> distances;

  float Length() const { return distances.empty() ? 0.0f : distances.back(); }
};

/// Where a road passes closest to a point, or a point at a distance along a road.
struct RoadPoint {
  /// Index into RoadNetwork::Lines(); -1 when there is no road.
  int line = -1;
  glm::vec2 position{0.0f};
  /// Unit direction of travel there.
  glm::vec2 direction{0.0f, 1.0f};
  /// Metres from the line's start.
  float distance_along = 0.0f;
  /// Metres from the queried point to `position` (0 for a point taken along a road).
  float offset = 0.0f;
};

/// The roads of the country as lines, with routes between locations and nearest-point queries.
class RoadNetwork {
 public:
  explicit RoadNetwork(const CountryLayout& layout);

  const std::vector<RoadLine>& Lines() const { return lines_; }
  /// Index of the line with this id (spurs are "<location>/Yard" and "<location>/Bays"), or -1.
  int FindLine(const std::string& id) const;

  /// The shortest way by road from one location's centre to another's, as one line of points;
  /// empty when either is unknown or no road joins them.
  std::vector<glm::vec2> Route(const std::string& from, const std::string& to) const;
  /// The nearest point on any road, spurs included (line -1 when there are no roads).
  RoadPoint Nearest(glm::vec2 point) const;
  /// Distance from `point` to the nearest road centreline, or `radius` when none is closer: the
  /// cheap question when only "is a road near?" matters.
  float OffsetWithin(glm::vec2 point, float radius) const;
  /// The point `distance` metres along a line, clamped to its ends.
  RoadPoint At(int line, float distance) const;
  /// A point on a road named in content, moved `spot.side` metres to the right of the road.
  RoadPoint AtSpot(const RoadSpot& spot) const;

  /// Calls `visit(line, segment)` for every segment that may pass within `radius` of `point`
  /// (a superset; the caller measures).
  template <class Visit>
  void ForEachSegmentNear(glm::vec2 point, float radius, Visit&& visit) const {
    const BucketRange range = BucketsNear(point, radius);
    for (int z = range.low.y; z <= range.high.y; ++z) {
      for (int x = range.low.x; x <= range.high.x; ++x) {
        for (const auto& [l, s] : buckets_[static_cast<std::size_t>(z * bucket_columns_ + x)]) visit(l, s);
      }
    }
  }
  /// Distance from `point` to the segment from `a` to `b`.
  static float DistanceToSegment(glm::vec2 point, glm::vec2 a, glm::vec2 b);

 private:
  /// Inclusive bucket columns (x) and rows (y); empty when low passes high.
  struct BucketRange {
    glm::ivec2 low;
    glm::ivec2 high;
  };

  void AddLine(RoadLine line);
  void BuildBuckets();
  BucketRange BucketsNear(glm::vec2 point, float radius) const;

  const CountryLayout& layout_;
  std::vector<RoadLine> lines_;
  // Segments bucketed on a coarse grid for the nearest-point queries.
  float bucket_size_ = 40.0f;
  glm::vec2 bucket_origin_{0.0f};
  int bucket_columns_ = 0;
  int bucket_rows_ = 0;
  std::vector<std::vector<std::pair<int, int>>> buckets_;
};

}  // namespace fm
