#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/FogSettings.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/Texture.h"
#include "support/WindowedDrawing.h"

namespace fm {
namespace {

constexpr glm::ivec2 kSize{320, 240};

struct PictureCase {
  const char* name;
  glm::vec4 tint;
  glm::ivec3 expected;
  /// The picture of a camera that clears to half alpha rather than the opaque one.
  bool see_through_picture = false;
};

// A camera's picture over a stretched view, in a window without depth as the game opens one for
// such a level: the software rasteriser's fast path draws there, and it once tinted pictures in
// the window's byte order wrongly (a dark red for the tinted one, nothing for the see-through one).
TEST(OverlayPicturesWindowed, ACameraPictureKeepsItsColoursShownAsItIsTintedOrSeeThrough) {
  QualitySettings quality;
  quality.SetLevel("Low");
  quality.SetRenderScale(0.5f);
  RenderScene::Get().quality = quality;
  RenderScene::Get().fog = FogSettings{};
  WindowedDrawing drawing(quality, kSize);
  if (!drawing.renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  EXPECT_FALSE(drawing.window->HasDepthBuffer());

  auto& view = drawing.engine.CreateObject("View").AddComponent<Camera>();
  view.clear_color = {0.0f, 0.0f, 1.0f, 1.0f};
  auto& mirror = drawing.engine.CreateObject("Mirror").AddComponent<Camera>();
  mirror.target = Texture::RenderTarget(32, 32);
  mirror.clear_color = {1.0f, 0.0f, 0.5f, 1.0f};
  auto& glass = drawing.engine.CreateObject("Glass").AddComponent<Camera>();
  glass.target = Texture::RenderTarget(32, 32);
  glass.clear_color = {1.0f, 0.0f, 0.5f, 0.5f};

  const PictureCase cases[] = {
      {"as it is", glm::vec4(1.0f), {255, 0, 128}},
      {"tinted", {0.5f, 1.0f, 1.0f, 1.0f}, {128, 0, 128}},
      {"see-through over the blue view", {1.0f, 1.0f, 1.0f, 0.5f}, {128, 0, 191}},
      {"a see-through picture as it is", glm::vec4(1.0f), {128, 0, 191}, true},
  };
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  for (int i = 0; i < 4; ++i) {
    OverlayQuad quad;
    quad.min = {10.0f + 75.0f * i, 10.0f};
    quad.max = quad.min + 60.0f;
    quad.texture = (cases[i].see_through_picture ? glass : mirror).target.get();
    quad.color = cases[i].tint;
    overlay.quads.push_back(quad);
  }
  drawing.renderer->SetOverlay(&overlay);
  drawing.renderer->Capture();
  const RgbaImage image = drawing.renderer->Capture();
  drawing.renderer->SetOverlay(nullptr);

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::uint32_t pixel = image.PixelAt(40 + 75 * i, 40);
    const glm::ivec3 seen{static_cast<int>(pixel >> 24), static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255)};
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_LE(std::abs(seen[channel] - cases[i].expected[channel]), 3)
          << "channel " << channel << ": " << seen[channel] << " for " << cases[i].expected[channel];
    }
  }
}

}  // namespace
}  // namespace fm
