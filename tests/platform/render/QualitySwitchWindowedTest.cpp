/*
 * Drives the GL renderer in a real window through two changes that can leave render targets stale.
 * One test switches the quality level between frames and checks that shadow map size, view size,
 * sample count and the drawn shadow fit the new level in the first frame after the switch. The
 * other asks directly for a multisample target larger than the driver allows and counts the log
 * lines. Both skip when no window with OpenGL can be opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlMultisampleTarget.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/window/Window.h"
#include "support/LogCapture.h"
#include "support/WindowedDrawing.h"

namespace fm {
namespace {

constexpr glm::ivec2 kSize{320, 240};

// Adds the top three bytes and leaves out the lowest, so the result runs from 0 to 765; 0xFF800000
// gives 255 + 128 + 0 = 383.
int Brightness(const RgbaImage& image, int x, int y) {
  const std::uint32_t p = image.PixelAt(x, y);
  return static_cast<int>(p >> 24) + static_cast<int>((p >> 16) & 255) + static_cast<int>((p >> 8) & 255);
}

// A ground, a box over it and a low sun: 3 m to the right of the box lies in its shadow.
TEST(QualitySwitchWindowed, EveryLevelSwitchedAtRunTimeDrawsItsShadowsAndSamplesFromTheVeryNextFrame) {
  QualitySettings first;
  first.SetLevel("Ultra");
  RenderScene::Get().quality = first;
  WindowedDrawing drawing(first, kSize);
  if (!drawing.renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  // The fog belongs to the shared RenderScene, so it goes back to its defaults here lest settings
  // from another test tint the pixels compared below.
  RenderScene::Get().fog = FogSettings{};
  Engine& engine = drawing.engine;
  GameObject& eye = engine.CreateObject("Camera");
  eye.GetTransform().SetLocalPosition({0, 20, 0});
  eye.GetTransform().SetLocalEulerAngles({90, 0, 0});
  eye.AddComponent<Camera>().clear_color = {0, 0, 0, 1};
  const auto put = [&](Mesh mesh, const glm::vec3& at) {
    GameObject& object = engine.CreateObject("Thing");
    object.GetTransform().SetLocalPosition(at);
    object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)),
                                      Material{{0.8f, 0.8f, 0.8f, 1.0f}, nullptr, glm::vec3(0.0f)});
  };
  put(MeshPrimitives::Plane({60, 60}), {0, 0, 0});
  put(MeshPrimitives::Box({2, 2, 2}), {0, 3, 0});
  GameObject& sun_object = engine.CreateObject("Sun");
  sun_object.GetTransform().SetLocalEulerAngles({45, 90, 0});
  auto& sun = sun_object.AddComponent<SunLight>();
  sun.color = glm::vec3(1.0f);
  sun.ambient_color = glm::vec3(0.3f);
  // The eye is 20 m up and looks straight down, so half the picture's width spans 20 * tan(30°) *
  // 4/3 = 15.4 m of ground. 3 m is then 3 / 15.4 * 160 = 31 pixels from the centre, column 191;
  // its mirror image, column 129, lies on the sunlit side.
  const int shadowed_x =
      160 + static_cast<int>(std::lround(3.0 / (20.0 * std::tan(glm::radians(30.0)) * 320.0 / 240.0) * 160.0));
  const int lit_x = 320 - shadowed_x;

  // A reference into the shared scene, so each SetLevel below reaches the renderer without making
  // it or the window again.
  QualitySettings& quality = RenderScene::Get().quality;
  // Up and down the list, so every target has to grow and shrink again.
  for (const int level : {5, 0, 2, 5, 3, 1, 4, 0, 5}) {
    quality.SetLevel(level);
    SCOPED_TRACE(quality.LevelName());
    const RgbaImage image = drawing.renderer->Capture();
    const RenderStats& frame = drawing.renderer->LastFrame();
    // A level may ask for shadows and still draw none: per-vertex shading goes without them, and
    // the map size is then expected to be 0.
    const bool shadows = quality.Shadows() != ShadowQuality::Off && quality.Shading() != MeshShading::PerVertex;
    EXPECT_EQ(frame.shadow_map_size, shadows ? quality.ShadowMapSize() : 0);
    const float scale = quality.RenderScale();
    // Only scales below 1 shrink the view, and the conversion drops fractions: 0.5 gives 160x120.
    // A shrunken view is expected to have one sample, whatever the level's multisample count.
    const glm::ivec2 view = scale < 1.0f ? glm::ivec2(glm::vec2(kSize) * scale) : kSize;
    EXPECT_EQ(frame.view_width, view.x);
    EXPECT_EQ(frame.view_height, view.y);
    EXPECT_EQ(frame.view_samples, view == kSize ? quality.MultisampleCount() : 1);
    const int darkening = Brightness(image, lit_x, 120) - Brightness(image, shadowed_x, 120);
    if (shadows) {
      EXPECT_GT(darkening, 200);
    } else {
      EXPECT_LT(std::abs(darkening), 12);
    }
  }
}

TEST(QualitySwitchWindowed, AnOffscreenViewTheDriverRefusesIsLoggedOnceNotEveryFrame) {
  QualitySettings quality;
  WindowedDrawing drawing(quality, kSize);
  if (!drawing.renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  GlApi gl;
  std::string missing;
  ASSERT_TRUE(gl.Load(&Window::GlProcAddress, &missing)) << missing;
  GlMultisampleTarget target(gl);
  GLint largest = 0;
  gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
  // Twice the largest renderbuffer width is certain to be refused, while the small height keeps
  // the request from being huge in both directions.
  const glm::ivec2 too_big{largest * 2, 8};
  LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_FALSE(target.Ensure(too_big, 2));
    // Freeing must not forget the refusal, or the next Ensure would try the same size and log
    // again.
    target.Free();  // as the renderer does when it draws without the target
  }
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(target.Ensure({64, 64}, 2)) << "another size is asked for afresh";
  // GL hands out one error flag per call, so this reads until none is left over from the refused
  // request.
  while (gl.GetError() != GL_NO_ERROR) {
  }
}

}  // namespace
}  // namespace fm
