/*
 * Checks that the eagle is dark against the noon sky but brighter than the sky at night. The
 * fixture holds the eagle still in front of a camera, and At takes two pictures for an hour, with
 * and without the bird. The noon pair shows which pixels the eagle covers; the same pixels are
 * then measured in the night pair, which works because neither camera nor eagle moves in between.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/world/EagleModel.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// Sums red, green and blue and leaves out alpha, giving 0 to 765 for 8-bit channels. The index
// counts pixels of four values each, so pixel 3 starts at value 12.
int Brightness(const RgbaImage& image, std::size_t pixel) {
  return image.rgba[pixel * 4] + image.rgba[pixel * 4 + 1] + image.rgba[pixel * 4 + 2];
}

// The eagle held still overhead, seen from below against the open sky, with and without it.
class EagleNightPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    game.AddPresentation();
    windowed = WindowedHarness::Open(game);
    // Skipping in SetUp also skips the test body, so the null eagle and sky are not used.
    if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
    Engine& engine = game.GetEngine();
    GameObject& anchor = engine.CreateObject("MyEagle");
    eagle = &BuildEagle(anchor);
    // With its flight switched off, the eagle stays at the position set next.
    eagle->GetComponent<EagleFlight>()->SetEnabled(false);
    eagle->GetTransform().SetWorldPosition({0.0f, 8.0f, 6.0f});
    GameObject& eye = engine.CreateObject("Main Camera");
    eye.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    // The eagle is 6 m ahead of the eye and 6 m above it, so looking up by 45 degrees puts it in
    // the middle of the picture.
    eye.GetTransform().SetLocalEulerAngles({-45.0f, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<Camera>();
    sky = &engine.CreateObject("Sky").AddComponent<SkySystem>();
    sky->automatic_season = false;
    // No blending, so the weather set in At applies at once and does not fade between the two
    // pictures.
    sky->weather_blend_seconds = 0.0f;
    sky->SetCamera(&camera);
    sky->StartSky();
  }

  struct Pair {
    RgbaImage with, without;
  };
  Pair At(int hour) {
    sky->SetClock(2021, 1, hour, 0, 0);
    sky->ChangeWeather("Clear Sky");
    Pair pair;
    for (bool shown : {true, false}) {
      eagle->SetActive(shown);
      game.RunFrames(2);
      // A cloud that differed between the two pictures would be taken for part of the eagle.
      sky->Clouds().Renderer()->SetEnabled(false);
      (shown ? pair.with : pair.without) = windowed->Renderer().Capture();
    }
    return pair;
  }

  GameHarness game;
  std::unique_ptr<WindowedHarness> windowed;
  GameObject* eagle = nullptr;
  SkySystem* sky = nullptr;
};

TEST_F(EagleNightPicture, TheEagleStandsOutOfTheNightSkyYetIsADarkShapeAtNoon) {
  // Noon tells which pixels are the eagle: there it is plainly darker than the sky.
  const Pair noon = At(12);
  std::vector<std::size_t> bird;
  double noon_bird = 0.0, noon_sky = 0.0;
  for (std::size_t i = 0; i < noon.with.rgba.size() / 4; ++i) {
    // A change below 40 is treated as sky: 500 against 480 is skipped, 500 against 200 is kept.
    if (std::abs(Brightness(noon.with, i) - Brightness(noon.without, i)) < 40) continue;
    bird.push_back(i);
    noon_bird += Brightness(noon.with, i);
    noon_sky += Brightness(noon.without, i);
  }
  // This also makes sure that the division by the pixel count below is not by zero.
  ASSERT_GT(bird.size(), 2000u) << "the eagle fills a good part of the picture";
  // Both sums run over the same pixels, so comparing them is the same as comparing averages.
  EXPECT_LT(noon_bird, noon_sky * 0.7) << "no glow by day: a dark bird on a bright sky";

  const Pair night = At(24);
  double night_bird = 0.0, night_sky = 0.0;
  for (std::size_t i : bird) {
    night_bird += Brightness(night.with, i);
    night_sky += Brightness(night.without, i);
  }
  const double n = static_cast<double>(bird.size());
  EXPECT_GT(night_bird / n, night_sky / n + 30.0) << "at night: bird " << night_bird / n << ", sky " << night_sky / n;
}

}  // namespace
}  // namespace fm
