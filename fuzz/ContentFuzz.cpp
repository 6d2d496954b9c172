// The content loader on one damaged content file at a time (the first byte picks which, the rest
// is its text; the other files are missing). Whatever it loads is written back as content files
// and loaded again, and must come back the same: a value the loader accepts but could not have
// been written (an infinite float, a seed no file can hold) shows up as a difference here.

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "content/GameContent.h"
#include "content/world/CountrySource.h"

namespace {

using nlohmann::json;
constexpr const char* kTarget = "content";
// Written returns its files in this same order, and the first input byte modulo five indexes it.
// Reordering one alone would write values under another file's name.
constexpr std::array<const char*, 5> kFiles{"game.json", "ads.json", "jobs.json", "vehicles.json", "country.json"};

json Pair(glm::vec2 v) { return json::array({v.x, v.y}); }
json Triple(glm::vec3 v) { return json::array({v.x, v.y, v.z}); }

// The writers also decide what is compared, since both sides of the check come out of them: a
// field left out goes unchecked, and a key spelled otherwise than the loader reads it loses its
// value on the second load.
json GameFile(const fm::GameContent& c) {
  // Starts as an explicit object because a default json is null, which is what content without
  // layers would then be written as.
  json layers = json::object();
  for (const auto& [name, number] : c.layers) layers[name] = number;
  // Braces become a JSON object only while every element is a pair that starts with a string; one
  // element of another shape turns the whole list into an array.
  return {{"gameController", {{"startingCash", c.starting_cash}}},
          {"analytics", {{"collector", c.analytics_collector}}},
          {"links",
           {{"supportEmail", c.links.support_email},
            {"storeHost", c.links.store_host},
            {"packageIdentifier", c.links.package_identifier}}},
          {"layers", layers}};
}

json AdsFile(const fm::GameContent::AdsSettings& a) {
  json banners = json::array();
  for (const auto& b : a.banners) banners.push_back({{"id", b.id}, {"position", b.position}, {"size", b.size}});
  const fm::SimulatedAdsSettings& n = a.network;
  return {{"units",
           {{"interstitial", a.interstitial},
            {"interstitialSpecial", a.interstitial_special},
            {"rewarded", a.rewarded},
            {"rewardedSpecial", a.rewarded_special}}},
          {"banners", banners},
          {"privacyPolicyLink", a.privacy_policy_link},
          {"timeToActivateOfflinePlayMode", a.time_to_activate_offline_play_mode},
          {"simulatedNetwork",
           {{"fillRate", n.fill_rate},
            {"loadLatencySeconds", n.load_latency_seconds},
            {"loadErrorRate", n.load_error_rate},
            {"showFailureRate", n.show_failure_rate},
            {"interstitialCloseDelaySeconds", n.interstitial_close_delay_seconds},
            {"rewardedVideoSeconds", n.rewarded_video_seconds},
            {"bannerFillRate", n.banner_fill_rate},
            {"seed", n.seed}}}};
}

json JobsFile(const std::vector<fm::JobEntry>& jobs) {
  json list = json::array();
  for (const auto& j : jobs) list.push_back({{"title", j.title}, {"cargo", j.cargo}, {"reward", j.reward}});
  return {{"jobs", list}};
}

json VehiclesFile(const fm::VehicleFigures& v) {
  json tractors = json::array();
  for (const auto& t : v.tractors) {
    // The cab is held as a flag and written back as one of two words, so each word must load to
    // the flag it came from.
    tractors.push_back({{"name", t.name},
                        {"price", t.price},
                        {"owned", t.owned},
                        {"mass", t.mass},
                        {"topSpeed", t.top_speed},
                        {"engineTorque", t.engine_torque},
                        {"maxRpm", t.max_rpm},
                        {"fuelCapacity", t.fuel_capacity},
                        {"fuelConsumption", t.fuel_consumption},
                        {"heightOffset", t.height_offset},
                        {"wheelbase", t.wheelbase},
                        {"track", t.track},
                        {"frontWheelRadius", t.front_wheel_radius},
                        {"rearWheelRadius", t.rear_wheel_radius},
                        {"bodyColor", Triple(t.body_color)},
                        {"cabColor", Triple(t.cab_color)},
                        {"cab", t.closed_cab ? "closed" : "open"},
                        {"rimColor", Triple(t.rim_color)},
                        {"dualRearWheels", t.dual_rear_wheels},
                        {"frontWeights", t.front_weights},
                        {"beacon", t.beacon}});
  }
  json trailers = json::array();
  for (const auto& t : v.trailers) {
    trailers.push_back({{"kind", t.kind},
                        {"mass", t.mass},
                        {"length", t.length},
                        {"width", t.width},
                        {"wheelRadius", t.wheel_radius},
                        {"axles", t.axles},
                        {"sides", t.sides},
                        {"color", Triple(t.color)},
                        {"ydiff", t.ydiff}});
  }
  return {{"tractors", tractors}, {"trailers", trailers}};
}

// Fuel stations, mud patches and water crossings share this shape, so a key changed here changes
// in all three lists.
json Spots(const std::vector<fm::RoadSpot>& spots) {
  json list = json::array();
  for (const auto& s : spots) {
    list.push_back({{"road", s.road}, {"distance", s.distance}, {"side", s.side}, {"length", s.length}});
  }
  return list;
}

json CountryFile(const fm::CountryLayout& c) {
  const fm::TerrainSettings& t = c.terrain;
  json locations = json::array();
  for (const auto& l : c.locations) {
    locations.push_back({{"name", l.name},
                         {"centre", Pair(l.centre)},
                         {"yardHeading", l.yard_heading},
                         {"baysHeading", l.bays_heading},
                         {"mapMarker", Pair(l.map_marker)}});
  }
  json roads = json::array();
  for (const auto& r : c.roads) {
    json via = json::array();
    // Only the points between the ends go into via; from and to stand for the ends. Four points
    // give indices 1 and 2, two give an empty list. With no points, a bound of size - 1 would wrap
    // to a huge unsigned number, while i + 1 < size just ends the loop.
    for (std::size_t i = 1; i + 1 < r.points.size(); ++i) via.push_back(Pair(r.points[i]));
    roads.push_back({{"id", r.id}, {"from", r.from}, {"to", r.to}, {"via", via}});
  }
  json zones = json::array();
  for (const auto& z : c.zones) zones.push_back({{"name", z.name}, {"min", Pair(z.min)}, {"max", Pair(z.max)}});
  return {{"terrain",
           {{"size", t.size},
            {"cellSize", t.cell_size},
            {"chunkCells", t.chunk_cells},
            {"seed", t.seed},
            {"hillAmplitude", t.hill_amplitude},
            {"hillWavelength", t.hill_wavelength},
            {"detailAmplitude", t.detail_amplitude},
            {"detailWavelength", t.detail_wavelength},
            {"maxRoadGrade", t.max_road_grade},
            {"roadFlatHalfWidth", t.road_flat_half_width},
            {"roadBlend", t.road_blend},
            {"roadWidth", t.road_width}}},
          {"scenery",
           {{"seed", c.scenery.seed},
            {"fields", c.scenery.fields},
            {"trees", c.scenery.trees},
            {"fencedShare", c.scenery.fenced_share}}},
          {"locations", locations},
          {"roads", roads},
          {"fuelStations", Spots(c.fuel_stations)},
          {"mudPatches", Spots(c.mud_patches)},
          {"waterCrossings", Spots(c.water_crossings)},
          {"zones", zones}};
}

/// Every loaded value, as the content files that would load it.
std::array<json, kFiles.size()> Written(const fm::GameContent& c) {
  // Has to follow the order of kFiles: all five are json, so the compiler can't catch a swap. Load
  // must supply a country even when country.json is missing, as it is for four of the five
  // choices.
  return {GameFile(c), AdsFile(c.ads), JobsFile(c.jobs), VehiclesFile(c.vehicles), CountryFile(c.country->Layout())};
}

}  // namespace

