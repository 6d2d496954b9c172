/*
 * Turns vehicles.json into tractor and trailer records, so that a bad value costs only itself and
 * not its whole entry. Load walks the two arrays and hands each object to ReadTractor or
 * ReadTrailer. Those start from a default-made record and pass the member's own value as the
 * fallback for its key. Entries are appended in file order, and the numbers in the template paths
 * follow from that order.
 */
#include "content/vehicles/VehicleFigures.h"

#include <algorithm>

#include "content/ContentFile.h"
#include "platform/core/Log.h"

namespace fm {

namespace {
// An absent key gives the fallback silently. A value of the wrong shape is logged and dropped
// whole, so [0.5, 0.2] gives the default colour and not a mix of the two.
glm::vec3 Colour(const nlohmann::json& entry, const std::string& section, const char* key, glm::vec3 fallback) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  // The array and size tests come first because || stops at the first one that is true, and
  // reading a missing element of a const json array is undefined.
  if (!it->is_array() || it->size() != 3 || !ContentFile::IsFloat((*it)[0]) || !ContentFile::IsFloat((*it)[1]) ||
      !ContentFile::IsFloat((*it)[2])) {
    Log::Warning("vehicles.json: ", section, ".", key, " is not three numbers; keeping the default");
    return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

bool Flag(const nlohmann::json& entry, const std::string& section, const char* key, bool fallback) {
  const auto it = entry.find(key);
  if (it == entry.end()) return fallback;
  if (!it->is_boolean()) {
    Log::Warning("vehicles.json: ", section, ".", key, " is not true or false; keeping the default");
    return fallback;
  }
  return it->get<bool>();
}

/// A size or mass: not above zero keeps the default.
float Positive(const ContentFile& file, const nlohmann::json& entry, const std::string& section, const char* key,
               float fallback) {
  const float value = file.Float(entry, section, key, fallback);
  // Asked as "above zero" so that NaN, for which the comparison is false, ends at the fallback
  // too.
  if (value > 0.0f) return value;
  Log::Warning("vehicles.json: ", section, ".", key, " must be above zero; keeping ", fallback);
  return fallback;
}

TractorFigures ReadTractor(const ContentFile& file, const nlohmann::json& e) {
  TractorFigures t;
  // The label for log messages; it has no index, so a warning does not tell which tractor it
  // means.
  const std::string s = "tractors[]";
  t.name = file.String(e, s, "name", t.name);
  t.price = std::max(0, file.Int(e, s, "price", t.price));
  if (auto it = e.find("owned"); it != e.end() && it->is_boolean()) t.owned = it->get<bool>();
  t.mass = Positive(file, e, s, "mass", t.mass);
  t.top_speed = Positive(file, e, s, "topSpeed", t.top_speed);
  t.engine_torque = Positive(file, e, s, "engineTorque", t.engine_torque);
  t.max_rpm = Positive(file, e, s, "maxRpm", t.max_rpm);
  t.fuel_capacity = Positive(file, e, s, "fuelCapacity", t.fuel_capacity);
  t.fuel_consumption = Positive(file, e, s, "fuelConsumption", t.fuel_consumption);
  // An offset may be zero or negative, so it does not go through Positive.
  t.height_offset = file.Float(e, s, "heightOffset", t.height_offset);
  t.wheelbase = Positive(file, e, s, "wheelbase", t.wheelbase);
  t.track = Positive(file, e, s, "track", t.track);
  t.front_wheel_radius = Positive(file, e, s, "frontWheelRadius", t.front_wheel_radius);
  t.rear_wheel_radius = Positive(file, e, s, "rearWheelRadius", t.rear_wheel_radius);
  t.body_color = Colour(e, s, "bodyColor", t.body_color);
  t.cab_color = Colour(e, s, "cabColor", t.cab_color);
  // Only the exact word "open" gives an open cab. The fallback is written here as text, so
  // changing closed_cab in the header would not change what a missing key means.
  t.closed_cab = file.String(e, s, "cab", "closed") != "open";
  t.rim_color = Colour(e, s, "rimColor", t.rim_color);
  t.dual_rear_wheels = Flag(e, s, "dualRearWheels", t.dual_rear_wheels);
  t.front_weights = Flag(e, s, "frontWeights", t.front_weights);
  t.beacon = Flag(e, s, "beacon", t.beacon);
  t.work_lamps = Flag(e, s, "workLamps", t.work_lamps);
  return t;
}

TrailerFigures ReadTrailer(const ContentFile& file, const nlohmann::json& e) {
  TrailerFigures t;
  const std::string s = "trailers[]";
  t.kind = file.String(e, s, "kind", t.kind);
  t.mass = Positive(file, e, s, "mass", t.mass);
  t.length = Positive(file, e, s, "length", t.length);
  t.width = Positive(file, e, s, "width", t.width);
  t.wheel_radius = Positive(file, e, s, "wheelRadius", t.wheel_radius);
  // Pulled to the nearer limit: 3 becomes 2 and 0 becomes 1.
  t.axles = std::clamp(file.Int(e, s, "axles", t.axles), 1, 2);
  // Zero is a valid height, a bed without sides; only negative values are raised.
  t.sides = std::max(0.0f, file.Float(e, s, "sides", t.sides));
  t.color = Colour(e, s, "color", t.color);
  t.ydiff = file.Float(e, s, "ydiff", t.ydiff);
  return t;
}
}  // namespace

VehicleFigures VehicleFigures::Load(const std::filesystem::path& folder) {
  VehicleFigures figures;
  ContentFile file(folder / "vehicles.json");
  for (const nlohmann::json& entry : file.Array("tractors")) {
    if (entry.is_object()) figures.tractors.push_back(ReadTractor(file, entry));
  }
  for (const nlohmann::json& entry : file.Array("trailers")) {
    if (entry.is_object()) figures.trailers.push_back(ReadTrailer(file, entry));
  }
  if (figures.tractors.empty()) {
    Log::Warning("vehicles.json: no tractors; using one default tractor");
    // A default record is not owned, so without this the list would hold no owned tractor.
    figures.tractors.emplace_back().owned = true;
  }
  if (figures.trailers.empty()) {
    Log::Warning("vehicles.json: no trailers; using one default trailer");
    figures.trailers.emplace_back();
  }
  return figures;
}

}  // namespace fm
