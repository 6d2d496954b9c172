/*
 * Reads the country's content file into a CountryLayout and works out the places that follow from
 * it, such as yards, start points and bays. Load runs the readers in a needed order: roads look up
 * locations and road spots look up roads, so each list must be filled before the next is read. A
 * bad number takes its default and a bad entry is logged and left out, while the rest is still
 * read. Ground points are held as (x, z) in a vec2.
 */
#include "content/world/CountryLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/ContentFile.h"
#include "platform/core/Log.h"

namespace fm {

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 57.29577951308232f;

// The fixed shape of a location around its headings, in metres.
constexpr float kYardDistance = 70.0f;
constexpr float kSelectCargoDistance = 32.0f;
constexpr float kBaysDistance = 26.0f;
// Between the middles of neighbouring bays.
constexpr float kBaySpacing = 7.0f;

// Joins the content file to the range checks, so that each message names the file and the place in
// it.
class LayoutReader {
 public:
  explicit LayoutReader(const std::filesystem::path& path) : file_(path), name_(path.filename().string()) {}

  const ContentFile& File() const { return file_; }

  // A value outside the limits is not moved to the nearer one but replaced by the fallback: with
  // limits 1 to 20 and a fallback of 5, 25 gives 5. The fallback itself is not checked.
  float Clamped(const nlohmann::json& section, const std::string& where, const std::string& key, float fallback,
                float low, float high) const {
    const float value = file_.Float(section, where, key, fallback);
    // NaN is neither below `low` nor above `high`, so only isfinite catches it.
    if (value < low || value > high || !std::isfinite(value)) {
      Log::Error("content file ", name_, ": ", where, ".", key, " = ", value, " lies outside ", low, "..", high,
                 "; using ", fallback);
      return fallback;
    }
    return value;
  }

  // The same rule for whole numbers; both limits are themselves allowed.
  int ClampedInt(const nlohmann::json& section, const std::string& where, const std::string& key, int fallback,
                 int low, int high) const {
    const int value = file_.Int(section, where, key, fallback);
    if (value < low || value > high) {
      Log::Error("content file ", name_, ": ", where, ".", key, " = ", value, " lies outside ", low, "..", high,
                 "; using ", fallback);
      return fallback;
    }
    return value;
  }

  /// An [x, z] pair; `ok` turns false (logged) when the value is there but not two numbers.
  glm::vec2 Point(const nlohmann::json& value, const std::string& where, bool& ok) const {
    if (value.is_array() && value.size() == 2 && ContentFile::IsFloat(value[0]) && ContentFile::IsFloat(value[1])) {
      return {value[0].get<float>(), value[1].get<float>()};
    }
    Log::Error("content file ", name_, ": ", where, " must be an [x, z] pair of numbers; left out");
    // Never set back to true here, so the caller must start with true and ignore the returned zero
    // point once it is false.
    ok = false;
    return glm::vec2(0.0f);
  }

  void Problem(const std::string& text) const { Log::Error("content file ", name_, ": ", text); }