// Compares the two loads with each other and not with the input text, because text the loader
// refuses or uses only in part is no failure. A broken check aborts inside Fail, so returning 0
// means the input held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // An empty input has no byte to pick a file with, and size - 1 below would wrap.
  if (size == 0) return 0;
  static const std::filesystem::path damaged = fm::fuzz::Scratch() / "damaged";
  static const std::filesystem::path rewritten = fm::fuzz::Scratch() / "rewritten";
  // Static, so the folders are made once per process. create_directories returns false for a
  // folder that already exists, which would skip the second call; the scratch folder starts out
  // empty, so both run.
  static const bool made = std::filesystem::create_directories(damaged) && std::filesystem::create_directories(rewritten);
  (void)made;

  // A first byte of 7 picks index 2, jobs.json; 255 picks index 0, game.json.
  const std::size_t which = data[0] % kFiles.size();
  // The previous input's file must go first, or the outcome would depend on the order of inputs
  // and a crash would not repeat from its own input.
  for (const char* name : kFiles) std::filesystem::remove(damaged / name);
  // A one-byte input leaves an empty file here, not a missing one.
  fm::fuzz::WriteFile(damaged / kFiles[which], {data + 1, size - 1});

  const std::array<json, kFiles.size()> first = Written(fm::GameContent::Load(damaged));
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    // dump writes an infinity or NaN as null, so such a value can't come back as it was.
    const std::string text = first[i].dump();
    // All five are overwritten for each input, so this folder needs no clearing.
    fm::fuzz::WriteFile(rewritten / kFiles[i], {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  const std::array<json, kFiles.size()> second = Written(fm::GameContent::Load(rewritten));
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    // The message is expanded inside the macro's if, so these dumps are built only on a failure.
    FM_FUZZ_CHECK(kTarget, first[i] == second[i],
                  std::string(kFiles[i]) + " loads other values when written back:\n  " + first[i].dump() + "\n  " +
                      second[i].dump());
  }
  return 0;
}
