#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Camera.h"
#include "platform/render/FogSettings.h"
#include "platform/render/OverlayDrawList.h"
#include "platform/render/Texture.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPlacement.h"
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

/// The lowest level, set for the scene (without fog) as for the window opened for it.
QualitySettings LowestLevel() {
  QualitySettings quality;
  quality.SetLevel("Very Low");
  RenderScene::Get().quality = quality;
  RenderScene::Get().fog = FogSettings{};
  return quality;
}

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

// Text of an opaque colour is drawn from glyphs baked in its colour, untinted, by the fast path;
// text the least bit see-through keeps the coverage glyphs, tinted by the general path. Both
// must give the same picture, glyphs between texels included.
TEST(OverlayPicturesWindowed, TextOfAnOpaqueColourLooksAsItDoesFromCoverageGlyphs) {
  WindowedDrawing drawing(LowestLevel(), kSize);
  if (!drawing.renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  drawing.engine.CreateObject("View").AddComponent<Camera>().clear_color = {0.1f, 0.2f, 0.4f, 1.0f};

  Text label("Furrowmark 42 km/h", 23.0f);
  UiPlacement placement;
  placement.local = {{0.0f, 0.0f}, {300.0f, 40.0f}};
  placement.offset = {10.3f, 150.6f};  // glyphs between texels
  placement.window_height = static_cast<float>(kSize.y);
  const auto draw = [&](float alpha, bool expect_coloured) {
    label.color = {1.0f, 0.8f, 0.25f, alpha};
    OverlayDrawList overlay;
    overlay.window_size = kSize;
    label.Draw(placement, GraphicPaint{}, overlay.quads);
    EXPECT_GT(overlay.quads.size(), 10u);
    for (const OverlayQuad& quad : overlay.quads) EXPECT_EQ(quad.is_text, !expect_coloured);
    drawing.renderer->SetOverlay(&overlay);
    drawing.renderer->Capture();
    RgbaImage image = drawing.renderer->Capture();
    drawing.renderer->SetOverlay(nullptr);
    return image;
  };
  const RgbaImage coloured = draw(1.0f, true);
  const RgbaImage coverage = draw(0.999f, false);
  int differing = 0;
  int inked = 0;
  for (int y = 40; y < 100; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      const std::uint32_t a = coloured.PixelAt(x, y);
      const std::uint32_t b = coverage.PixelAt(x, y);
      bool near = true;
      for (int shift : {24, 16, 8}) near = near && std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) <= 3;
      differing += near ? 0 : 1;
      inked += ((a >> 24) & 255) > 128 ? 1 : 0;
    }
  }
  EXPECT_GT(inked, 100) << "the text shows";
  EXPECT_EQ(differing, 0);
}

// The stretched view is not copied where opaque interface will paint, and only there: with the
// last frame's picture still in the window, no pixel of it may show round an opaque panel placed
// between pixels, nor under a see-through one.
TEST(OverlayPicturesWindowed, TheStretchedViewShowsEverywhereOpaqueInterfaceDoesNotPaint) {
  WindowedDrawing drawing(LowestLevel(), kSize);
  if (!drawing.renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  auto& view = drawing.engine.CreateObject("View").AddComponent<Camera>();
  view.clear_color = {1.0f, 0.0f, 0.0f, 1.0f};
  drawing.renderer->Capture();

  view.clear_color = {0.0f, 0.0f, 1.0f, 1.0f};
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  OverlayQuad panel;
  panel.min = {50.3f, 40.6f};
  panel.max = {170.7f, 150.2f};
  panel.color = {0.0f, 1.0f, 0.0f, 1.0f};
  OverlayQuad glass = panel;
  glass.min = {200.5f, 60.5f};
  glass.max = {300.0f, 200.0f};
  glass.color.a = 0.5f;
  overlay.quads = {panel, glass};
  drawing.renderer->SetOverlay(&overlay);
  const RgbaImage image = drawing.renderer->Capture();
  drawing.renderer->SetOverlay(nullptr);

  int red = 0;
  int green = 0;
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      const std::uint32_t pixel = image.PixelAt(x, y);
      red += (pixel >> 24) > 8 ? 1 : 0;
      green += ((pixel >> 16) & 255) > 247 ? 1 : 0;
    }
  }
  EXPECT_EQ(red, 0) << "pixels of the last frame left showing";
  EXPECT_NEAR(green, 120 * 110, 240) << "the opaque panel";
}

}  // namespace
}  // namespace fm
