#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"
#include "support/SkyPicture.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// How far red stands above blue, for the same brightness: warm skies are positive.
double Warmth(const MeanColour& c) { return (c.r - c.b) / std::max(c.Sum(), 1.0); }

/// A window on a flat field, the camera low and looking east and well up, so the picture's top
/// is high sky and its bottom the sky just above the horizon. No clouds: the sky alone.
class SkyGradientPicture : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    saved_quality_ = RenderScene::Get().quality;
    RenderScene::Get().quality.SetLevel(GetParam());
    game.AddPresentation();
    windowed = WindowedHarness::Open(game);
    if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
    Engine& engine = game.GetEngine();
    GameObject& ground = engine.CreateObject("Ground");
    Material grass;
    grass.color = {0.35f, 0.5f, 0.28f, 1.0f};
    ground.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshPrimitives::Plane({600.0f, 600.0f}, 60)), grass);
    GameObject& eye = engine.CreateObject("Main Camera");
    eye.GetTransform().SetLocalPosition({0.0f, 2.0f, 0.0f});
    // Looking east (+x), raised so the lower edge of the picture sits just above the horizon.
    eye.GetTransform().SetLocalEulerAngles({-32.0f, 90.0f, 0.0f});
    camera = &eye.AddComponent<Camera>();
    sky = &StartPictureSky(engine, *camera);
  }
  void TearDown() override { RenderScene::Get().quality = saved_quality_; }

  RgbaImage At(int hour, int minute, const char* weather) {
    sky->SetClock(2021, 1, hour, minute, 0);
    EXPECT_TRUE(sky->ChangeWeather(weather));
    // The clouds of even a clear sky would cover the gradient here and there.
    sky->Clouds().Renderer()->SetEnabled(false);
    game.RunFrames(2);
    sky->Clouds().Renderer()->SetEnabled(false);
    RgbaImage image = windowed->Renderer().Capture();
    if (const char* folder = std::getenv("FURROWMARK_PICTURES")) {
      ImageFile::WritePng(std::string(folder) + "/sky-" + std::to_string(hour) + "-" + weather + ".png", image);
    }
    return image;
  }
  MeanColour Top(const RgbaImage& image) { return MeanColourIn(image, 0, 0, image.width, image.height / 8); }
  MeanColour Horizon(const RgbaImage& image) {
    return MeanColourIn(image, 0, image.height * 7 / 8, image.width, image.height);
  }

  GameHarness game;
  std::unique_ptr<WindowedHarness> windowed;
  Camera* camera = nullptr;
  SkySystem* sky = nullptr;
  QualitySettings saved_quality_;
};

TEST_P(SkyGradientPicture, TheSkyIsDeeperOverheadAndWarmAtTheHorizonAtSunrise) {
  const RgbaImage noon = At(12, 0, "Clear Sky");
  const RgbaImage sunrise = At(8, 0, "Clear Sky");
  const RgbaImage night = At(24, 0, "Clear Sky");
  const RgbaImage overcast = At(12, 0, "Cloudy 4");

  // Noon: a paler horizon under a deeper blue.
  EXPECT_LT(Top(noon).Sum(), Horizon(noon).Sum() - 60.0) << Top(noon).Sum() << " vs " << Horizon(noon).Sum();
  EXPECT_GT(Top(noon).b, Top(noon).r + 80.0) << "overhead is a deep blue";
  // Sunrise: the horizon towards the rising sun is warm, where noon's is cool.
  EXPECT_GT(Warmth(Horizon(sunrise)), 0.05) << Horizon(sunrise).r << " " << Horizon(sunrise).b;
  EXPECT_LT(Warmth(Horizon(noon)), 0.0);
  EXPECT_GT(Warmth(Horizon(sunrise)), Warmth(Horizon(noon)) + 0.15);
  // Night: dark blue to near black.
  EXPECT_LT(Horizon(night).Sum(), 765.0 * 0.1);
  EXPECT_LT(Top(night).Sum(), Horizon(night).Sum() + 1.0);
  EXPECT_GE(Horizon(night).b, Horizon(night).r);
  // Overcast: grey, far less blue than the clear noon overhead.
  const MeanColour grey = Top(overcast);
  EXPECT_LT(grey.b - grey.r, (Top(noon).b - Top(noon).r) * 0.4) << grey.r << " " << grey.b;
}

INSTANTIATE_TEST_SUITE_P(AtEachShading, SkyGradientPicture, ::testing::Values("Very Low", "Medium"),
                         [](const auto& info) { return std::string(info.param[0] == 'V' ? "VeryLow" : "Medium"); });

}  // namespace
}  // namespace fm
