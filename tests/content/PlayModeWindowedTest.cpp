#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/GameContent.h"
#include "content/scenes/DriveHandOver.h"
#include "content/scenes/PlayModeScene.h"
#include "game/data/GameController.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

struct Picture {
  std::string name;
  RgbaImage image;
  double brightness = 0.0;  // mean of r + g + b, 0..765
  double warmth = 0.0;      // mean of r - b
};

Picture Measure(std::string name, RgbaImage image) {
  Picture p{std::move(name), std::move(image)};
  const std::size_t pixels = p.image.rgba.size() / 4;
  for (std::size_t i = 0; i < p.image.rgba.size(); i += 4) {
    p.brightness += p.image.rgba[i] + p.image.rgba[i + 1] + p.image.rgba[i + 2];
    p.warmth += static_cast<double>(p.image.rgba[i]) - p.image.rgba[i + 2];
  }
  p.brightness /= static_cast<double>(pixels);
  p.warmth /= static_cast<double>(pixels);
  return p;
}

/// Mean difference per pixel over r, g and b, 0..765.
double Difference(const RgbaImage& a, const RgbaImage& b) {
  double sum = 0.0;
  for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) sum += std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
  }
  return sum / static_cast<double>(a.rgba.size() / 4);
}

/// Kept after the run for a person to look at: FURROWMARK_TEST_OUTPUT, else test-output beside
/// where the tests run.
std::filesystem::path OutputFolder() {
  const char* chosen = std::getenv("FURROWMARK_TEST_OUTPUT");
  std::filesystem::path folder = chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::current_path() / "test-output";
  folder /= "PlayModeWindowed";
  std::filesystem::create_directories(folder);
  return folder;
}

// The drive at GreenMeadow from the chase camera, as the player first sees it.
TEST(PlayModeWindowed, NoonSunsetNightAndHeavyRainLookClearlyDifferent) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  game.AddPhysics();
  game.RegisterContent();
  GameController::StartingLocation = "GreenMeadow";
  GameController::DestinationLocation = "RiverBend";
  GameController::CurrentTrailer = 1;
  HandOverToTheDrive(GameContent::Load(FURROWMARK_CONTENT_DIR));
  game.LoadScene(kPlayModeSceneName);
  game.RunSeconds(3.5);  // the drive's set-up, which sets the sky from the stored choices
  // The pictures are of the sky and the country; the interface has its own.
  if (GameObject* canvas = game.Find("PlayCanvas")) canvas->Hide();
  SkySystem* sky = game.GetEngine().FindFirstOfType<SkySystem>();
  ASSERT_NE(sky, nullptr);
  // Each picture shows its weather at once rather than part way through a blend.
  sky->weather_blend_seconds = 0.0f;

  const std::filesystem::path folder = OutputFolder();
  const auto shoot = [&](const char* name, int hour, int minute, const char* weather) {
    sky->SetClock(2021, 1, hour, minute, 0);
    EXPECT_TRUE(sky->ChangeWeather(weather)) << weather;
    game.RunSeconds(1.0);  // rain fills the air round the camera
    const std::string path = (folder / (std::string(name) + ".png")).string();
    EXPECT_TRUE(windowed->Renderer().SaveScreenshot(path)) << path;
    return Measure(name, windowed->Renderer().Capture());
  };
  const Picture noon = shoot("noon", 12, 0, "Clear Sky");
  const Picture sunset = shoot("sunset", 17, 45, "Clear Sky");
  const Picture night = shoot("night", 24, 0, "Clear Sky");
  const Picture rain = shoot("heavy-rain", 12, 0, "Heavy Rain");

  for (const Picture* p : {&noon, &sunset, &night, &rain}) {
    EXPECT_TRUE(std::filesystem::exists(folder / (p->name + ".png"))) << p->name;
  }
  const Picture* all[] = {&noon, &sunset, &night, &rain};
  for (std::size_t i = 0; i < 4; ++i) {
    for (std::size_t k = i + 1; k < 4; ++k) {
      EXPECT_GT(Difference(all[i]->image, all[k]->image), 40.0) << all[i]->name << " vs " << all[k]->name;
    }
  }
  EXPECT_GT(noon.brightness, sunset.brightness * 1.15) << noon.brightness << " vs " << sunset.brightness;
  EXPECT_GT(sunset.brightness, night.brightness * 2.5) << sunset.brightness << " vs " << night.brightness;
  EXPECT_GT(sunset.warmth, noon.warmth + 20.0) << "sunset " << sunset.warmth << ", noon " << noon.warmth;
  EXPECT_LT(rain.brightness, noon.brightness * 0.85) << "rain clouds darken the day";
}

}  // namespace
}  // namespace fm
