/*
 * Loads the tutorial scene in a window, clicks its mirror button three times and checks that both
 * mirror views in the captured frame hold a varied picture. Spread scores the pixels inside each
 * view's rectangle. Offline mode is forced before the harness exists, and the shared state is
 * reset once the harness has gone out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/GameContent.h"
#include "content/scenes/TutorialScene.h"
#include "game/data/GameController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/Engine.h"
#include "platform/net/Reachability.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/ui/UiModule.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

/// How much the pixels inside `rect` differ from their mean, over r, g and b (0 for a flat fill).
double Spread(const RgbaImage& image, const UiRect& rect) {
  // The result is the root of the variance summed over the three channels. If half the pixels are
  // (0, 0, 0) and half (20, 20, 20), the mean of squares is 600 and the squared means add up to
  // 300, giving about 17.3.
  double sum[3] = {0, 0, 0}, squares = 0.0;
  int count = 0;
  // Four pixels are left off on each side, so a border around the view does not count as picture.
  for (int y = static_cast<int>(rect.min.y) + 4; y < static_cast<int>(rect.max.y) - 4; ++y) {
    for (int x = static_cast<int>(rect.min.x) + 4; x < static_cast<int>(rect.max.x) - 4; ++x) {
      const std::uint32_t p = image.PixelAt(x, y);
      for (int c = 0; c < 3; ++c) {
        const double v = static_cast<double>((p >> (8 * c)) & 0xffu);
        sum[c] += v;
        squares += v * v;
      }
      ++count;
    }
  }
  if (count == 0) return 0.0;
  double mean_squares = squares / count, squared_means = 0.0;
  for (const double s : sum) squared_means += (s / count) * (s / count);
  // Rounding can take the difference just below zero on a flat fill, and sqrt would then give NaN.
  return std::sqrt(std::max(0.0, mean_squares - squared_means));
}

// The mirror buttons teach the mirrors: a view that comes up must show the yard behind, not an
// empty frame.
TEST(TutorialWindowed, AMirrorViewShowsAPictureOnceItsButtonHasShownIt) {
  Reachability::SetMode(Reachability::Mode::ForceOffline);
  {
    GameHarness game;
    game.AddPresentation();
    std::unique_ptr<WindowedHarness> windowed = WindowedHarness::Open(game);
    if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
    game.AddPhysics();
    game.RegisterContent();
    GameController::Instance().CreateDataFile();
    game.LoadScene(kTutorialSceneName);
    auto* tutorial = game.GetEngine().FindFirstOfType<TruckTutorial>();
    ASSERT_NE(tutorial, nullptr);
    for (int frame = 0; frame < 400 && !tutorial->Started(); ++frame) game.RunFrames(1);
    ASSERT_TRUE(tutorial->Started());
    tutorial->OnBtnClick("SideMirrors");
    tutorial->OnBtnClick("SideMirrors");
    tutorial->OnBtnClick("SideMirrors");  // both
    game.RunFrames(10);
    const RgbaImage shot = windowed->Renderer().Capture();
    for (const char* view : {"SideMirrorLeftView", "SideMirrorRightView"}) {
      const UiRect rect = game.Ui().WindowRectOf(view);
      ASSERT_GT(rect.Width(), 20.0f) << view;
      EXPECT_GT(Spread(shot, rect), 12.0) << view << " shows a flat fill";
    }
  }
  VehicleSceneManager::Clear();
  GameController::ResetCrossSceneState();
  Reachability::SetMode(Reachability::Mode::Detect);
}

}  // namespace
}  // namespace fm
