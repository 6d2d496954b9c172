/*
 * Draws the country in a real window and judges the pictures by their share of brown and green
 * pixels. One view is a chase camera over a road, the other looks straight down from 300 m. Each
 * picture is saved as a PNG in the game's data folder, read back and passed to Measure. Fog and
 * quality belong to the shared RenderScene, so both are put back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "content/scenes/CountryScene.h"
#include "content/world/Country.h"
#include "content/world/EnvironmentTemplates.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderScene.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// The shares are fractions from 0 to 1 of the sampled pixels; distinct is the number of different
// colours after rounding.
struct GroundShares {
  double road = 0.0;
  double grass = 0.0;
  std::size_t distinct = 0;
};

/// How much of the picture is dirt-brown and how much grass-green, by hue alone (light varies).
GroundShares Measure(const RgbaImage& image) {
  GroundShares shares;
  std::set<std::uint32_t> colours;
  int road = 0;
  int grass = 0;
  int total = 0;
  // Every fourth pixel of every fourth row is enough for a share and reads about a sixteenth of
  // the picture.
  for (int y = 0; y < image.height; y += 4) {
    for (int x = 0; x < image.width; x += 4) {
      const std::uint32_t p = image.PixelAt(x, y);
      const int r = static_cast<int>(p >> 24 & 255u);
      const int g = static_cast<int>(p >> 16 & 255u);
      const int b = static_cast<int>(p >> 8 & 255u);
      colours.insert(p >> 12);  // coarse, so dithering does not count as variety
      // Comparing channels with each other keeps the test independent of how bright the light is.
      // A pixel (120, 90, 60) is road, since 120 > 102 and 90 > 72; (80, 120, 60) is grass, since
      // 120 > 100 in both comparisons. Road needs more red than green and grass the reverse, so no
      // pixel counts as both.
      road += r > g + 12 && g > b + 12 ? 1 : 0;
      grass += g > r + 20 && g > b + 40 ? 1 : 0;
      ++total;
    }
  }
  // The picture must have at least one pixel, or total is 0 and the shares are not numbers.
  shares.road = static_cast<double>(road) / total;
  shares.grass = static_cast<double>(grass) / total;
  shares.distinct = colours.size();
  return shares;
}

class CountryWindowed : public ::testing::Test {
 protected:
  void TearDown() override { RenderScene::Get().fog = FogSettings{}; }
};

TEST_F(CountryWindowed, ChaseAndOverheadViewsShowRoadsOnGrass) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  // A machine that cannot open the window skips the test instead of failing it.
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  game.AddPhysics();
  game.RegisterContent();
  game.LoadScene(kCountrySceneName);
  game.RunFrames(2);
  const Country& country = game.Find("Environment")->GetComponent<CountryInfo>()->Get();
  GameObject& camera = *game.Find("FreeCamera");

  // A chase camera over a road, 8 m behind and 3.5 m above where a tractor would be.
  const int line = country.Roads().FindLine("GreenMeadow-OldMill");
  // A negative index means that no line has this name, so it must be ruled out before the index is
  // used.
  ASSERT_GE(line, 0);
  const RoadPoint tractor = country.Roads().At(line, 150.0f);
  const glm::vec2 behind = tractor.position - tractor.direction * 8.0f;
  camera.GetTransform().SetLocalPosition(country.GroundPoint(behind) + glm::vec3(0.0f, 3.5f, 0.0f));
  camera.GetTransform().SetLocalEulerAngles({12.0f, DirectionHeading(tractor.direction), 0.0f});
  game.RunFrames(3);
  const auto chase_path = game.DataFolder() / "country-chase.png";
  ASSERT_TRUE(windowed->Renderer().SaveScreenshot(chase_path.string()));
  const std::optional<RgbaImage> chase = ImageFile::Read(chase_path.string());
  // Stops here if the file could not be read, because the optional is dereferenced next.
  ASSERT_TRUE(chase.has_value());
  const GroundShares near = Measure(*chase);
  EXPECT_GT(near.distinct, 200u) << "not a blank picture";
  EXPECT_GT(near.road, 0.05) << "the road ahead is brown";
  EXPECT_GT(near.grass, 0.15) << "the verges and fields are green";

  // From 300 m up, looking straight down on the first location.
  const CountryLocation& first = country.Layout().locations.front();
  camera.GetTransform().SetLocalPosition(country.GroundPoint(first.centre) + glm::vec3(0.0f, 300.0f, 0.0f));
  camera.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // The ground is 300 m away, so the far plane has to lie well beyond that.
  camera.GetComponent<Camera>()->far_clip = 1000.0f;
  // Fog over such a distance would tint the ground and spoil the colour shares.
  RenderScene::Get().fog.enabled = false;
  // The lower levels stop drawing nearer than 300 m.
  const QualitySettings quality_before = RenderScene::Get().quality;
  RenderScene::Get().quality.SetLevel("High");
  game.RunFrames(3);
  const auto top_path = game.DataFolder() / "country-top.png";
  ASSERT_TRUE(windowed->Renderer().SaveScreenshot(top_path.string()));
  const std::optional<RgbaImage> top = ImageFile::Read(top_path.string());
  ASSERT_TRUE(top.has_value());
  // Put back by hand, since TearDown resets only the fog.
  RenderScene::Get().quality = quality_before;
  const GroundShares above = Measure(*top);
  EXPECT_GT(above.distinct, 200u);
  // Roads are thin lines from this height, so half a percent is enough, against 5 percent in the
  // chase view.
  EXPECT_GT(above.road, 0.005) << "roads show from above";
  EXPECT_GT(above.grass, 0.3);
}

}  // namespace
}  // namespace fm