 private:
  ContentFile file_;
  std::string name_;
};

// fmod keeps the sign of its first argument, so two full turns are added first. Headings from -720
// up then land in 0 to below 360: -90 becomes 630 and then 270.
GroundPose Pose(glm::vec2 position, float heading) { return {position, std::fmod(heading + 720.0f, 360.0f)}; }

// Reads the centre and both headings, which must be set before the call.
void DerivePoints(CountryLocation& location) {
  const glm::vec2 out = HeadingDirection(location.yard_heading);
  // To the right of someone facing out: heading 0 gives out (0, 1) and right (1, 0).
  const glm::vec2 right{out.y, -out.x};
  const glm::vec2 yard = location.centre + out * kYardDistance;
  location.yard_centre = yard;
  // May reach 900 with the headings allowed; Pose brings it back into one turn.
  const float towards_centre = location.yard_heading + 180.0f;
  // The trailer stands with its hitch to the exit; the tractor starts beside it, facing out too,
  // so the way to couple is a short drive forward and a reverse.
  location.trailer_point = Pose(yard + out * 4.0f, towards_centre);
  // With the centre at (0, 0) and yard heading 0, the yard's centre is (0, 70), the trailer stands
  // at (0, 74), and the starts are (12, 68), (-12, 68) and (10, 84), all with heading 180.
  location.starts = {Pose(yard + right * 12.0f - out * 2.0f, towards_centre),
                     Pose(yard - right * 12.0f - out * 2.0f, towards_centre),
                     Pose(yard + right * 10.0f + out * 14.0f, towards_centre)};
  // Between the centre and the yard and, unlike the starts, facing the yard.
  location.select_cargo = Pose(location.centre + out * kSelectCargoDistance, location.yard_heading);
  const glm::vec2 bays_out = HeadingDirection(location.bays_heading);
  const glm::vec2 bays_right{bays_out.y, -bays_out.x};
  const glm::vec2 bays = location.centre + bays_out * kBaysDistance;
  location.bays_centre = bays;
  // Emptied first because the loop appends; a second call would otherwise double the bays.
  location.finishes.clear();
  // Three bays in a row about the middle one: with the centre at (0, 0) and bays heading 0 they
  // lie at (-7, 26), (0, 26) and (7, 26).
  for (int i = -1; i <= 1; ++i) {
    location.finishes.push_back(Pose(bays + bays_right * (kBaySpacing * static_cast<float>(i)), location.bays_heading));
  }
}

// The sum of the straight pieces; fewer than two points give 0.
float PolylineLength(const std::vector<glm::vec2>& points) {
  float length = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

void ReadTerrain(const LayoutReader& in, TerrainSettings& t) {
  const nlohmann::json& s = in.File().Section("terrain");
  t.size = in.Clamped(s, "terrain", "size", t.size, 200.0f, 6000.0f);
  t.cell_size = in.Clamped(s, "terrain", "cellSize", t.cell_size, 1.0f, 20.0f);
  t.chunk_cells = in.ClampedInt(s, "terrain", "chunkCells", t.chunk_cells, 4, 128);
  // The limits keep the number from being negative and within an int, so the cast to unsigned does
  // not change it.
  t.seed = static_cast<std::uint32_t>(in.ClampedInt(s, "terrain", "seed", static_cast<int>(t.seed), 0, 1 << 30));
  t.hill_amplitude = in.Clamped(s, "terrain", "hillAmplitude", t.hill_amplitude, 0.0f, 200.0f);
  t.hill_wavelength = in.Clamped(s, "terrain", "hillWavelength", t.hill_wavelength, 50.0f, 5000.0f);
  t.detail_amplitude = in.Clamped(s, "terrain", "detailAmplitude", t.detail_amplitude, 0.0f, 50.0f);
  t.detail_wavelength = in.Clamped(s, "terrain", "detailWavelength", t.detail_wavelength, 10.0f, 1000.0f);
  t.max_road_grade = in.Clamped(s, "terrain", "maxRoadGrade", t.max_road_grade, 0.01f, 0.3f);
  t.road_flat_half_width = in.Clamped(s, "terrain", "roadFlatHalfWidth", t.road_flat_half_width, 2.0f, 40.0f);
  t.road_blend = in.Clamped(s, "terrain", "roadBlend", t.road_blend, 1.0f, 100.0f);
  t.road_width = in.Clamped(s, "terrain", "roadWidth", t.road_width, 2.0f, 20.0f);
}

void ReadScenery(const LayoutReader& in, ScenerySettings& s) {
  const nlohmann::json& j = in.File().Section("scenery");
  s.seed = static_cast<std::uint32_t>(in.ClampedInt(j, "scenery", "seed", static_cast<int>(s.seed), 0, 1 << 30));
  s.fields = in.ClampedInt(j, "scenery", "fields", s.fields, 0, 200);
  s.trees = in.ClampedInt(j, "scenery", "trees", s.trees, 0, 5000);
  s.fenced_share = in.Clamped(j, "scenery", "fencedShare", s.fenced_share, 0.0f, 1.0f);
  s.hedge_share = in.Clamped(j, "scenery", "hedgeShare", s.hedge_share, 0.0f, 1.0f);
}

void ReadLocations(const LayoutReader& in, CountryLayout& layout) {
  std::set<std::string> names;
  for (const nlohmann::json& entry : in.File().Array("locations")) {
    if (!entry.is_object()) {
      in.Problem("a locations[] entry is not an object; left out");
      continue;
    }
    CountryLocation location;
    location.name = in.File().String(entry, "locations[]", "name", "");
    if (location.name.empty()) {
      in.Problem("a location has no name; left out");
      continue;
    }
    const std::string where = "locations[" + location.name + "]";
    // `second` is false when the name was already there. The name is taken before the centre is
    // read, so it stays taken even if this entry is then left out.
    if (!names.insert(location.name).second) {
      in.Problem(where + " appears twice; the second is left out");
      continue;
    }
    bool ok = true;
    // A missing centre is passed on as a null value, so that Point logs it like any malformed one.
    location.centre = in.Point(entry.contains("centre") ? entry["centre"] : nlohmann::json(), where + ".centre", ok);
    if (!ok) continue;
    location.yard_heading = in.Clamped(entry, where, "yardHeading", location.yard_heading, -360.0f, 720.0f);
    location.bays_heading = in.Clamped(entry, where, "baysHeading", location.bays_heading, -360.0f, 720.0f);
    DerivePoints(location);
    location.map_marker = location.centre;
    if (entry.contains("mapMarker")) {
      // A flag of its own, so that a bad marker costs only the marker: the location stays and is
      // marked at its centre.
      bool marker_ok = true;
      const glm::vec2 marker = in.Point(entry["mapMarker"], where + ".mapMarker", marker_ok);
      if (marker_ok) location.map_marker = marker;
    }
    layout.locations.push_back(std::move(location));
  }
}

void ReadRoads(const LayoutReader& in, CountryLayout& layout) {
  std::set<std::string> ids;
  for (const nlohmann::json& entry : in.File().Array("roads")) {
    if (!entry.is_object()) {
      in.Problem("a roads[] entry is not an object; left out");
      continue;
    }
    CountryRoad road;
    road.from = in.File().String(entry, "roads[]", "from", "");
    road.to = in.File().String(entry, "roads[]", "to", "");
    // Without an id a road from A to B is called "A-B". A second road between the same two in the
    // same direction therefore needs its own id, or it is dropped as a repeat.
    road.id = in.File().String(entry, "roads[]", "id", road.from + "-" + road.to);
    const std::string where = "roads[" + road.id + "]";
    // These pointers stay valid through the loop body because only layout.roads grows here.
    const CountryLocation* from = layout.FindLocation(road.from);
    const CountryLocation* to = layout.FindLocation(road.to);
    // Names are unique by now, so comparing the pointers is enough to find a road that leads back
    // to its own start.
    if (from == nullptr || to == nullptr || from == to) {
      in.Problem(where + " must join two different known locations (from \"" + road.from + "\" to \"" + road.to +
                 "\"); left out");
      continue;
    }
    if (!ids.insert(road.id).second) {
      in.Problem(where + " appears twice; the second is left out");
      continue;
    }
    road.points.push_back(from->centre);
    if (entry.contains("via")) {
      if (!entry["via"].is_array()) {
        in.Problem(where + ".via is not an array; the road runs straight");
      } else {
        for (const nlohmann::json& point : entry["via"]) {
          bool ok = true;
          const glm::vec2 p = in.Point(point, where + ".via[]", ok);
          // A bad point is skipped and its neighbours are joined directly.
          if (ok) road.points.push_back(p);
        }
      }
    }
    // With both centres in, a road has at least two points even when nothing lies between them.
    road.points.push_back(to->centre);
    layout.roads.push_back(std::move(road));
  }
}

// One reader for the three kinds of spot, which differ only in their key, default length and
// target list.
void ReadSpots(const LayoutReader& in, const CountryLayout& layout, const std::string& key, float default_length,
               std::vector<RoadSpot>& spots) {
  for (const nlohmann::json& entry : in.File().Array(key)) {
    if (!entry.is_object()) {
      in.Problem("a " + key + "[] entry is not an object; left out");
      continue;
    }
    RoadSpot spot;
    spot.road = in.File().String(entry, key + "[]", "road", "");
    const CountryRoad* road = layout.FindRoad(spot.road);
    if (road == nullptr) {
      in.Problem(key + "[] names the unknown road \"" + spot.road + "\"; left out");
      continue;
    }
    const float length = PolylineLength(road->points);
    const std::string where = key + "[" + spot.road + "]";
    // The road's own length is the upper limit and its middle the default. On a 400 m road a
    // distance of 450 gives 200, not 400.
    spot.distance = in.Clamped(entry, where, "distance", length * 0.5f, 0.0f, length);
    spot.side = in.Clamped(entry, where, "side", 0.0f, -60.0f, 60.0f);
    spot.length = in.Clamped(entry, where, "length", default_length, 1.0f, 100.0f);
    spots.push_back(spot);
  }
}

void ReadZones(const LayoutReader& in, CountryLayout& layout) {
  for (const nlohmann::json& entry : in.File().Array("zones")) {
    if (!entry.is_object()) {
      in.Problem("a zones[] entry is not an object; left out");
      continue;
    }
    SceneryZone zone;
    zone.name = in.File().String(entry, "zones[]", "name", "");
    // Once `ok` is false the later steps are skipped, so an entry logs one problem at most.
    bool ok = !zone.name.empty();
    if (!ok) in.Problem("a zone has no name; left out");
    const std::string where = "zones[" + zone.name + "]";
    if (ok) zone.min = in.Point(entry.contains("min") ? entry["min"] : nlohmann::json(), where + ".min", ok);
    if (ok) zone.max = in.Point(entry.contains("max") ? entry["max"] : nlohmann::json(), where + ".max", ok);
    // Equal edges are refused too: ZoneAt leaves out the max edge, so such a zone could never hold
    // a point.
    if (ok && (zone.max.x <= zone.min.x || zone.max.y <= zone.min.y)) {
      in.Problem(where + " has max not above min; left out");
      ok = false;
    }
    if (ok) layout.zones.push_back(zone);
  }
}

}  // namespace

// Sine goes to x and cosine to z because headings count from +z towards +x; the result has length
// 1.
glm::vec2 HeadingDirection(float heading_degrees) {
  const float radians = heading_degrees / kDegrees;
  return {std::sin(radians), std::cos(radians)};
}

// The reverse of HeadingDirection, with x first in atan2 for the same reason. atan2 gives -180 to
// 180, so (-1, 0) comes out as -90 and is raised to 270. The length of the vector does not matter.
float DirectionHeading(glm::vec2 direction) {
  const float degrees = std::atan2(direction.x, direction.y) * kDegrees;
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

CountryLayout CountryLayout::Load(const std::filesystem::path& path) {
  CountryLayout layout;
  const LayoutReader in(path);
  ReadTerrain(in, layout.terrain);
  ReadScenery(in, layout.scenery);
  ReadLocations(in, layout);
  ReadRoads(in, layout);
  ReadSpots(in, layout, "fuelStations", 10.0f, layout.fuel_stations);
  ReadSpots(in, layout, "mudPatches", 12.0f, layout.mud_patches);
  ReadSpots(in, layout, "waterCrossings", 14.0f, layout.water_crossings);
  ReadZones(in, layout);
  // The terrain is taken as centred on the origin. With a size of 2000 a location is reported once
  // x or z passes 900 either way; it is only logged and stays in the layout.
  const float half = layout.terrain.size * 0.5f;
  for (const CountryLocation& location : layout.locations) {
    if (std::abs(location.centre.x) > half - 100.0f || std::abs(location.centre.y) > half - 100.0f) {
      in.Problem("location \"" + location.name + "\" lies within 100 m of the terrain's edge or beyond it");
    }
  }
  // Asked only of a file that loaded, since an empty list says nothing about the content of one
  // that did not.
  if (in.File().Loaded() && layout.locations.empty()) in.Problem("no locations; the country is empty");
  return layout;
}

// The pointer leads into `locations`, so it must not be kept while that list grows. Names are
// compared exactly, upper and lower case included.
const CountryLocation* CountryLayout::FindLocation(const std::string& name) const {
  for (const CountryLocation& location : locations) {
    if (location.name == name) return &location;
  }
  return nullptr;
}

const CountryRoad* CountryLayout::FindRoad(const std::string& id) const {
  for (const CountryRoad& road : roads) {
    if (road.id == id) return &road;
  }
  return nullptr;
}

// The min edges belong to a zone and the max edges do not, so a point on the border of two
// neighbours is in one of them only. Where zones overlap, the one listed first wins.
const SceneryZone* CountryLayout::ZoneAt(glm::vec2 point) const {
  for (const SceneryZone& zone : zones) {
    if (point.x >= zone.min.x && point.x < zone.max.x && point.y >= zone.min.y && point.y < zone.max.y) return &zone;
  }
  return nullptr;
}

}  // namespace fm
