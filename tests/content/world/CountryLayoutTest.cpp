/*
 * Checks how a country is loaded from JSON and what is built from it. The first tests cover the
 * loader: the shipped file must load without a log line, while bad values must be logged and then
 * dropped or replaced by defaults. The later ones build a Country from the shipped layout and
 * check its routes, cargo gates, road queries and hedges. Tests that need a changed layout load
 * their own copy, edit it and build from that, leaving the shared country alone.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/world/Country.h"
#include "content/world/CountryLayout.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

std::filesystem::path ShippedLayout() { return std::filesystem::path(FURROWMARK_CONTENT_DIR) / "country.json"; }

/// Distance from `point` to the nearest segment of `line`.
float DistanceToLine(glm::vec2 point, const std::vector<glm::vec2>& line) {
  // The point is projected onto each segment and clamped to its ends. For the point (5, 3) and a
  // segment from (0, 0) to (4, 0), t is 20 / 16 = 1.25, clamped to 1, so the distance is measured
  // to (4, 0) and is about 3.16. A line of fewer than two points has no segment and gives 1e30.
  float best = 1e30f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a = line[i];
    const glm::vec2 ab = line[i + 1] - a;
    // Two equal neighbouring points make a segment of length zero; t is then 0, which avoids
    // dividing by zero.
    const float t = glm::dot(ab, ab) > 0.0f ? glm::clamp(glm::dot(point - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::distance(point, a + ab * t));
  }
  return best;
}

TEST(CountryLayoutTest, ShippedCountryLoadsCleanlyWithEveryLocationComplete) {
  LogCapture log;
  const CountryLayout layout = CountryLayout::Load(ShippedLayout());
  // The message is evaluated only when the check fails, which means that there is a first line to
  // read.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
  ASSERT_GE(layout.locations.size(), 6u);
  ASSERT_NE(layout.FindLocation("GreenMeadow"), nullptr);
  const float half = layout.terrain.size * 0.5f;
  for (const CountryLocation& location : layout.locations) {
    SCOPED_TRACE(location.name);
    EXPECT_GE(location.starts.size(), 2u);
    EXPECT_GE(location.finishes.size(), 2u);
    EXPECT_GT(glm::distance(location.trailer_point.position, location.centre), 20.0f);
    for (const GroundPose& pose : location.starts) {
      EXPECT_LT(std::abs(pose.position.x), half);
      EXPECT_LT(std::abs(pose.position.y), half);
    }
  }
  EXPECT_FALSE(layout.fuel_stations.empty());
  EXPECT_FALSE(layout.mud_patches.empty());
  EXPECT_FALSE(layout.water_crossings.empty());
  EXPECT_FALSE(layout.zones.empty());
}

TEST(CountryLayoutTest, MissingFileIsLoggedAndGivesAnEmptyCountry) {
  LogCapture log;
  const CountryLayout layout = CountryLayout::Load("/nonexistent/country.json");
  EXPECT_TRUE(log.Contains("country.json"));
  EXPECT_TRUE(layout.locations.empty());
  // Comparing with a default-made TerrainSettings keeps this right when the default size changes.
  EXPECT_EQ(layout.terrain.size, TerrainSettings{}.size);
}

// One faulty file: the suffix for the test's name, the file's text, a piece of the message that
// must be logged, and a check of what is left in the layout.
struct BadValueCase {
  const char* name;
  const char* json;
  const char* logged;
  std::function<void(const CountryLayout&)> check;
};

class CountryLayoutBadValueTest : public ::testing::TestWithParam<BadValueCase> {};

TEST_P(CountryLayoutBadValueTest, IsLoggedAndLeftOutOrDefaulted) {
  TempFolder folder;
  const auto path = folder.Path() / "country.json";
  // The unnamed stream is destroyed at the end of this statement, which writes out and closes the
  // file before Load opens it.
  std::ofstream(path) << GetParam().json;
  LogCapture log;
  const CountryLayout layout = CountryLayout::Load(path);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << (log.Lines().empty() ? "nothing logged" : log.Lines().front());
  GetParam().check(layout);
}

// Only a fragment without outer braces, which With() completes into an object. The two centres lie
// 300 m apart on a straight line, and the road cases count on that.
const char* kTwoPlaces = R"("locations": [{"name": "A", "centre": [0, 0]}, {"name": "B", "centre": [300, 0]}])";

std::string With(const std::string& rest) { return std::string("{") + kTwoPlaces + ", " + rest + "}"; }

// These strings must outlive the tests and be defined above kBadValues, which keeps only their
// c_str() pointers. The valid seed beside the bad size shows that one wrong member does not cost
// its neighbours their values.
const std::string kSizeText = With(R"("terrain": {"size": "big", "seed": 3})");
const std::string kGradeTooSteep = With(R"("terrain": {"maxRoadGrade": 0.9})");
// The bad road comes first, so the good one survives only if the loader carries on after an error.
const std::string kRoadToNowhere = With(R"("roads": [{"from": "A", "to": "Nowhere"}, {"from": "A", "to": "B"}])");
const std::string kViaNotPairs = With(R"("roads": [{"from": "A", "to": "B", "via": [[100, 20], [5]]}])");
const std::string kUnknownRoadSpot = With(R"("roads": [{"from": "A", "to": "B"}], "mudPatches": [{"road": "X"}])");
// The road from A to B is 300 m long, so 5000 lies far past its end. The station is kept and moved
// to the default place at 150 m.
const std::string kSpotBeyondRoad =
    With(R"("roads": [{"from": "A", "to": "B"}], "fuelStations": [{"road": "A-B", "distance": 5000}])");
const std::string kZoneInsideOut = With(R"("zones": [{"name": "Z", "min": [10, 10], "max": [0, 0]}])");

const BadValueCase kBadValues[] = {
    {"SizeNotANumber", kSizeText.c_str(), "terrain.size must be a number",
     [](const CountryLayout& l) {
       EXPECT_EQ(l.terrain.size, TerrainSettings{}.size);
       EXPECT_EQ(l.terrain.seed, 3u);
     }},
    {"GradeOutOfRange", kGradeTooSteep.c_str(), "terrain.maxRoadGrade",
     [](const CountryLayout& l) { EXPECT_EQ(l.terrain.max_road_grade, TerrainSettings{}.max_road_grade); }},
    {"LocationWithoutName", R"({"locations": [{"centre": [0, 0]}, {"name": "B", "centre": [1, 1]}]})",
     "a location has no name", [](const CountryLayout& l) { EXPECT_EQ(l.locations.size(), 1u); }},
    {"LocationCentreNotAPair", R"({"locations": [{"name": "A", "centre": [0]}]})", "locations[A].centre",
     [](const CountryLayout& l) { EXPECT_TRUE(l.locations.empty()); }},
    {"DuplicateLocation", R"({"locations": [{"name": "A", "centre": [0, 0]}, {"name": "A", "centre": [9, 9]}]})",
     "appears twice", [](const CountryLayout& l) {
       ASSERT_EQ(l.locations.size(), 1u);
       // The first entry wins: the centre stays at (0, 0) and does not become (9, 9).
       EXPECT_EQ(l.locations[0].centre, glm::vec2(0.0f));
     }},
    {"RoadToUnknownPlace", kRoadToNowhere.c_str(), "Nowhere", [](const CountryLayout& l) {
       ASSERT_EQ(l.roads.size(), 1u);
       // The JSON gives this road no id, so the loader forms one from the names of its two ends.
       EXPECT_EQ(l.roads[0].id, "A-B");
     }},
    {"ViaPointNotAPair", kViaNotPairs.c_str(), "via[]", [](const CountryLayout& l) {
       ASSERT_EQ(l.roads.size(), 1u);
       EXPECT_EQ(l.roads[0].points.size(), 3u);  // both ends and the one good waypoint
     }},
    {"SpotOnUnknownRoad", kUnknownRoadSpot.c_str(), "unknown road \"X\"",
     [](const CountryLayout& l) { EXPECT_TRUE(l.mud_patches.empty()); }},
    {"SpotBeyondTheRoadsEnd", kSpotBeyondRoad.c_str(), "fuelStations[A-B].distance", [](const CountryLayout& l) {
       ASSERT_EQ(l.fuel_stations.size(), 1u);
       EXPECT_NEAR(l.fuel_stations[0].distance, 150.0f, 1.0f);  // halfway along, the default
     }},
    {"ZoneInsideOut", kZoneInsideOut.c_str(), "max not above min",
     [](const CountryLayout& l) { EXPECT_TRUE(l.zones.empty()); }},
    {"LocationsNotAnArray", R"({"locations": {"name": "A"}})", "\"locations\" is not an array",
     [](const CountryLayout& l) { EXPECT_TRUE(l.locations.empty()); }},
};

// The case name becomes part of the test name, so each must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, CountryLayoutBadValueTest, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) { return std::string(info.param.name); });

// The country is built once for the whole suite and shared by its tests. It is held as const, so
// no test can alter what the next one sees.
class ShippedCountryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { country = Country::Build(CountryLayout::Load(ShippedLayout())); }
  static void TearDownTestSuite() { country.reset(); }
  static std::shared_ptr<const Country> country;
};
std::shared_ptr<const Country> ShippedCountryTest::country;

TEST_F(ShippedCountryTest, EveryLocationReachesEveryOtherByRoad) {
  const auto& locations = country->Layout().locations;
  for (const CountryLocation& from : locations) {
    // Pairs are tried in both orders, so each route is also checked in the opposite direction.
    for (const CountryLocation& to : locations) {
      if (&from == &to) continue;
      SCOPED_TRACE(from.name + " to " + to.name);
      const std::vector<glm::vec3> route = country->Route(from.name, to.name);
      ASSERT_GE(route.size(), 2u);
      // Routes are in 3D with y as the height, so x and z are compared with the x and y of the
      // flat centre.
      EXPECT_NEAR(glm::distance(glm::vec2(route.front().x, route.front().z), from.centre), 0.0f, 0.01f);
      EXPECT_NEAR(glm::distance(glm::vec2(route.back().x, route.back().z), to.centre), 0.0f, 0.01f);
      for (std::size_t i = 1; i < route.size(); ++i) {
        ASSERT_LT(glm::distance(route[i - 1], route[i]), 5.0f) << "the route jumps at point " << i;
      }
    }
  }
  EXPECT_TRUE(country->Route("GreenMeadow", "Atlantis").empty());
}

TEST_F(ShippedCountryTest, EveryJobCrossesItsOwnCargoGateAndNoOther) {
  const auto& locations = country->Layout().locations;
  for (const CountryLocation& from : locations) {
    for (const CountryLocation& to : locations) {
      if (&from == &to) continue;
      SCOPED_TRACE(from.name + " to " + to.name);
      // From the coupled trailer out of the yard, along the roads, into a parking bay.
      std::vector<glm::vec2> drive{from.trailer_point.position, from.centre};
      for (const glm::vec3& p : country->Route(from.name, to.name)) drive.emplace_back(p.x, p.z);
      drive.push_back(to.bays_centre);
      for (const CountryLocation& gate_of : locations) {
        const float distance = DistanceToLine(gate_of.select_cargo.position, drive);
        if (&gate_of == &from) {
          // The path must run within 1 m of the gate it starts from and stay more than 15 m from
          // the others. The wide gap between the limits keeps a job from brushing another
          // location's gate.
          EXPECT_LT(distance, 1.0f);
        } else {
          EXPECT_GT(distance, 15.0f) << "the drive passes the cargo gate of " << gate_of.name;
        }
      }
    }
  }
}

TEST_F(ShippedCountryTest, NearestRoadPointAndLocationQueriesAnswer) {
  const CountryLocation* meadow = country->FindLocation("GreenMeadow");
  ASSERT_NE(meadow, nullptr);
  EXPECT_EQ(country->FindLocation("Nowhere"), nullptr);
  const RoadPoint on_centre = country->NearestRoadPoint(meadow->centre);
  EXPECT_GE(on_centre.line, 0);
  EXPECT_LT(on_centre.offset, 0.01f);
  // A point off a road finds the road at right angles.
  const RoadNetwork& roads = country->Roads();
  const int line = roads.FindLine("GreenMeadow-OldMill");
  ASSERT_GE(line, 0);
  const RoadPoint mid = roads.At(line, 200.0f);
  // Swapping the components and negating the second turns the direction by a quarter: (0, 1)
  // becomes (1, 0). The point is thus 12 m to the side of the road at 200 m along, and the query
  // has to give back those two numbers.
  const glm::vec2 off = mid.position + glm::vec2(mid.direction.y, -mid.direction.x) * 12.0f;
  const RoadPoint back = country->NearestRoadPoint(off);
  EXPECT_EQ(back.line, line);
  EXPECT_NEAR(back.offset, 12.0f, 0.2f);
  EXPECT_NEAR(back.distance_along, 200.0f, 1.0f);
}

// No point of any hedge lies on a road's flat strip, in a field or in a location.
void ExpectHedgesClearOfRoadsFieldsAndLocations(const Country& country) {
  const SceneryPlan& plan = country.Scenery();
  const float flat = country.Layout().terrain.road_flat_half_width;
  for (const SceneryPlan::Hedge& hedge : plan.hedges) {
    // Nine evenly spaced samples include both ends. On a 12 m hedge they are 1.5 m apart.
    for (int k = 0; k <= 8; ++k) {
      const glm::vec2 p = glm::mix(hedge.from, hedge.to, static_cast<float>(k) / 8.0f);
      ASSERT_GT(country.Roads().OffsetWithin(p, flat + 1.0f), flat + 0.9f) << "a hedge across a road at " << p.x << ", " << p.y;
      ASSERT_EQ(plan.FieldAt(p), nullptr) << "a hedge in a field at " << p.x << ", " << p.y;
    }
    for (const CountryLocation& location : country.Layout().locations) {
      // Only the middle of the hedge is measured here, unlike the road and field checks, which use
      // all the samples.
      ASSERT_GT(glm::distance((hedge.from + hedge.to) * 0.5f, location.centre), 90.0f) << "a hedge in " << location.name;
    }
  }
}

TEST_F(ShippedCountryTest, HedgesLineTheRoadsAndNeverCrossOne) {
  const SceneryPlan& plan = country->Scenery();
  const CountryLayout& layout = country->Layout();
  const RoadNetwork& roads = country->Roads();
  const float offset = SceneryPlan::HedgeOffset(layout);
  float road_length = 0.0f;
  // Spurs add nothing to the length that the hedges are compared with.
  for (const RoadLine& line : roads.Lines()) road_length += line.spur ? 0.0f : line.Length();
  float hedge_length = 0.0f;
  int beside_both_sides[2] = {0, 0};
  for (const SceneryPlan::Hedge& hedge : plan.hedges) {
    hedge_length += glm::distance(hedge.from, hedge.to);
    const glm::vec2 middle = (hedge.from + hedge.to) * 0.5f;
    // Along a road, at its own offset from it...
    const RoadPoint along = roads.Nearest(middle);
    EXPECT_NEAR(along.offset, offset, 0.6f) << "a hedge at " << middle.x << ", " << middle.y;
    const glm::vec2 right{along.direction.y, -along.direction.x};
    // The sign of the dot product tells the side: index 1 counts hedges to the right of the road's
    // direction, index 0 those to the left or exactly on it.
    ++beside_both_sides[glm::dot(middle - along.position, right) > 0.0f ? 1 : 0];
    EXPECT_LE(glm::distance(hedge.from, hedge.to), 12.0f) << "pieces short enough to follow the bends";
  }
  // Runs with gaps, on both sides: a good share of the roads, far from all of them.
  EXPECT_GT(hedge_length, road_length * 0.3f) << hedge_length << " m of hedge by " << road_length << " m of road";
  // Hedges on both sides without a gap would come to about twice the road length. For 10,000 m of
  // road the two limits allow between 3,000 and 12,000 m.
  EXPECT_LT(hedge_length, road_length * 1.2f);
  EXPECT_GT(beside_both_sides[0], 20);
  EXPECT_GT(beside_both_sides[1], 20);
  ExpectHedgesClearOfRoadsFieldsAndLocations(*country);
}

TEST(CountryLayoutTest, HedgesStopWhereAnotherRoadCrossesTheirRoad) {
  CountryLayout layout = CountryLayout::Load(ShippedLayout());
  // Across two roads of the shipped country, well away from any location.
  const CountryLocation* from = layout.FindLocation("GreenMeadow");
  // Both pointers lead into layout.locations. Adding to layout.roads leaves them valid, but they
  // must not be relied on once the layout has been moved into Build.
  const CountryLocation* to = layout.FindLocation("RiverBend");
  ASSERT_TRUE(from && to);
  // The two middle waypoints give the new road a stretch of 600 m at y = -100.
  layout.roads.push_back({"Across", from->name, to->name, {from->centre, {-300.0f, -100.0f}, {300.0f, -100.0f}, to->centre}});
  layout.scenery.hedge_share = 1.0f;
  const std::shared_ptr<const Country> country = Country::Build(std::move(layout));
  const int across = country->Roads().FindLine("Across");
  ASSERT_GE(across, 0);
  int beside_across = 0;
  for (const SceneryPlan::Hedge& hedge : country->Scenery().hedges) {
    beside_across += country->Roads().Nearest((hedge.from + hedge.to) * 0.5f).line == across ? 1 : 0;
  }
  // This shows that the added road got hedges of its own; without them the clearance check below
  // could pass without testing its crossings from that side.
  EXPECT_GT(beside_across, 40);
  ExpectHedgesClearOfRoadsFieldsAndLocations(*country);
}

TEST(CountryLayoutTest, NoHedgeShareGivesNoHedges) {
  CountryLayout layout = CountryLayout::Load(ShippedLayout());
  // The share is the only change to the shipped layout, so an empty plan can be put down to it.
  layout.scenery.hedge_share = 0.0f;
  EXPECT_TRUE(Country::Build(std::move(layout))->Scenery().hedges.empty());
}

}  // namespace
}  // namespace fm
