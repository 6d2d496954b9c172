/*
 * Checks in a real window that a rewarded advert is drawn over the gallery, by comparing pixels
 * captured before and after it opens. The fixture swaps in a simulated network and a forced online
 * state around the test, and without a window the test is skipped.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/scenes/GalleryScene.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "platform/net/Reachability.h"
#include "platform/render/ImageFile.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// Adds the three upper bytes of the packed pixel, giving 0 to 765; the lowest byte is ignored.
int Brightness(const RgbaImage& image, int x, int y) {
  const std::uint32_t p = image.PixelAt(x, y);
  return static_cast<int>((p >> 24 & 255u) + (p >> 16 & 255u) + (p >> 8 & 255u));
}

// The gallery in a real window with a rewarded advert on top: what a player sees mid-video.
class GalleryWindowed : public ::testing::Test {
 protected:
  void SetUp() override {
    Ads::Use(&network);
    Reachability::SetMode(Reachability::Mode::ForceOnline);
  }
  void TearDown() override {
    Reachability::SetMode(Reachability::Mode::Detect);
    Ads::Use(nullptr);
  }
  SimulatedAdsSdk network;
};

TEST_F(GalleryWindowed, ARewardedOverlayCoversTheGalleryInTheScreenshot) {
  {
    // The inner block destroys the window and the game before TearDown takes the simulated network
    // away.
    GameHarness game;
    game.AddPresentation();
    std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
    if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
    game.RegisterContent();
    game.LoadScene(kGallerySceneName);
    game.RunSeconds(3.0);
    const RgbaImage before = windowed->Renderer().Capture();

    ASSERT_TRUE(game.Press("ShowRewardedAd"));
    game.RunSeconds(1.0);
    ASSERT_EQ(network.ShowingOverlay(), AdOverlayKind::Rewarded);
    const auto path = game.DataFolder() / "rewarded-overlay.png";
    ASSERT_TRUE(windowed->Renderer().SaveScreenshot(path.string()));
    const std::optional<RgbaImage> shot = ImageFile::Read(path.string());
    // Bright magenta adds up to 510, and 510 * 3 / 4 is 382 in whole numbers, so the covered
    // marker must come out below that.
    ASSERT_TRUE(shot.has_value());
    // The magenta marker in the corner lies under the dimming panel now.
    EXPECT_LT(Brightness(*shot, 50, 50), Brightness(before, 50, 50) * 3 / 4);
    EXPECT_NE(shot->PixelAt(640, 360), before.PixelAt(640, 360)) << "the advert card sits in the middle";
  }
}

}  // namespace
}  // namespace fm
