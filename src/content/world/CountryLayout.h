#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// A place on the ground: x and z in metres, with a heading in degrees (0 looks along +z, 90 along +x).
struct GroundPose {
  glm::vec2 position{0.0f};
  float heading = 0.0f;
};

/// One named location: where its roads meet, its yard with the start candidates and the trailer,
/// its parking bays, and its point on the large map.
struct CountryLocation {
  std::string name;
  /// Where the location's roads meet.
  glm::vec2 centre{0.0f};
  /// Direction from the centre to the yard, and to the parking bays (degrees).
  float yard_heading = 180.0f;
  float bays_heading = 0.0f;
  /// Derived from the headings when loaded: the middles of the yard and of the parking bays,
  /// the start candidates, trailer point, cargo-selection gate and finish candidates.
  glm::vec2 yard_centre{0.0f};
  glm::vec2 bays_centre{0.0f};
  std::vector<GroundPose> starts;
  GroundPose trailer_point;
  /// On the spur between the yard and the centre: crossed by every job after coupling.
  GroundPose select_cargo;
  std::vector<GroundPose> finishes;
  glm::vec2 map_marker{0.0f};
};

/// A dirt road between two locations, through its waypoints (ends included).
struct CountryRoad {
  std::string id;
  std::string from;
  std::string to;
  std::vector<glm::vec2> points;
};

/// A spot on a road: `distance` metres from the road's start, `side` metres to the right of it.
struct RoadSpot {
  std::string road;
  float distance = 0.0f;
  float side = 0.0f;
  /// Along the road (mud, water) in metres.
  float length = 10.0f;
};

/// A named area that later streaming shows and hides as a whole.
struct SceneryZone {
  std::string name;
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
};

struct TerrainSettings {
  /// Edge length of the square terrain, centred on the origin.
  float size = 1500.0f;
  /// Grid spacing shared by the render meshes and the physics heightfield.
  float cell_size = 5.0f;
  /// Cells per side of one render chunk.
  int chunk_cells = 25;
  std::uint32_t seed = 20261;
  /// Amplitudes of the broad hills and the small undulation, in metres.
  float hill_amplitude = 18.0f;
  float hill_wavelength = 520.0f;
  float detail_amplitude = 2.5f;
  float detail_wavelength = 90.0f;
  /// Steepest grade a road may take (rise over run).
  float max_road_grade = 0.12f;
  /// Half-width of the flat strip under a road, and the width over which it blends into the hills.
  float road_flat_half_width = 9.0f;
  float road_blend = 22.0f;
  /// Width of the drivable road surface.
  float road_width = 6.0f;
};

struct ScenerySettings {
  std::uint32_t seed = 7;
  int fields = 36;
  int trees = 420;
  /// Share of fields fenced along their sides.
  float fenced_share = 0.35f;
  /// Share of each road side lined with hedges, in runs with gaps between.
  float hedge_share = 0.5f;
};

/// The whole country as content: terrain parameters, locations, roads, what lies along the roads
/// and the scenery zones. Values come from country.json with defaults and a log line for each bad one.
struct CountryLayout {
  TerrainSettings terrain;
  ScenerySettings scenery;
  std::vector<CountryLocation> locations;
  std::vector<CountryRoad> roads;
  std::vector<RoadSpot> fuel_stations;
  std::vector<RoadSpot> mud_patches;
  std::vector<RoadSpot> water_crossings;
  std::vector<SceneryZone> zones;

  /// Reads `path`; a missing file gives an empty country (logged).
  static CountryLayout Load(const std::filesystem::path& path);

  /// Null when no location has that name.
  const CountryLocation* FindLocation(const std::string& name) const;
  const CountryRoad* FindRoad(const std::string& id) const;
  /// The zone holding (x, z), or null outside them all.
  const SceneryZone* ZoneAt(glm::vec2 point) const;
};

/// Unit direction on the ground for a heading in degrees.
glm::vec2 HeadingDirection(float heading_degrees);
/// Heading in degrees (0..360) of a ground direction.
float DirectionHeading(glm::vec2 direction);

}  // namespace fm
