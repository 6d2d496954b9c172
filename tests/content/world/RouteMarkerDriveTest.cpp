/*
 * Drives a tractor with its own wheels over a flat, straight test road and checks which route
 * markers it changes on the way. Drive builds a small country, sets up its ground and route map,
 * lets the tractor settle, holds the throttle for a given time and returns the figures. The test
 * runs it once with the country fittings and once without, then compares the two: the fittings
 * must reach the markers yet leave the distance travelled almost unchanged.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "content/GameContent.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/RouteMapTemplates.h"
#include "content/world/TractorFittings.h"
#include "game/drive/ToggleMiniMap.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

/// A flat country with one straight road north from "South" to "North".
std::shared_ptr<const CountrySource> FlatCountry(const TempFolder& folder) {
  const auto path = folder.Path() / "country.json";
  // The stream is a temporary that closes at the end of this statement, so the file is complete on
  // disk before it is loaded.
  std::ofstream(path) << R"({
    "terrain": {"hillAmplitude": 0, "detailAmplitude": 0},
    "scenery": {"fields": 0, "trees": 0},
    "locations": [
      {"name": "South", "centre": [0, -300], "yardHeading": 270, "baysHeading": 200},
      {"name": "North", "centre": [0, 300], "yardHeading": 90, "baysHeading": 20}
    ],
    "roads": [{"from": "South", "to": "North", "via": [[0, 0]]}]
  })";
  return CountrySource::Load(path);
}

// Distances are in metres; `reached` counts the markers whose ToggleMiniMap component is gone at
// the end.
struct DriveResult {
  float travelled = 0.0f;
  int reached = 0;
  int markers = 0;
  float speed = 0.0f;
};

/// The first content tractor driven by its own wheels for `seconds` with the throttle held,
/// from the south location's centre along the road; with or without the country fittings.
DriveResult Drive(bool fitted, double seconds) {
  TempFolder folder;
  GameHarness game;
  game.AddPhysics();
  const auto source = FlatCountry(folder);
  // Both sets of templates must be registered before the objects are created from them, and both
  // use the same source so that road and markers agree.
  RegisterEnvironmentTemplates(game.GetEngine(), source);
  RouteMapTemplates::Register(game.GetEngine(), source);
  game.GetEngine().Templates().Create(kEnvironmentTemplate);
  GameObject* map = game.GetEngine().Templates().Create("MiniMap/South/ToNorth");
  EXPECT_NE(map, nullptr);
  // A function that returns a value cannot use the ASSERT macros, so the missing map is reported
  // above and the run ends here with zeros.
  if (map == nullptr) return {};
  GameObject& markers = map->Child(0);
  markers.Show();

  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  GameObject& tractor = BuildTractor(game.GetEngine(), figures.tractors.front(), figures.trailers);
  if (fitted) FitTractorForCountry(tractor);
  // Ten metres up the road from the south centre, and 0.3 m above the ground so the wheels do not
  // start inside it.
  const glm::vec3 start = source->Get().GroundPoint({0.0f, -290.0f}) + glm::vec3(0.0f, 0.3f, 0.0f);
  tractor.GetTransform().SetLocalPosition(start);
  auto* vehicle = tractor.GetComponent<VehicleController>();
  vehicle->can_control = false;
  vehicle->StartEngine();
  // The tractor drops onto its wheels and comes to rest before the throttle is applied.
  game.RunSeconds(1.5);
  vehicle->throttle_input = 0.8f;
  game.RunSeconds(seconds);

  DriveResult result;
  // The road runs straight along z, so the difference in z is the distance driven.
  result.travelled = tractor.GetTransform().WorldPosition().z - start.z;
  result.speed = vehicle->Speed();
  result.markers = static_cast<int>(markers.ChildCount());
  for (std::size_t i = 0; i < markers.ChildCount(); ++i) {
    const GameObject& marker = markers.Child(i);
    const bool reached = marker.GetComponent<ToggleMiniMap>() == nullptr;
    result.reached += reached ? 1 : 0;
    // Every marker the tractor has passed changed, none ahead of it.
    const float marker_z = marker.GetTransform().WorldPosition().z;
    const float tractor_z = tractor.GetTransform().WorldPosition().z;
    if (!fitted) continue;
    // Markers within 4 m of the tractor's position are not judged, because its length makes either
    // state possible there. With the tractor at z = -100, those below -104 must be reached and
    // those above -96 must not.
    if (marker_z < tractor_z - 4.0f) {
      EXPECT_TRUE(reached) << marker.Name();
    } else if (marker_z > tractor_z + 4.0f) {
      EXPECT_FALSE(reached) << marker.Name();
    }
  }
  return result;
}

TEST(RouteMarkerDriveTest, ADrivenTractorChangesTheMarkersItPassesAndDrivesAsItWouldWithoutItsReaches) {
  const DriveResult fitted = Drive(true, 14.0);
  EXPECT_GT(fitted.speed, 10.0f) << "it drove";
  EXPECT_GT(fitted.reached, 3);
  // Some markers must still lie ahead at the end, otherwise the check that none ahead has changed
  // would have nothing to look at.
  EXPECT_LT(fitted.reached, fitted.markers);
  const DriveResult bare = Drive(false, 14.0);
  EXPECT_EQ(bare.reached, 0) << "the chassis itself never reaches a marker";
  // One percent of the bare run is allowed: for 150 m that is 1.5 m either way.
  EXPECT_NEAR(fitted.travelled, bare.travelled, bare.travelled * 0.01f);
}

}  // namespace
}  // namespace fm
