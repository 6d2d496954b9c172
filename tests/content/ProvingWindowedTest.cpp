#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "content/scenes/ProvingScene.h"
#include "game/drive/TrailerScriptUpdated.h"
#include "platform/render/ImageFile.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// The test field in a real window after coupling and a short tow: the chase camera shows the
// tractor with the trailer behind it, not the inside of either.
TEST(ProvingWindowed, TheChaseViewOfATowShowsTheTractorOverItsTrailer) {
  GameHarness game;
  game.AddPresentation();
  std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
  if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
  game.AddPhysics();
  game.RegisterContent();
  game.LoadScene(kProvingSceneName);
  game.RunFrames(2);
  auto* tractor = game.GetEngine().FindFirstOfType<VehicleController>();
  auto* trailer = game.GetEngine().FindFirstOfType<TrailerScriptUpdated>();
  ASSERT_TRUE(tractor && trailer);
  tractor->can_control = false;
  game.RunSeconds(2.5);
  tractor->brake_input = 0.4f;
  for (int i = 0; i < 600 && tractor->AttachedTrailer() == nullptr; ++i) game.RunFrames(1);
  ASSERT_NE(tractor->AttachedTrailer(), nullptr);
  tractor->brake_input = 0.0f;
  game.RunSeconds(0.6);
  tractor->throttle_input = 0.7f;
  tractor->steer_input = 0.3f;
  game.RunSeconds(4.0);

  const char* folder = std::getenv("FURROWMARK_SHOTS");
  const auto path = (folder ? std::filesystem::path(folder) : game.DataFolder()) / "proving-tow.png";
  ASSERT_TRUE(windowed->Renderer().SaveScreenshot(path.string()));
  const std::optional<RgbaImage> shot = ImageFile::Read(path.string());
  ASSERT_TRUE(shot.has_value());
  // The tractor's red body shows over the trailer in the middle of the picture.
  int red = 0;
  for (int y = 200; y < 560; y += 4) {
    for (int x = 400; x < 880; x += 4) {
      const std::uint32_t p = shot->PixelAt(x, y);
      const int r = static_cast<int>(p >> 24 & 255u);
      const int g = static_cast<int>(p >> 16 & 255u);
      const int b = static_cast<int>(p >> 8 & 255u);
      red += r > 120 && g < 80 && b < 80;
    }
  }
  EXPECT_GT(red, 15) << "saved as " << path;
}

}  // namespace
}  // namespace fm
