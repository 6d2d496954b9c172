#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/GalleryScene.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/net/Reachability.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderScene.h"
#include "platform/window/Window.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

int Brightness(const RgbaImage& image, int x, int y) {
  const std::uint32_t p = image.PixelAt(x, y);
  return static_cast<int>((p >> 24 & 255u) + (p >> 16 & 255u) + (p >> 8 & 255u));
}

// The gallery in a real window with a rewarded advert on top: what a player sees mid-video.
TEST(GalleryWindowed, ARewardedOverlayCoversTheGalleryInTheScreenshot) {
  Window::Options options;
  options.size = {1280, 720};
  options.vsync = false;
  std::unique_ptr<Window> window = Window::Open(options);
  std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(*window) : nullptr;
  if (!renderer) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";

  SimulatedAdsSdk network;
  Ads::Use(&network);
  Reachability::SetMode(Reachability::Mode::ForceOnline);
  {
    GameHarness game;
    game.AddPresentation();
    game.GetEngine().AddModule(*window);
    game.GetEngine().AddModule(*renderer);
    renderer->SetOverlay(&game.Ui().DrawList());
    game.RegisterContent();
    game.LoadScene(kGallerySceneName);
    game.RunSeconds(3.0);
    const RgbaImage before = renderer->Capture();

    ASSERT_TRUE(game.Press("ShowRewardedAd"));
    game.RunSeconds(1.0);
    ASSERT_EQ(network.ShowingOverlay(), AdOverlayKind::Rewarded);
    const auto path = game.DataFolder() / "rewarded-overlay.png";
    ASSERT_TRUE(renderer->SaveScreenshot(path.string()));
    const std::optional<RgbaImage> shot = ImageFile::Read(path.string());
    ASSERT_TRUE(shot.has_value());
    // The magenta marker in the corner lies under the dimming panel now.
    EXPECT_LT(Brightness(*shot, 50, 50), Brightness(before, 50, 50) * 3 / 4);
    EXPECT_NE(shot->PixelAt(640, 360), before.PixelAt(640, 360)) << "the advert card sits in the middle";

    game.GetEngine().RemoveModule(*renderer);
    game.GetEngine().RemoveModule(*window);
  }
  Reachability::SetMode(Reachability::Mode::Detect);
  Ads::Use(nullptr);
  RenderScene::Get().fog = FogSettings{};
}

}  // namespace
}  // namespace fm
