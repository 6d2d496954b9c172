/*
 * Draws one small scene in a real window at noon, sunset and midnight and compares the pictures by
 * average brightness and warmth. Only the clock changes between captures; camera, scenery, season
 * and weather stay put, so the differences come from the hour. The margins are wide because the
 * test asks for clearly different pictures, not exact colours.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

struct Picture {
  double brightness = 0.0;  // mean of r + g + b, 0..765
  double warmth = 0.0;      // mean of r - b
};

// Skips the alpha byte of each pixel. A pixel of 200, 100, 50 adds 350 to brightness and 150 to
// warmth. The image must not be empty, or the means become 0 / 0.
Picture Measure(const RgbaImage& image) {
  Picture picture;
  const std::size_t pixels = image.rgba.size() / 4;
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
    picture.brightness += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
    picture.warmth += static_cast<double>(image.rgba[i]) - image.rgba[i + 2];
  }
  picture.brightness /= static_cast<double>(pixels);
  picture.warmth /= static_cast<double>(pixels);
  return picture;
}

void Put(Engine& engine, Mesh mesh, const glm::vec3& position, const glm::vec3& color) {
  GameObject& object = engine.CreateObject("Scenery");
  object.GetTransform().SetLocalPosition(position);
  Material material;
  material.color = glm::vec4(color, 1.0f);
  object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), material);
}

// A field with a few boxes under the sky, seen slightly upwards so ground, sky and clouds share the frame.
TEST(SkyWindowed, NoonSunsetAndNightLookClearlyDifferent) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  // Must come before windowed is used, as it is null when no window could be opened.
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  Engine& engine = game.GetEngine();
  Put(engine, MeshPrimitives::Plane({800.0f, 800.0f}), {0.0f, 0.0f, 0.0f}, {0.4f, 0.55f, 0.3f});
  for (int i = 0; i < 5; ++i) {
    // Centred at y = 2 with a height of 4, each box stands on the field; the row runs from x =
    // -16, z = 10 to x = 16, z = 34.
    Put(engine, MeshPrimitives::Box({4.0f, 4.0f, 4.0f}), {-16.0f + 8.0f * i, 2.0f, 10.0f + 6.0f * i}, {0.75f, 0.7f, 0.6f});
  }
  GameObject& eye = engine.CreateObject("Main Camera");
  eye.GetTransform().SetLocalPosition({0.0f, 4.0f, -20.0f});
  eye.GetTransform().SetLocalEulerAngles({-12.0f, 0.0f, 0.0f});
  auto& camera = eye.AddComponent<Camera>();

  auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
  sky.automatic_season = false;
  // Chosen before StartSky so that it applies at once and no blend runs during the captures.
  sky.ChangeWeather("Cloudy 2");
  sky.SetCamera(&camera);
  sky.StartSky();

  const auto at = [&](int hour, int minute) {
    sky.SetClock(2021, 1, hour, minute, 0);
    game.RunFrames(2);
    return Measure(windowed->Renderer().Capture());
  };
  const Picture noon = at(12, 0);
  const Picture sunset = at(17, 45);
  const Picture night = at(24, 0);

  EXPECT_GT(noon.brightness, sunset.brightness * 1.2) << noon.brightness << " vs " << sunset.brightness;
  EXPECT_GT(sunset.brightness, night.brightness * 3.0) << sunset.brightness << " vs " << night.brightness;
  // Warmth is compared by difference, not by ratio as brightness is, because red minus blue can be
  // zero or negative.
  EXPECT_GT(sunset.warmth, noon.warmth + 30.0) << "sunset " << sunset.warmth << ", noon " << noon.warmth;
  EXPECT_GT(sunset.warmth, night.warmth + 30.0) << "sunset " << sunset.warmth << ", night " << night.warmth;
  EXPECT_LT(night.brightness, 765.0 * 0.12) << "night is dark";
}

}  // namespace
}  // namespace fm
