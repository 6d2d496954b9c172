#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/LampLight.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"
#include "support/SkyPicture.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

/// Mean of r + g + b (0..765) over a rectangle of the picture, in pixels from its top left.
double MeanIn(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  return MeanColourIn(image, x0, y0, x1, y1).Sum();
}

MeshRenderer& Put(Engine& engine, Mesh mesh, const glm::vec3& position, const glm::vec3& color) {
  GameObject& object = engine.CreateObject("Scenery");
  object.GetTransform().SetLocalPosition(position);
  Material material;
  material.color = glm::vec4(color, 1.0f);
  return object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material);
}

/// A window on a grey field under the sky, the camera above the field looking along +z and down.
class WeatherPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_quality_ = RenderScene::Get().quality;
    game.AddPresentation();
    windowed = WindowedHarness::Open(game);
    if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
    Engine& engine = game.GetEngine();
    // Cells of 5 m, as the country's ground has, so per-vertex light has points to land on.
    Put(engine, MeshPrimitives::Plane({600.0f, 600.0f}, 120), {0.0f, 0.0f, 0.0f}, {0.45f, 0.45f, 0.42f});
    GameObject& eye = engine.CreateObject("Main Camera");
    eye.GetTransform().SetLocalPosition({0.0f, 6.0f, -12.0f});
    eye.GetTransform().SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    camera = &eye.AddComponent<Camera>();
    camera->far_clip = 500.0f;
    sky = &StartPictureSky(engine, *camera);
  }
  void TearDown() override { RenderScene::Get().quality = saved_quality_; }

  RgbaImage At(int hour, const char* weather, double seconds = 0.1) {
    sky->SetClock(2021, 1, hour, 0, 0);
    EXPECT_TRUE(sky->ChangeWeather(weather));
    game.RunSeconds(seconds);
    return windowed->Renderer().Capture();
  }

  GameHarness game;
  std::unique_ptr<WindowedHarness> windowed;
  Camera* camera = nullptr;
  SkySystem* sky = nullptr;
  QualitySettings saved_quality_;
};

TEST_F(WeatherPicture, AtNightALampLightsAPatchOfRoadAheadBrighterThanTheRoadBesideIt) {
  GameObject& lamp_object = game.GetEngine().CreateObject("HeadLamp");
  lamp_object.GetTransform().SetLocalPosition({0.0f, 1.2f, -6.0f});
  lamp_object.GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  auto& lamp = lamp_object.AddComponent<LampLight>();
  lamp.range = 40.0f;
  lamp.intensity = 3.0f;
  for (MeshShading shading : {MeshShading::PerPixel, MeshShading::PerVertex}) {
    RenderScene::Get().quality.SetShading(shading);
    lamp_object.Show();
    const RgbaImage lit = At(24, "Clear Sky");
    // The patch lies ahead of the lamp, low in the middle of the picture; beside it is the same road.
    const double ahead = MeanIn(lit, 560, 430, 720, 560);
    const double beside = MeanIn(lit, 60, 430, 220, 560);
    // Per vertex the light lands on the ground's 5 m grid, so its patch is softer and dimmer.
    const bool per_pixel = shading == MeshShading::PerPixel;
    const double factor = per_pixel ? 2.0 : 1.3;
    EXPECT_GT(ahead, beside * factor + (per_pixel ? 30.0 : 10.0))
        << (per_pixel ? "per pixel " : "per vertex ") << ahead << " vs " << beside;
    lamp_object.Hide();
    const RgbaImage dark = At(24, "Clear Sky");
    EXPECT_LT(MeanIn(dark, 560, 430, 720, 560) * factor, ahead) << "the patch is the lamp's doing";
  }
}

TEST_F(WeatherPicture, FogLowersTheContrastOfFarThings) {
  for (int i = 0; i < 6; ++i) {
    Put(game.GetEngine(), MeshPrimitives::Box({10.0f, 30.0f, 4.0f}), {-50.0f + 20.0f * i, 15.0f, 180.0f},
        i % 2 == 0 ? glm::vec3(0.05f) : glm::vec3(0.95f));
  }
  const auto contrast = [&](const RgbaImage& image) {
    // Along a row through the far boxes: the spread between the darkest and brightest column.
    double low = 1e9, high = -1e9;
    for (int x = 200; x < 1080; x += 8) {
      const double v = MeanIn(image, x, 95, x + 8, 110);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return high - low;
  };
  const double clear = contrast(At(12, "Clear Sky"));
  const double foggy = contrast(At(12, "Foggy 1"));
  EXPECT_GT(clear, 150.0);
  EXPECT_LT(foggy, clear * 0.35) << "clear " << clear << ", fog " << foggy;
}

TEST_F(WeatherPicture, HeavyRainFallsAsStreaksOverADarkerWetterGround) {
  const RgbaImage dry = At(12, "Cloudy 4", 1.0);
  EXPECT_EQ(windowed->Renderer().LastFrame().particles, 0);
  const RgbaImage wet = At(12, "Heavy Rain", 1.5);
  EXPECT_GT(windowed->Renderer().LastFrame().particles, 400) << "rain fills the air round the camera";
  EXPECT_GT(RenderScene::Get().surface_weather.wetness, 0.8f);
  // The near ground, where both pictures have the same light but one is soaked.
  EXPECT_LT(MeanIn(wet, 0, 600, 1280, 720), MeanIn(dry, 0, 600, 1280, 720) * 0.85);
  // Streaks: against the even grey sky, far more pixels stand out from their row's neighbours.
  const auto speckle = [](const RgbaImage& image) {
    int bright = 0;
    for (int y = 20; y < 200; y += 2) {
      for (int x = 4; x < image.width - 4; ++x) {
        const double here = MeanIn(image, x, y, x + 1, y + 1);
        const double around = (MeanIn(image, x - 4, y, x - 3, y + 1) + MeanIn(image, x + 3, y, x + 4, y + 1)) * 0.5;
        if (here > around + 25.0) ++bright;
      }
    }
    return bright;
  };
  EXPECT_GT(speckle(wet), speckle(dry) + 200);
}

TEST_F(WeatherPicture, WinterLaysSnowOnTheGroundAndTurnsRainToSnowflakes) {
  const RgbaImage summer = At(12, "Light Rain", 1.0);
  sky->ChangeSeason(Season::Winter);
  const RgbaImage winter = At(12, "Light Rain", 1.5);
  EXPECT_GT(MeanIn(winter, 0, 500, 1280, 720), MeanIn(summer, 0, 500, 1280, 720) * 1.4) << "white ground";
  EXPECT_FALSE(sky->Falling().Rain()->IsPlaying());
  EXPECT_GT(sky->Falling().Snow()->ParticleCount(), 20u);
}

TEST_F(WeatherPicture, AStormFlashesWithLightning) {
  At(12, "Storm", 0.1);
  double darkest = 1e9, brightest = 0.0;
  for (int frame = 0; frame < 60 * 25 && (brightest < darkest * 1.5 || sky->FlashCount() < 1); ++frame) {
    game.RunFrames(1);
    if (frame % 3 != 0 && sky->Flash() < 0.9f) continue;
    const RgbaImage image = windowed->Renderer().Capture();
    const double mean = MeanIn(image, 0, 0, 1280, 720);
    darkest = std::min(darkest, mean);
    brightest = std::max(brightest, mean);
  }
  EXPECT_GE(sky->FlashCount(), 1);
  EXPECT_GT(brightest, darkest * 1.5) << "a flash lights the scene up: " << brightest << " vs " << darkest;
}

}  // namespace
}  // namespace fm
