/*
 * Checks what becomes of the CPU copies of textures and meshes once the GL renderer has uploaded
 * them. Each test draws a red box on the left and a green one on the right, captures frames across
 * quality levels, then replaces the window and renderer to get a new context. What can be painted
 * again or was kept comes back there; a mesh that gave up its arrays does not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/window/Window.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

constexpr glm::ivec2 kSize{160, 120};

::testing::AssertionResult Shows(const RgbaImage& image, int x, int y, glm::ivec3 expected) {
  // The top three bytes are compared as red, green and blue, and the lowest byte is ignored.
  const std::uint32_t p = image.PixelAt(x, y);
  const glm::ivec3 actual(static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255));
  const glm::ivec3 off = glm::abs(actual - expected);
  // Each channel may be off by 3 to allow for rounding: 252 passes for 255, 251 does not.
  if (off.x <= 3 && off.y <= 3 && off.z <= 3) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

/// A window and its renderer, drawing for `engine`.
struct Screen {
  // Each step depends on the one before, so without a usable display the renderer stays null and
  // the engine is left untouched; tests check the renderer before going on.
  explicit Screen(Engine& engine) : engine(engine) {
    Window::Options options;
    options.title = "Furrowmark uploaded copies test";
    options.size = kSize;
    options.vsync = false;
    window = Window::Open(options);
    if (window) renderer = GlRenderer::Create(*window);
    if (renderer) engine.AddModule(*renderer);
  }
  // The engine was given the renderer by reference, so it must let go of it before the members
  // below are destroyed.
  ~Screen() {
    if (renderer) engine.RemoveModule(*renderer);
  }
  // Must outlive the screen, whose destructor still uses it; the tests declare their engine first
  // for that reason.
  Engine& engine;
  // Declared before the renderer so that it is destroyed after it: the renderer's GL objects need
  // the window's context to the end.
  std::unique_ptr<Window> window;
  std::unique_ptr<GlRenderer> renderer;
};

// Once on the GPU, a painted picture's own pixels go; every quality level still draws it from
// the GPU's copy, and a renderer with a new context (the window made again) paints it afresh.
TEST(UploadedCopiesWindowed, APaintedPictureDrawsOnEveryLevelAndInANewContextAfterItsPixelsWent) {
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  auto screen = std::make_unique<Screen>(engine);
  if (!screen->renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  RenderScene::Get().fog = FogSettings{};
  QualitySettings& quality = RenderScene::Get().quality;
  // The quality settings are shared by the whole process, so the test starts from the defaults and
  // puts them back at its end.
  quality = QualitySettings{};
  GameObject& eye = engine.CreateObject("Camera");
  eye.GetTransform().SetLocalPosition({0, 0, -4});
  eye.AddComponent<Camera>().clear_color = {0, 0, 1, 1};
  int paintings = 0;
  auto picture = Texture::Painted(2, 2, [&paintings] {
    ++paintings;
    return std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
  });
  auto given = Texture::FromPixels(1, 1, {0, 255, 0, 255});
  const auto put = [&](float x, const std::shared_ptr<Texture>& texture) {
    GameObject& object = engine.CreateObject("Box");
    object.GetTransform().SetLocalPosition({x, 0, 0});
    object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshPrimitives::Box({1.5f, 1.5f, 1.5f})),
                                      Material{glm::vec4(1.0f), texture, glm::vec3(0.0f)});
  };
  put(-1.2f, picture);
  put(1.2f, given);
  // Columns 40 and 120 are the middles of the picture's left and right halves, where the two boxes
  // stand. The scene has no sun, and the expected colours are the textures' own.
  const auto expect_both = [&](const RgbaImage& image) {
    EXPECT_TRUE(Shows(image, 40, 60, {255, 0, 0})) << "the painted picture";
    EXPECT_TRUE(Shows(image, 120, 60, {0, 255, 0})) << "the given one";
  };

  // The first capture uploads both textures, and that upload is what reads, and so paints, the
  // picture.
  expect_both(screen->renderer->Capture());
  EXPECT_EQ(paintings, 1);
  EXPECT_FALSE(picture->HoldsPixels()) << "uploaded, its pixels are the GPU's to keep";
  EXPECT_TRUE(given->HoldsPixels()) << "nothing could give these again";

  for (const int level : {0, 5, 2, 0}) {
    quality.SetLevel(level);
    SCOPED_TRACE(quality.LevelName());
    expect_both(screen->renderer->Capture());
  }
  EXPECT_EQ(paintings, 1) << "a level switch keeps the context and what it holds";

  // The old screen has to go first: assigning a new one directly would build it while the old
  // window and renderer were still alive and registered with the engine.
  screen.reset();
  screen = std::make_unique<Screen>(engine);
  ASSERT_TRUE(screen->renderer);
  expect_both(screen->renderer->Capture());
  // The new context had no copy to draw from, so the picture was painted a second time and its
  // pixels released once more.
  EXPECT_EQ(paintings, 2);
  EXPECT_FALSE(picture->HoldsPixels());
  quality = QualitySettings{};
}

// A mesh marked to let its arrays go keeps its counts and bounds, so it is still culled, counted
// and drawn (shadows too) on every level; an unmarked one, which others may read, keeps its arrays.
TEST(UploadedCopiesWindowed, AMeshReleasedOnUploadDrawsOnEveryLevelWhileAnUnmarkedOneKeepsItsArrays) {
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  auto screen = std::make_unique<Screen>(engine);
  if (!screen->renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  RenderScene::Get().fog = FogSettings{};
  QualitySettings& quality = RenderScene::Get().quality;
  quality = QualitySettings{};
  GameObject& eye = engine.CreateObject("Camera");
  eye.GetTransform().SetLocalPosition({0, 0, -4});
  eye.AddComponent<Camera>().clear_color = {0, 0, 1, 1};
  const auto put = [&](float x, const glm::vec4& colour) -> Mesh& {
    GameObject& object = engine.CreateObject("Box");
    object.GetTransform().SetLocalPosition({x, 0, 0});
    auto& renderer = object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshPrimitives::Box({1.5f, 1.5f, 1.5f})),
                                                       Material{colour, nullptr, glm::vec3(0.0f)});
    // The mesh stays owned by its component, so the reference holds for as long as the object
    // keeps it.
    return *renderer.mesh;
  };
  Mesh& released = put(-1.2f, {1, 0, 0, 1});
  // Set before the first capture, because the upload made there is the moment the arrays are let
  // go.
  released.release_after_upload = true;
  const Mesh& kept = put(1.2f, {0, 1, 0, 1});
  // Read from the kept mesh. Both boxes are made alike, so one count serves for each of them and a
  // frame must show twice as many.
  const std::size_t triangles = kept.TriangleCount();
  const auto expect_both = [&](const RgbaImage& image) {
    EXPECT_TRUE(Shows(image, 40, 60, {255, 0, 0})) << "the released mesh";
    EXPECT_TRUE(Shows(image, 120, 60, {0, 255, 0})) << "the kept one";
    EXPECT_EQ(screen->renderer->LastFrame().triangles, static_cast<std::uint64_t>(2 * triangles));
  };

  expect_both(screen->renderer->Capture());
  EXPECT_TRUE(released.IsReleased());
  EXPECT_TRUE(released.positions.empty() && released.indices.empty());
  // The count has to outlast the index array it would otherwise be worked out from.
  EXPECT_EQ(released.TriangleCount(), triangles);
  EXPECT_FALSE(released.GetBounds().IsEmpty()) << "culling still needs its box";
  EXPECT_FALSE(kept.IsReleased());
  // Three indices make a triangle, so this shows the whole index array is still there.
  EXPECT_EQ(kept.indices.size(), 3 * triangles);

  for (const int level : {5, 0, 2, 4}) {
    quality.SetLevel(level);
    SCOPED_TRACE(quality.LevelName());
    expect_both(screen->renderer->Capture());
  }

  // Filled again and marked changed, the mesh is its own again and uploads anew.
  released = MeshPrimitives::Box({1.5f, 1.5f, 1.5f});
  EXPECT_FALSE(released.IsReleased());
  expect_both(screen->renderer->Capture());
  // The release mark is not set again after the refill, yet the arrays go once more with the next
  // upload.
  EXPECT_TRUE(released.IsReleased());

  // A later context has nothing to upload: the mesh is left out with a log line.
  screen.reset();
  // Starts before the new screen exists, so it catches what the renderer logs while drawing its
  // first frame.
  LogCapture log;
  screen = std::make_unique<Screen>(engine);
  ASSERT_TRUE(screen->renderer);
  const RgbaImage image = screen->renderer->Capture();
  // Blue is the camera's clear colour: nothing is drawn where the released box stood, while the
  // kept one beside it uploads again.
  EXPECT_TRUE(Shows(image, 40, 60, {0, 0, 255}));
  EXPECT_TRUE(Shows(image, 120, 60, {0, 255, 0}));
  EXPECT_TRUE(log.Contains("released its arrays"));
  quality = QualitySettings{};
}

}  // namespace
}  // namespace fm
