/*
 * Renders the country with a tractor on a route and counts marker-coloured pixels in screenshots
 * to see where the route shows. One picture is taken with the markers hidden and one with them
 * shown, and the difference is measured in two rectangles: the mini map panel, where it must be
 * large, and part of the chase view, where it must be near zero. The mini map is then switched to
 * its far framing and measured again. The test skips itself when no window can be opened.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/vehicles/TractorBuilder.h"
#include "content/world/Country.h"
#include "content/world/EnvironmentTemplates.h"
#include "content/world/MiniMapBuilder.h"
#include "content/world/RouteMapTemplates.h"
#include "content/world/TractorFittings.h"
#include "game/drive/MiniMapFollower.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

/// Pixels of the route markers' bright base yellow inside a rectangle of the picture.
int MarkerPixels(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint32_t p = image.PixelAt(x, y);
      // Red sits in the top byte of the packed pixel, then green, then blue; the lowest byte is
      // not looked at.
      const int r = static_cast<int>(p >> 24 & 255u);
      const int g = static_cast<int>(p >> 16 & 255u);
      const int b = static_cast<int>(p >> 8 & 255u);
      // The conditional applies to the whole colour test, so a pixel adds 1 or 0: (240, 190, 60)
      // counts, while (240, 190, 120) has too much blue.
      count += r > 230 && g > 170 && b < 90 ? 1 : 0;
    }
  }
  return count;
}

TEST(MiniMapWindowed, TheRouteShowsOnTheMiniMapButNotInTheChaseView) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  game.AddPhysics();
  game.RegisterContent();
  Engine& engine = game.GetEngine();
  GameObject& sun = engine.CreateObject("Sun");
  sun.GetTransform().SetLocalEulerAngles({50, -35, 0});
  sun.AddComponent<SunLight>();
  GameObject* environment = engine.Templates().Create(kEnvironmentTemplate);
  ASSERT_NE(environment, nullptr);
  const Country& country = environment->GetComponent<CountryInfo>()->Get();
  GameObject* map = engine.Templates().Create(RouteMapTemplates::PathFor("GreenMeadow", "OldMill"));
  ASSERT_NE(map, nullptr);

  const VehicleFigures figures = VehicleFigures::Load(GameContent::DefaultFolder());
  GameObject& tractor = BuildTractor(engine, figures.tractors.front(), figures.trailers);
  FitTractorForCountry(tractor);
  // A kinematic body is not moved by gravity or contacts, so the tractor stays put and the
  // pictures differ by the markers alone.
  tractor.GetComponent<RigidBody>()->SetKinematic(true);
  // On the road a little way along the route, where markers lie ahead and behind.
  const RoadPoint at = country.Roads().At(country.Roads().FindLine("GreenMeadow-OldMill"), 200.0f);
  tractor.GetTransform().SetLocalPosition(country.GroundPoint(at.position));
  tractor.GetTransform().SetLocalEulerAngles({0.0f, DirectionHeading(at.direction), 0.0f});
  GameObject& canvas = UiBuilder::Canvas(engine, "PlayPanel");
  MiniMapFollower& follower = MiniMapBuilder::Build(engine, canvas);
  follower.SetPlayer(tractor);
  GameObject& chase = engine.CreateObject("Chase");
  chase.AddComponent<Camera>().far_clip = 400.0f;
  // The camera stands 9 m behind the tractor and 3.5 m above the ground there, tilted down by 12
  // degrees, so the road with the markers beneath it is in view.
  chase.GetTransform().SetLocalPosition(country.GroundPoint(at.position - at.direction * 9.0f) + glm::vec3(0, 3.5f, 0));
  chase.GetTransform().SetLocalEulerAngles({12.0f, DirectionHeading(at.direction), 0.0f});

  // Lets three frames pass so that changes made just before reach the picture, then saves it and
  // reads it back. A failed read is reported and gives an empty image instead of an access to a
  // missing value.
  const auto shot = [&](const std::string& name) {
    game.RunFrames(3);
    const auto path = game.DataFolder() / name;
    EXPECT_TRUE(windowed->Renderer().SaveScreenshot(path.string()));
    std::optional<RgbaImage> image = ImageFile::Read(path.string());
    EXPECT_TRUE(image.has_value());
    return image.value_or(RgbaImage{});
  };
  // The panel's map spans 220 units at the top right, 24 + 8 units in from the edges.
  const int right = 1280 - 32;
  const int top = 32;
  // This picture is the baseline: whatever else happens to be this yellow appears in both counts
  // and cancels out. It must be taken before the markers are shown.
  const RgbaImage hidden = shot("minimap-hidden.png");
  map->Child(0).Show();
  const RgbaImage shown = shot("minimap-shown.png");
  ASSERT_EQ(shown.width, 1280);
  const int on_map = MarkerPixels(shown, right - 220, top, right, top + 220) - MarkerPixels(hidden, right - 220, top, right, top + 220);
  // This rectangle stops at x 1000 and starts at y 300, so it stays clear of the mini map on both
  // axes.
  const int in_view = MarkerPixels(shown, 0, 300, 1000, 720) - MarkerPixels(hidden, 0, 300, 1000, 720);
  EXPECT_GT(on_map, 150) << "markers along the road on the mini map";
  EXPECT_LT(std::abs(in_view), 20) << "the markers under the road stay out of the chase view";
  RecordProperty("marker_pixels_on_map", on_map);

  // Higher up the same route covers more of the map; the markers still show.
  follower.SetMiniMapPos();
  // Each call moves on to another framing, and two calls from the one the panel starts with arrive
  // at "Far".
  follower.SetMiniMapPos();
  EXPECT_EQ(follower.CurrentFraming(), "Far");
  EXPECT_GT(MarkerPixels(shot("minimap-far.png"), right - 220, top, right, top + 220), 50);
}

}  // namespace
}  // namespace fm
