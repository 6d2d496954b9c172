/*
 * Draws small scenes through a real OpenGL window and checks the pixels and the draw counts. A
 * test builds its scene with the fixture's helpers, which add cameras and meshes to a fresh
 * engine, then draws it with the engine's frame or with a capture. A capture draws the scene anew,
 * so a changed setting, material or overlay shows in the next one without an engine frame between,
 * and the last-frame counters then describe that draw. Fog and quality live in one process-wide
 * scene object, so they are put back around the tests. The renderer keeps a bare pointer to its
 * overlay, which must therefore outlive the draws that use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ImageFile.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/window/Window.h"
#include "support/ClusteredBoxes.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// Pixel positions in the tests follow from this size and a 60 degree vertical view. For a box face
// 4 m away, half the view is 4 * tan(30) = 2.31 m over 120 pixels, or 52 pixels a metre, so a 2 m
// box spans x 108 to 212. Another size would move the probes off their targets.
constexpr glm::ivec2 kSize{320, 240};

// Channels run from 0 to 255 and are signed, so the difference of two colours can go below zero
// without wrapping.
struct Rgb {
  int r, g, b;
};

// Unpacks a pixel stored with red in the highest byte and alpha in the lowest. Alpha is dropped,
// so a test that cares about it reads the packed value itself.
Rgb At(const RgbaImage& image, int x, int y) {
  const std::uint32_t p = image.PixelAt(x, y);
  return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255)};
}

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
  // Each channel must lie within the tolerance by itself, the limit included. The default of 3
  // absorbs rounding: 0.1 of full colour is 25.5, which may come back as 25 or 26.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected ("
                                       << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// The sum runs from 0 to 765, so limits on it are three times what they would be for one channel.
int Brightness(const Rgb& c) { return c.r + c.g + c.b; }

/// An interface of one plain panel over the test window.
OverlayDrawList OnePanel(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
  OverlayDrawList overlay;
  // With the overlay as large as the window, quad coordinates are window pixels counted from the
  // top left.
  overlay.window_size = kSize;
  OverlayQuad panel;
  panel.min = min;
  panel.max = max;
  panel.color = color;
  overlay.quads = {panel};
  return overlay;
}

/// Which halves (0 the top, 1 the bottom) of a 128-pixel-high picture shown at the top left are
/// blue along its left edge.
std::set<int> BlueHalves(const RgbaImage& image) {
  // One blue row is enough to count a half, so the size of the set tells how many halves have been
  // redrawn since the clear colour turned blue. Scene objects must stay clear of column 2 for this
  // to hold.
  std::set<int> halves;
  for (int y = 0; y < 128; ++y) {
    if (Near(At(image, 2, y), {0, 0, 255}, 8)) halves.insert(y < 64 ? 0 : 1);
  }
  return halves;
}

struct Probe {
  int x, y;
  Rgb expected;
};

// Uses EXPECT rather than ASSERT, so one run reports all the probes that fail, each with its
// position.
void ExpectPixels(const RgbaImage& image, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) EXPECT_TRUE(Near(At(image, p.x, p.y), p.expected)) << "at " << p.x << "," << p.y;
}

// One window and renderer for the whole suite (opening a GL window is the slow part); each test
// has its own engine and scene, and the process-wide render settings are reset.
class GlRendererTest : public ::testing::Test {
 protected:
  // If the window or the renderer can't be made, the static pointers stay null and SetUp skips
  // each test instead of failing it.
  static void SetUpTestSuite() {
    Window::Options options;
    options.title = "Furrowmark render test";
    options.size = kSize;
    options.vsync = false;
    // The statics take over ownership here, and TearDownTestSuite deletes what they point to.
    window_ = Window::Open(options).release();
    if (window_ != nullptr) renderer_ = GlRenderer::Create(*window_).release();
  }
  static void TearDownTestSuite() {
    // The renderer was created on the window, so it goes first, while that window still exists.
    delete renderer_;
    delete window_;
    renderer_ = nullptr;
    window_ = nullptr;
  }

  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, but TearDown still runs, which is why
    // that one checks the renderer for null.
    if (renderer_ == nullptr) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
    // A framebuffer of another size, as on a scaled display, would make the fixed pixel positions
    // meaningless, so the test stops here.
    ASSERT_EQ(renderer_->FrameSize(), kSize);
    RenderScene::Get().fog = FogSettings{};
    RenderScene::Get().quality = QualitySettings{};
    // Pictures are read pixel for pixel: the view at the window's own size unless a test says so.
    RenderScene::Get().quality.SetRenderScale(1.0f);
    // Starts without an interface, so a test that sets none sees only its scene.
    renderer_->SetOverlay(nullptr);
    engine_ = std::make_unique<Engine>(std::make_unique<VirtualClock>(1.0 / 60.0));
    // The engine gets the renderer by reference and a new engine is made per test, while the
    // renderer lives on for the suite.
    engine_->AddModule(*renderer_);
  }
  void TearDown() override {
    // Destroys the test's scene while the renderer it was registered with is still alive.
    engine_.reset();
    // Overlays declared in a test body are gone by now, so the renderer must let go of its pointer
    // before the next draw.
    if (renderer_ != nullptr) renderer_->SetOverlay(nullptr);
    RenderScene::Get().quality = QualitySettings{};
  }

  // Each call adds another camera, so calling it twice gives two views. Angles are in degrees, and
  // with none the camera looks along +z: from z = -5 it faces the origin. The clear colour is
  // black, so undrawn parts read as 0, 0, 0. The engine owns the camera, and the reference is good
  // only while the engine lives.
  Camera& CameraAt(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f)) {
    GameObject& object = engine_->CreateObject("Camera");
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalEulerAngles(euler);
    auto& camera = object.AddComponent<Camera>();
    camera.clear_color = {0.0f, 0.0f, 0.0f, 1.0f};
    return camera;
  }
  // Gives each object a mesh of its own and a material with no texture. Without a sun in the scene
  // the colour reaches the screen unshaded, which lets tests expect exact values. The result can
  // be used to change the material or the transform afterwards.
  MeshRenderer& Put(Mesh mesh, const glm::vec3& position, const glm::vec4& color) {
    GameObject& object = engine_->CreateObject("Thing");
    object.GetTransform().SetLocalPosition(position);
    return object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), Material{color, nullptr, glm::vec3(0.0f)});
  }

  // Shows `texture` over the window from its top left corner to `corner`.
  void ShowPicture(const Texture& texture, const glm::vec2& corner) {
    // Fills the fixture's overlay instead of a local one because the renderer still reads it after
    // this function returns. The quad holds only a pointer to the texture, so the texture must
    // stay alive as well.
    picture_overlay_.window_size = kSize;
    OverlayQuad picture;
    picture.max = corner;
    picture.texture = &texture;
    picture_overlay_.quads = {picture};
    renderer_->SetOverlay(&picture_overlay_);
  }

  // Owned by the suite's set-up and tear-down and shared by its tests; both are null when no
  // display is available.
  static Window* window_;
  static GlRenderer* renderer_;
  // Must live as long as the test's draws, since the renderer points at it once ShowPicture has
  // run.
  OverlayDrawList picture_overlay_;
  std::unique_ptr<Engine> engine_;
};

Window* GlRendererTest::window_ = nullptr;
GlRenderer* GlRendererTest::renderer_ = nullptr;

// Checks the desktop and the ES form of the shaders as far as the current context accepts them. An
// unsupported dialect is noted and passed over rather than failed.
TEST_F(GlRendererTest, BothShaderDialectsCompileAndLink) {
  int checked = 0;
  for (ShaderLanguage language : {ShaderLanguage::Glsl330, ShaderLanguage::GlslEs300}) {
    if (!renderer_->Supports(language)) {
      std::printf("[   NOTE   ] %s is not supported by this context; checking the other dialect only\n",
                  ShaderSource::Name(language));
      continue;
    }
    // The check returns the error text, so an empty string means success and a failure prints what
    // went wrong.
    EXPECT_EQ(renderer_->CheckShaders(language), "") << ShaderSource::Name(language);
    ++checked;
  }
  // Without this, a context that supports neither dialect would pass with nothing checked.
  EXPECT_GE(checked, 1);
}

TEST_F(GlRendererTest, ScreenshotShowsTheBoxColourAtTheCentre) {
  CameraAt({0, 0, -5}).clear_color = {0.1f, 0.2f, 0.3f, 1.0f};
  Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 0}, {0.8f, 0.2f, 0.1f, 1.0f});
  TempFolder folder;
  const std::string path = (folder.Path() / "frame.png").string();
  // The request is made before the frame because that frame writes the file, which is read back
  // right after it.
  renderer_->RequestScreenshot(path);
  engine_->RunFrame();

  const std::optional<RgbaImage> shot = ImageFile::Read(path);
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->width, kSize.x);
  ASSERT_EQ(shot->height, kSize.y);
  // The unlit colour times 255: 0.8 gives 204, 0.2 gives 51 and 0.1 gives 25.5, so 26. The pixel
  // at 5, 5 lies outside the box and shows the clear colour in the same way.
  EXPECT_TRUE(Near(At(*shot, 160, 120), {204, 51, 26}));
  EXPECT_TRUE(Near(At(*shot, 5, 5), {26, 51, 77}));
  // The lowest byte is alpha: the saved picture must be opaque.
  EXPECT_EQ(shot->PixelAt(160, 120) & 255u, 255u);
  EXPECT_EQ(renderer_->LastFrame().meshes_drawn, 1);
  // Six faces of two triangles; faces turned away from the camera count too.
  EXPECT_EQ(renderer_->LastFrame().triangles, 12u);
}

TEST_F(GlRendererTest, AClusteredMeshDrawsTheClustersInViewAndNothingWhenNoneIs) {
  CameraAt({0, 0, -5});
  // The middle cluster lies far off to the side, so the two in view are separate ranges.
  Put(ClusteredBoxes({-1.5f, 40.0f, 1.5f}), {0, 0, 0}, {0.8f, 0.2f, 0.1f, 1.0f});
  // Both of this mesh's clusters are outside the view, which reaches less than 4 m to either side
  // at the origin, so the whole mesh must be left out.
  Put(ClusteredBoxes({-40.0f, 40.0f}), {0, 0, 0}, {0.1f, 0.8f, 0.1f, 1.0f});
  engine_->RunFrame();
  const RgbaImage image = renderer_->Capture();
  ExpectPixels(image, {{96, 120, {204, 51, 26}}, {224, 120, {204, 51, 26}}, {160, 120, {0, 0, 0}}});
  EXPECT_EQ(renderer_->LastFrame().meshes_drawn, 1);
  // Two clusters of 12 triangles from the first mesh. The one in between and the whole second mesh
  // add nothing, and the two separate ranges still count as one mesh.
  EXPECT_EQ(renderer_->LastFrame().triangles, 24u);
}

// The box spans heights 2 to 4 and x -1 to 1. Light falling at 45 degrees towards +x moves its
// shadow sideways by the height, so the shadow covers x 1 to 5 and the probe at 3 m sits in its
// middle. Seen from above, the box covers only about 13 pixels either side of the centre, so it
// hides neither probe.
TEST_F(GlRendererTest, SunShadowsDarkenTheGroundBesideACaster) {
  CameraAt({0, 20, 0}, {90, 0, 0});  // looking straight down, +x to the right
  Put(MeshPrimitives::Plane({60, 60}), {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1.0f});
  Put(MeshPrimitives::Box({2, 2, 2}), {0, 3, 0}, {0.8f, 0.8f, 0.8f, 1.0f});
  GameObject& sun_object = engine_->CreateObject("Sun");
  sun_object.GetTransform().SetLocalEulerAngles({45, 90, 0});  // down and towards +x
  auto& sun = sun_object.AddComponent<SunLight>();
  sun.color = glm::vec3(1.0f);
  sun.ambient_color = glm::vec3(0.3f);
  engine_->RunFrame();

  // Ground 3 m to the right of the box lies in its shadow; 3 m to the left is in the sun.
  const int shadowed_x = 160 + static_cast<int>(std::lround(3.0 / (20.0 * std::tan(glm::radians(30.0)) * 320.0 / 240.0) * 160.0));
  // From 20 m up, half the view is 20 * tan(30) * 4/3 = 15.4 m over 160 pixels, so 3 m is 31
  // pixels. The shadowed probe is at x 191 and the lit one at its mirror image, 129.
  const int lit_x = 320 - shadowed_x;
  RgbaImage image = renderer_->Capture();
  const int lit = Brightness(At(image, lit_x, 120));
  const int shadowed = Brightness(At(image, shadowed_x, 120));
  // Three channels of 255 times the ground's 0.8, times ambient 0.3 plus the sun's cosine of 45
  // degrees, 0.707: about 616. In the shadow only the ambient part is left, about 184.
  EXPECT_NEAR(lit, 3 * 255 * 0.8 * (0.3 + std::sqrt(0.5)), 12);
  EXPECT_NEAR(shadowed, 3 * 255 * 0.8 * 0.3, 12);
  EXPECT_GT(renderer_->LastFrame().shadow_casters, 0);

  // With shadows off, the same spot must come up to the lit brightness, which shows that the
  // darkness came from the shadow and not from the shading.
  RenderScene::Get().quality.SetShadows(ShadowQuality::Off);
  image = renderer_->Capture();
  EXPECT_NEAR(Brightness(At(image, shadowed_x, 120)), lit, 6);
  EXPECT_EQ(renderer_->LastFrame().shadow_casters, 0);
}

// Takes the per-pixel picture as the reference and compares both per-vertex shadings with it at
// the same lit and shadowed spots.
TEST_F(GlRendererTest, PerVertexShadingLightsTheGroundAlikeAndCastsShadowsOnlyWithShadowsOn) {
  CameraAt({0, 20, 0}, {90, 0, 0});
  Put(MeshPrimitives::Plane({60, 60}), {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1.0f});
  Put(MeshPrimitives::Box({2, 2, 2}), {0, 3, 0}, {0.8f, 0.8f, 0.8f, 1.0f});
  GameObject& sun_object = engine_->CreateObject("Sun");
  sun_object.GetTransform().SetLocalEulerAngles({45, 90, 0});
  auto& sun = sun_object.AddComponent<SunLight>();
  sun.color = glm::vec3(1.0f);
  sun.ambient_color = glm::vec3(0.3f);
  const int shadowed_x = 160 + static_cast<int>(std::lround(3.0 / (20.0 * std::tan(glm::radians(30.0)) * 320.0 / 240.0) * 160.0));
  const int lit_x = 320 - shadowed_x;
  const RgbaImage per_pixel = renderer_->Capture();
  const int lit = Brightness(At(per_pixel, lit_x, 120));
  // Makes sure the reference really holds a shadow. Otherwise the comparisons below could pass on
  // evenly lit ground.
  ASSERT_LT(Brightness(At(per_pixel, shadowed_x, 120)), lit - 100);

  struct Case {
    MeshShading shading;
    bool shadowed;
  };
  for (const Case& c : {Case{MeshShading::PerVertex, false}, Case{MeshShading::PerVertexWithShadows, true}}) {
    SCOPED_TRACE(c.shadowed ? "per vertex with shadows" : "per vertex");
    RenderScene::Get().quality.SetShading(c.shading);
    const RgbaImage image = renderer_->Capture();
    EXPECT_NEAR(Brightness(At(image, lit_x, 120)), lit, 6);
    if (c.shadowed) {
      EXPECT_NEAR(Brightness(At(image, shadowed_x, 120)), Brightness(At(per_pixel, shadowed_x, 120)), 12);
      EXPECT_GT(renderer_->LastFrame().shadow_casters, 0);
    } else {
      EXPECT_NEAR(Brightness(At(image, shadowed_x, 120)), lit, 6);
      EXPECT_EQ(renderer_->LastFrame().shadow_casters, 0) << "no shadow pass for a shading that cannot show it";
    }
  }
}

// The wall's front face is 99.5 m away. Fog from 0 to 50 m covers it fully, and fog from 200 m on
// doesn't reach it. Fog from 50 to 150 m leaves (150 - 99.5) / 100 = 0.505, or red 129, straight
// ahead. At the wall's corners, about 103.4 m off, it leaves 0.466, or red 119. The range 90 to
// 150 takes in both.
TEST_F(GlRendererTest, PerVertexShadingFogsFarObjects) {
  RenderScene::Get().quality.SetShading(MeshShading::PerVertex);
  CameraAt({0, 0, 0});
  Put(MeshPrimitives::Box({40, 40, 1}), {0, 0, 100}, {1, 0, 0, 1});
  FogSettings& fog = RenderScene::Get().fog;
  fog.color = {0.0f, 1.0f, 0.0f};
  fog.enabled = true;
  fog.mode = FogSettings::Mode::Linear;
  struct Case {
    float start, end;
    int min_red, max_red;
  };
  // All fog, none, and part way: the distance is worked out at the corners, so only roughly.
  for (const Case& c : {Case{0.0f, 50.0f, 0, 4}, Case{200.0f, 300.0f, 251, 255}, Case{50.0f, 150.0f, 90, 150}}) {
    fog.start = c.start;
    fog.end = c.end;
    const Rgb centre = At(renderer_->Capture(), 160, 120);
    EXPECT_GE(centre.r, c.min_red) << c.start << "-" << c.end;
    EXPECT_LE(centre.r, c.max_red) << c.start << "-" << c.end;
    // Fog takes away as much red as it adds green, so the sum stays at full brightness whatever
    // the share.
    EXPECT_NEAR(centre.r + centre.g, 255, 4) << "red and fog green blend";
  }
}

// Per-vertex views switch between a textured and a colour-only program mesh by mesh.
TEST_F(GlRendererTest, PerVertexShadingDrawsTexturedColouredAndCutMeshesInOneView) {
  RenderScene::Get().quality.SetShading(MeshShading::PerVertex);
  CameraAt({0, 0, -5}).clear_color = {0.0f, 0.0f, 1.0f, 1.0f};
  // The white colour leaves the texture's red as it is. This box reaches from beyond the left edge
  // to about x 82, the right-hand one starts near 238, and the cut one would fill 108 to 212, so
  // each probe meets one box.
  MeshRenderer& textured = Put(MeshPrimitives::Box({2, 2, 2}), {-2.5f, 0, 0}, glm::vec4(1.0f));
  textured.material.texture = Texture::Solid(255, 0, 0);
  Put(MeshPrimitives::Box({2, 2, 2}), {2.5f, 0, 0}, {0, 1, 0, 1});
  // No texture, but a colour whose alpha is under the cut-off: not drawn at all.
  MeshRenderer& cut = Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 0}, {1, 1, 1, 0.25f});
  cut.material.alpha_cutoff = 0.5f;
  // The second draw starts from the GL state the first one left behind, so a program or texture
  // that isn't set again would show there.
  for (int frame = 0; frame < 2; ++frame) {
    const RgbaImage image = renderer_->Capture();
    EXPECT_TRUE(Near(At(image, 30, 120), {255, 0, 0})) << frame;
    EXPECT_TRUE(Near(At(image, 160, 120), {0, 0, 255})) << frame;
    EXPECT_TRUE(Near(At(image, 290, 120), {0, 255, 0})) << frame;
  }
}

// The quads share x 80 to 120 and y 60 to 90. At 119, 89 half-transparent blue over red gives 128,
// 0, 128, while the other order would hide the blue. The probes also fix the edges: the minimum
// belongs to the quad and the maximum does not, so 40, 30 is red, and 39, 30 and 200, 200 are
// black.
TEST_F(GlRendererTest, OverlayQuadsDrawInOrderWithBlendingAtTheirPixels) {
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  OverlayQuad red;
  red.min = {40, 30};
  red.max = {120, 90};
  red.color = {1, 0, 0, 1};
  // Copies the red quad for its remaining fields; position, size and colour are all replaced.
  OverlayQuad half_blue = red;
  half_blue.min = {80, 60};
  half_blue.max = {200, 200};
  half_blue.color = {0, 0, 1, 0.5f};
  overlay.quads = {red, half_blue};
  renderer_->SetOverlay(&overlay);
  engine_->RunFrame();

  const RgbaImage image = renderer_->Capture();
  ExpectPixels(image, {Probe{40, 30, {255, 0, 0}}, Probe{60, 45, {255, 0, 0}}, Probe{119, 89, {128, 0, 128}},
                       Probe{150, 150, {0, 0, 128}}, Probe{39, 30, {0, 0, 0}}, Probe{40, 29, {0, 0, 0}},
                       Probe{200, 200, {0, 0, 0}}, Probe{300, 10, {0, 0, 0}}});
  EXPECT_EQ(renderer_->LastFrame().overlay_quads, 2);
}

TEST_F(GlRendererTest, TextQuadsTakeAlphaFromTheRedChannel) {
  // Left half: red 0 (transparent), right half: red 255 (opaque); green, blue and alpha are noise.
  std::vector<std::uint8_t> pixels;
  // Alpha runs opposite to red, so reading coverage from alpha would swap the two halves, and
  // reading it from green or blue would tint both.
  for (int x = 0; x < 8; ++x) pixels.insert(pixels.end(), {std::uint8_t(x < 4 ? 0 : 255), 200, 200, std::uint8_t(x < 4 ? 255 : 0)});
  auto glyphs = Texture::FromPixels(8, 1, pixels);
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  OverlayQuad text;
  text.min = {0, 0};
  text.max = {320, 240};
  text.color = {0.2f, 1.0f, 0.4f, 1.0f};
  // The quad doesn't own the texture; the local pointer keeps it alive until the capture.
  text.texture = glyphs.get();
  text.is_text = true;
  overlay.quads = {text};
  renderer_->SetOverlay(&overlay);

  const RgbaImage image = renderer_->Capture();
  // Each of the 8 texels covers 40 pixels, so x 20 lies in the first and x 300 in the last, well
  // away from the change at 160. The covered side shows the quad's own colour, 0.2, 1 and 0.4 of
  // 255, and none of the texture's.
  EXPECT_TRUE(Near(At(image, 20, 120), {0, 0, 0}));
  EXPECT_TRUE(Near(At(image, 300, 120), {51, 255, 102}));
}

TEST_F(GlRendererTest, ColourImageAndTextQuadsMixedInOneListEachDrawTheirOwnWay) {
  // Left half of the glyphs: coverage 0; right half: full coverage (alpha itself is noise).
  std::vector<std::uint8_t> glyph_pixels;
  // Alpha is 0 everywhere, so text drawn as if it were an ordinary image would vanish.
  for (int x = 0; x < 8; ++x) glyph_pixels.insert(glyph_pixels.end(), {std::uint8_t(x < 4 ? 0 : 255), 9, 9, 0});
  auto glyphs = Texture::FromPixels(8, 1, glyph_pixels);
  auto yellow = Texture::Solid(255, 255, 0);
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  // Places a 60 by 60 square at `x`. The five squares stand side by side without overlap, so each
  // probe tests a single kind.
  const auto quad = [](float x, const glm::vec4& color, const Texture* texture, bool is_text) {
    OverlayQuad q;
    q.min = {x, 40};
    q.max = {x + 60, 100};
    q.color = color;
    q.texture = texture;
    q.is_text = is_text;
    return q;
  };
  // Each kind follows another, so every switch between them is crossed.
  overlay.quads = {quad(0, {1, 0, 0, 1}, nullptr, false), quad(60, {0.2f, 1, 0.4f, 1}, glyphs.get(), true),
                   quad(120, {1, 1, 1, 0.5f}, yellow.get(), false), quad(180, {0, 0, 1, 1}, nullptr, false),
                   quad(240, {1, 0, 1, 1}, glyphs.get(), true)};
  renderer_->SetOverlay(&overlay);

  const RgbaImage image = renderer_->Capture();
  // The text squares are probed on both halves: x 65 and 245 have no coverage and stay black,
  // while 115 and 295 take the quad's colour. Half-transparent yellow over black gives 128, 128,
  // 0.
  ExpectPixels(image, {Probe{30, 70, {255, 0, 0}}, Probe{65, 70, {0, 0, 0}}, Probe{115, 70, {51, 255, 102}},
                       Probe{150, 70, {128, 128, 0}}, Probe{210, 70, {0, 0, 255}}, Probe{245, 70, {0, 0, 0}},
                       Probe{295, 70, {255, 0, 255}}, Probe{150, 120, {0, 0, 0}}});
}

TEST_F(GlRendererTest, PanelsShareDrawCallsWhileAPopUpStillCoversTheTextUnderIt) {
  // Red is 255 throughout, so these text quads have full coverage and fill their rectangles.
  auto glyphs = Texture::Solid(255, 0, 0);
  const auto quad = [](float x, float y, float width, float height, const glm::vec4& color, const Texture* text) {
    OverlayQuad q;
    q.min = {x, y};
    q.max = {x + width, y + height};
    q.color = color;
    q.texture = text;
    q.is_text = text != nullptr;
    return q;
  };
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  // The panels stand 100 pixels apart and are 90 wide, so no plate touches another panel's text.
  // That is what lets the plates be drawn together ahead of the texts without changing the
  // picture.
  for (int i = 0; i < 3; ++i) {
    const float x = 10.0f + static_cast<float>(i) * 100.0f;
    overlay.quads.push_back(quad(x, 20, 90, 60, {0.2f, 0.2f, 0.2f, 1}, nullptr));
    overlay.quads.push_back(quad(x + 20, 40, 50, 20, {1, 1, 0, 1}, glyphs.get()));
  }
  // Covers the first two panels and their texts, but not the third, which starts at x 210. This
  // plate overlaps earlier text, so it can't join the first batch of plates.
  overlay.quads.push_back(quad(0, 10, 200, 80, {0, 0, 1, 1}, nullptr));
  overlay.quads.push_back(quad(20, 30, 40, 20, {1, 1, 1, 1}, glyphs.get()));
  renderer_->SetOverlay(&overlay);

  const RgbaImage image = renderer_->Capture();
  // Eight quads in four draws: the three plates, their three texts, the pop-up's plate and the
  // pop-up's text. Fewer would mean that the pop-up had been merged with something it must cover.
  EXPECT_EQ(renderer_->LastFrame().overlay_draws, 4);
  EXPECT_TRUE(Near(At(image, 40, 40), {255, 255, 255})) << "the pop-up's own text";
  EXPECT_TRUE(Near(At(image, 50, 55), {0, 0, 255})) << "the first panel's text is under the pop-up";
  EXPECT_TRUE(Near(At(image, 150, 50), {0, 0, 255})) << "so is the second's";
  EXPECT_TRUE(Near(At(image, 250, 50), {255, 255, 0})) << "the third panel's text shows";
  EXPECT_TRUE(Near(At(image, 215, 30), {51, 51, 51})) << "on its plate";
}

TEST_F(GlRendererTest, ChangedTexturePixelsAreUploadedAgain) {
  auto picture = Texture::Solid(0, 255, 0);
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  OverlayQuad quad;
  quad.max = {320, 240};
  quad.texture = picture.get();
  overlay.quads = {quad};
  renderer_->SetOverlay(&overlay);
  EXPECT_TRUE(Near(At(renderer_->Capture(), 160, 120), {0, 255, 0}));

  // The quad still points at the same texture, so the renderer has to notice the new contents and
  // can't rely on the pointer having changed.
  picture->SetPixels(1, 1, {255, 255, 0, 255});
  EXPECT_TRUE(Near(At(renderer_->Capture(), 160, 120), {255, 255, 0}));
}

// The probes at x 134 and 186 are the middles of the face's two halves, 26 pixels in from its
// edges at 108 and 212, so each one falls in the middle of a texel.
TEST_F(GlRendererTest, AlphaCutoffOpensHolesAndUvOffsetScrollsTheTexture) {
  CameraAt({0, 0, -5}).clear_color = {0.0f, 0.0f, 1.0f, 1.0f};
  // Left texel see-through, right texel opaque green; the box's front face spans x 108..212.
  auto holes = Texture::FromPixels(2, 1, {255, 0, 0, 0, 0, 255, 0, 255});
  MeshRenderer& box = Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 0}, glm::vec4(1.0f));
  box.material.texture = holes;
  box.material.alpha_cutoff = 0.5f;
  // Draws again on each call, so the result follows the material as it stands at that moment.
  const auto probe = [&] {
    const RgbaImage image = renderer_->Capture();
    return std::pair{At(image, 134, 120), At(image, 186, 120)};
  };
  const auto [left, right] = probe();
  const Rgb clear{0, 0, 255};
  const Rgb green{0, 255, 0};
  // Which side holds the hole depends on the face's uv direction; one side must, the other not.
  const bool hole_left = Near(left, clear);
  EXPECT_TRUE(hole_left ? Near(right, green) : Near(left, green) && Near(right, clear));

  // Half the texture's width is one of its two texels, so the hole and the green must change
  // places.
  box.material.uv_offset = {0.5f, 0.0f};
  const auto [left_scrolled, right_scrolled] = probe();
  EXPECT_TRUE(Near(left_scrolled, hole_left ? green : clear));
  EXPECT_TRUE(Near(right_scrolled, hole_left ? clear : green));

  // With no cut-off, texels are drawn whatever their alpha, so the see-through red one covers the
  // blue behind it.
  box.material.alpha_cutoff = 0.0f;
  const auto [left_opaque, right_opaque] = probe();
  EXPECT_FALSE(Near(left_opaque, clear));
  EXPECT_FALSE(Near(right_opaque, clear));
}

TEST_F(GlRendererTest, APictureInATextureIsOpaqueWhereACutOutTextureKeptItsPixels) {
  CameraAt({0, 0, -5}).clear_color = {1.0f, 0.0f, 0.0f, 1.0f};
  Camera& mirror = CameraAt({0, 0, -5});
  mirror.target = Texture::RenderTarget(64, 64);
  // Green at three quarters' alpha: over the cut-off, so drawn, and drawn as a solid surface.
  MeshRenderer& box = Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 0}, glm::vec4(1.0f));
  // Alpha 192 is 0.75 and passes the 0.5 cut-off. If that alpha were kept in the target, the
  // overlay would blend the picture with the red view behind and show roughly 63, 192, 0.
  box.material.texture = Texture::FromPixels(1, 1, {0, 255, 0, 192});
  box.material.alpha_cutoff = 0.5f;
  ShowPicture(*mirror.target, {128, 128});
  // By the second capture the mirror has had its turn even at a level that redraws a texture view
  // only every other frame.
  renderer_->Capture();
  const RgbaImage image = renderer_->Capture();
  EXPECT_TRUE(Near(At(image, 160, 120), {0, 255, 0})) << "the window's own view";
  EXPECT_TRUE(Near(At(image, 64, 64), {0, 255, 0})) << "the picture shows none of the red view behind it";
}

// Compares two pictures at each render scale: one with an opaque panel, where the view beneath may
// be skipped, and one with a panel just short of opaque, where it may not. Around the panel they
// must match exactly.
TEST_F(GlRendererTest, TheViewUnderAnOpaquePanelIsLeftUndrawnWithoutChangingAPixelAroundIt) {
  CameraAt({0, 0, -5}).clear_color = {0.0f, 0.0f, 1.0f, 1.0f};
  // A red wall with a white stripe across it, so a stretch blending in the hidden part would show.
  Put(MeshPrimitives::Box({20, 20, 1}), {0, 0, 3}, {1, 0, 0, 1});
  Put(MeshPrimitives::Box({20, 0.3f, 1}), {0, 0, 2.4f}, {1, 1, 1, 1});
  // The edges are odd on purpose of the comparison: at scale 0.5 a view pixel covers two window
  // pixels, so 101 falls inside one, and a skipped area rounded outwards would damage the wall
  // beside the panel.
  OverlayDrawList overlay = OnePanel({101.0f, 61.0f}, {219.0f, 179.0f}, {0.0f, 0.6f, 0.0f, 1.0f});
  renderer_->SetOverlay(&overlay);
  QualitySettings& quality = RenderScene::Get().quality;
  for (const float scale : {1.0f, 0.5f, 0.6f}) {
    SCOPED_TRACE(scale);
    quality.SetLevel("Medium");
    // Set after the level, because choosing a level brings a render scale with it.
    quality.SetRenderScale(scale);
    overlay.quads[0].color.a = 1.0f;
    const RgbaImage hidden = renderer_->Capture();
    EXPECT_GT(renderer_->LastFrame().hidden_view_pixels, 0);
    // Not quite opaque: the same panel over the whole view.
    overlay.quads[0].color.a = 0.999f;
    const RgbaImage drawn = renderer_->Capture();
    EXPECT_EQ(renderer_->LastFrame().hidden_view_pixels, 0);
    int differing_around = 0;
    int differing_under = 0;
    for (int y = 0; y < kSize.y; ++y) {
      for (int x = 0; x < kSize.x; ++x) {
        // The panel's own pixels, with the maximum edge left out as it is for overlay quads.
        const bool under = x >= 101 && x < 219 && y >= 61 && y < 179;
        if (under) {
          // A tolerance is needed only here, where the 0.999 panel lets a thousandth of the wall
          // through.
          differing_under += Near(At(hidden, x, y), At(drawn, x, y), 2) ? 0 : 1;
        } else {
          differing_around += hidden.PixelAt(x, y) != drawn.PixelAt(x, y) ? 1 : 0;
        }
      }
    }
    EXPECT_EQ(differing_around, 0);
    EXPECT_EQ(differing_under, 0) << "the panel looks the same";
    EXPECT_TRUE(Near(At(hidden, 100, 120), {255, 255, 255}, 8) || Near(At(hidden, 100, 120), {255, 0, 0}, 8))
        << "the wall right up to the panel's edge";
  }
}

TEST_F(GlRendererTest, AtTheLowestLevelAFarTextureShowsItsOwnTexelsRatherThanAMipLevelsBlend) {
  CameraAt({0, 0, 0});
  // A checker of single texels, 64 of them across 14 pixels: each mip level from the third on
  // is an even grey.
  std::vector<std::uint8_t> checker(64 * 64 * 4, 255);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      for (int c = 0; c < 3; ++c) checker[static_cast<std::size_t>((y * 64 + x) * 4 + c)] = (x + y) % 2 == 0 ? 0 : 255;
    }
  }
  // The front face is 59.5 m away, where half the view is 34.4 m high, so 4 m covers 14 pixels:
  // about 4.6 texels to a pixel.
  Put(MeshPrimitives::Box({4, 4, 1}), {0, 0, 60}, glm::vec4(1.0f)).material.texture =
      Texture::FromPixels(64, 64, std::move(checker));
  // Measures the contrast in a 10 by 10 block that lies wholly inside the far box, so the
  // background can't add to it. An even grey gives nearly 0, and black beside white gives up to
  // 765.
  const auto spread = [&](const char* level) {
    RenderScene::Get().quality.SetLevel(level);
    // Undoes the level's own render scale, so the box keeps its 14 pixels and only the texture
    // filtering differs.
    RenderScene::Get().quality.SetRenderScale(1.0f);
    const RgbaImage image = renderer_->Capture();
    int low = 255 * 3, high = 0;
    for (int y = 115; y < 125; ++y) {
      for (int x = 155; x < 165; ++x) {
        low = std::min(low, Brightness(At(image, x, y)));
        high = std::max(high, Brightness(At(image, x, y)));
      }
    }
    return high - low;
  };
  EXPECT_LT(spread("Medium"), 3 * 40) << "mip levels blend the checker to grey";
  EXPECT_GT(spread("Very Low"), 3 * 100) << "the full-size level's black and white texels";
  // Going back up must bring the mip levels back into use, even though this texture was last drawn
  // without them.
  EXPECT_LT(spread("High"), 3 * 40) << "and back";
}

TEST_F(GlRendererTest, RenderTargetCameraDrawsIntoItsTextureUpright) {
  // A level that redraws textures every frame: the suite's frame count decides nothing.
  RenderScene::Get().quality.SetLevel("Very High");
  RenderScene::Get().quality.SetAntiAliasing(AntiAliasing::None);
  Camera& mirror = CameraAt({0, 0, 0});
  mirror.target = Texture::RenderTarget(64, 64);
  mirror.clear_color = {0, 0, 1, 1};
  Put(MeshPrimitives::Box({1.5f, 1.5f, 1.5f}), {0, 1.5f, 6}, {1, 0, 0, 1});
  ShowPicture(*mirror.target, {320, 240});
  engine_->RunFrame();

  const RgbaImage image = renderer_->Capture();
  // The only camera draws into the texture, so the window shows just the picture.
  EXPECT_EQ(renderer_->LastFrame().cameras, 1);
  // The box sits above the mirror camera's axis, so it must show in the upper half.
  const int box_row = static_cast<int>((1.0 - 1.5 / 6.0 / std::tan(glm::radians(30.0))) * 0.5 * 240.0);
  EXPECT_TRUE(Near(At(image, 160, box_row), {255, 0, 0}, 8));
  EXPECT_TRUE(Near(At(image, 160, 220), {0, 0, 255}, 8));
}

// Draws the same mirror at two levels. At Very Low the far wall, the sky and the empty background
// must all come out in the fog's green, while at Medium each keeps its own colour. The near box
// stays red at both.
TEST_F(GlRendererTest, AtTheLowestLevelAMirrorDrawsShortIntoTheFogsColourWithoutTheSky) {
  Camera& mirror = CameraAt({0, 0, 0});
  mirror.target = Texture::RenderTarget(64, 64);
  mirror.clear_color = {0, 0, 1, 1};
  mirror.draws_short_in_haze = true;
  FogSettings& fog = RenderScene::Get().fog;
  fog.enabled = true;
  fog.mode = FogSettings::Mode::ExponentialSquared;
  fog.density = 0.001f;  // a clear day
  fog.color = {0.0f, 1.0f, 0.0f};
  Put(MeshPrimitives::Box({2, 2, 1}), {0, -3, 10}, {1, 0, 0, 1});
  Put(MeshPrimitives::Box({20, 20, 1}), {-10, 0, 100}, {1, 0, 0, 1});
  Put(MeshPrimitives::Box({20, 20, 1}), {25, 0, 60}, {1, 1, 1, 1}).behind_scenery = true;  // a piece of sky
  ShowPicture(*mirror.target, {320, 240});
  struct Case {
    const char* level;
    Rgb far_box, sky, clear;
  };
  // At Medium the thin fog leaves exp(-(0.001 * 99.5)^2) = 0.99 of the wall, so red is about 252
  // and green about 3.
  for (const Case& c : {Case{"Very Low", {0, 255, 0}, {0, 255, 0}, {0, 255, 0}},
                        Case{"Medium", {252, 3, 0}, {255, 255, 255}, {0, 0, 255}}}) {
    SCOPED_TRACE(c.level);
    RenderScene::Get().quality.SetLevel(c.level);
    RenderScene::Get().quality.SetRenderScale(1.0f);
    engine_->RunFrame();
    const RgbaImage image = renderer_->Capture();
    // The near box's centre is 3 m below the axis and its front is 9.5 m off: 3 / (9.5 * tan(30))
    // = 0.55 of the lower half, which is about row 185.
    const Rgb near_box = At(image, 160, 185);
    EXPECT_GT(near_box.r, 200) << "the near view stays clear";
    EXPECT_LT(near_box.g, 40);
    EXPECT_TRUE(Near(At(image, 130, 120), c.far_box, 8)) << "100 m off";
    EXPECT_TRUE(Near(At(image, 280, 120), c.sky, 8));
    EXPECT_TRUE(Near(At(image, 160, 20), c.clear, 8)) << "nothing drawn";
  }
}

TEST_F(GlRendererTest, AtTheLowLevelsTextureViewsTakeTurnsByFrameAndOthersDrawEveryFrame) {
  CameraAt({0, 0, -5});
  Camera& map = CameraAt({0, 0, 0});
  map.target = Texture::RenderTarget(32, 32);
  Camera& mirror = CameraAt({0, 0, 0});
  mirror.target = Texture::RenderTarget(32, 32);
  // Gives the mirror a different turn from the map's. With equal values both would be due on the
  // same frames.
  mirror.texture_frame = 1;
  // Four frames make up a whole round of turns at these levels, so the sum is the same wherever
  // the suite's frame count happens to start.
  const auto cameras_drawn_over_four_frames = [&] {
    int drawn = 0;
    for (int i = 0; i < 4; ++i) {
      engine_->RunFrame();
      drawn += renderer_->LastFrame().cameras;
    }
    return drawn;
  };
  RenderScene::Get().quality.SetLevel("High");
  // Three cameras over four frames make 12. When the two texture views alternate it is (1 + 1) * 4
  // = 8, and at Very Low the window's four draws plus one for each texture view make 6.
  EXPECT_EQ(cameras_drawn_over_four_frames(), 12) << "every camera every frame at High";
  for (const char* level : {"Low", "Medium"}) {
    RenderScene::Get().quality.SetLevel(level);
    EXPECT_EQ(cameras_drawn_over_four_frames(), 8) << level << ": the window's view and one texture view a frame";
  }
  RenderScene::Get().quality.SetLevel("Very Low");
  EXPECT_EQ(cameras_drawn_over_four_frames(), 6) << "the window's view, and each texture view on one odd frame of four";
}

// Goes through three stages: Low, where a strip and a mirror share each frame; Very Low, where
// they alternate; and Very Low with the mirrors switched off. Progress is read from how much of
// the map has taken on a new clear colour.
TEST_F(GlRendererTest, AtTheLowestLevelAViewInStripsAndTheOtherTextureViewsTakeTurns) {
  CameraAt({0, 0, -5});
  Camera& map = CameraAt({0, 0, 0});
  map.target = Texture::RenderTarget(64, 64);
  map.draws_in_strips = true;
  map.clear_color = {0, 0, 1, 1};
  Camera& left = CameraAt({0, 0, 0});
  left.target = Texture::RenderTarget(32, 32);
  Camera& right = CameraAt({0, 0, 0});
  right.target = Texture::RenderTarget(32, 32);
  right.texture_frame = 1;
  ShowPicture(*map.target, {128, 128});
  QualitySettings& quality = RenderScene::Get().quality;
  quality.SetLevel("Low");
  for (int i = 0; i < 4; ++i) {
    engine_->RunFrame();
    EXPECT_EQ(renderer_->LastFrame().cameras, 3) << "the window's view, a strip of the map and a mirror, every frame";
  }

  map.clear_color = {0, 0, 0, 1};
  // Two frames redraw both of the strips used at Low, so no blue is left and any blue seen later
  // was drawn at Very Low.
  for (int i = 0; i < 2; ++i) engine_->RunFrame();
  ASSERT_TRUE(BlueHalves(renderer_->Capture()).empty());
  map.clear_color = {0, 0, 1, 1};
  quality.SetLevel("Very Low");
  std::vector<int> cameras;
  std::vector<std::size_t> blue;
  for (int i = 0; i < 8; ++i) {
    const RgbaImage image = renderer_->Capture();
    cameras.push_back(renderer_->LastFrame().cameras);
    blue.push_back(BlueHalves(image).size());
  }
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    SCOPED_TRACE(i);
    // The window's view and either a strip of the map or one mirror: never more.
    EXPECT_EQ(cameras[i], 2);
    // The blue area may not grow on two draws in a row, because a mirror's turn lies between two
    // strips. Starting at 2 keeps both earlier entries within the list.
    if (i >= 2 && blue[i] > blue[i - 1]) {
      EXPECT_EQ(blue[i - 1], blue[i - 2]) << "a strip on every other frame only";
    }
  }
  // Index 3 is the fourth draw: two strips and two mirror turns have passed by then, in either
  // order.
  EXPECT_EQ(blue[3], 2u) << "its two strips make the whole picture within the level's four frames";

  // With the mirrors put away, the map has every frame to itself: a quarter of it each frame.
  left.SetEnabled(false);
  right.SetEnabled(false);
  map.clear_color = {0, 0, 0, 1};
  // Four quarter strips turn the whole map black before the count starts.
  for (int i = 0; i < 4; ++i) renderer_->Capture();
  map.clear_color = {0, 0, 1, 1};
  for (int frame = 1; frame <= 4; ++frame) {
    const RgbaImage image = renderer_->Capture();
    EXPECT_EQ(renderer_->LastFrame().cameras, 2) << frame;
    std::set<int> quarters;
    for (int y = 0; y < 128; ++y) {
      // The 128 rows shown split into quarters of 32, so the set's size is the number of strips
      // redrawn in blue so far.
      if (Near(At(image, 2, y), {0, 0, 255}, 8)) quarters.insert(y / 32);
    }
    EXPECT_EQ(quarters.size(), static_cast<std::size_t>(frame)) << "one strip more each frame";
  }
}

// Draws the map whole for reference, then in strips, using a change of clear colour to tell
// redrawn strips from old ones. Finally the original colour returns and the two pictures are
// compared.
TEST_F(GlRendererTest, AViewInStripsRedrawsOneStripAFrameAndAddsUpToTheWholePicture) {
  Camera& map = CameraAt({0, 0, 0});
  map.target = Texture::RenderTarget(64, 64);
  map.draws_in_strips = true;
  // A tilted box across the seam (a strip drawn out of place breaks its edges) and one in the
  // upper strip only, which the lower strip's frame must not draw.
  Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 6}, {1, 0, 0, 1}).GetTransform().SetLocalEulerAngles({0, 0, 30});
  Put(MeshPrimitives::Box({0.5f, 0.5f, 0.5f}), {0, 2.5f, 6}, {0, 1, 0, 1});
  ShowPicture(*map.target, {128, 128});
  QualitySettings& quality = RenderScene::Get().quality;
  quality.SetLevel("High");  // every view whole, every frame
  const RgbaImage whole_at_high = renderer_->Capture();
  EXPECT_EQ(renderer_->LastFrame().meshes_drawn, 2);

  quality.SetLevel("Low");
  map.clear_color = {0, 0, 1, 1};
  const RgbaImage first = renderer_->Capture();
  EXPECT_EQ(renderer_->LastFrame().cameras, 1) << "a view in strips draws every frame";
  const int drawn_first = renderer_->LastFrame().meshes_drawn;
  EXPECT_EQ(BlueHalves(first).size(), 1u) << "one strip redrawn, the other still as it was";
  const RgbaImage second = renderer_->Capture();
  EXPECT_EQ(BlueHalves(second).size(), 2u);
  // The upper strip draws both boxes and the lower one only the tilted box, so the sum is 3
  // whichever strip comes first.
  EXPECT_EQ(drawn_first + renderer_->LastFrame().meshes_drawn, 3) << "the small box is in one strip only";

  map.clear_color = {0, 0, 0, 1};
  // Two draws bring both strips back to black, so the picture compared holds no blue from before.
  renderer_->Capture();
  const RgbaImage in_strips = renderer_->Capture();
  int differing = 0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) differing += in_strips.PixelAt(x, y) != whole_at_high.PixelAt(x, y) ? 1 : 0;
  }
  // Allows 8 of the 16384 pixels compared to differ; a strip shifted by a row would change far
  // more along the tilted edges.
  EXPECT_LE(differing, 8) << "the strips put every pixel where the whole view does";
  // Guards the comparison above, which two empty pictures would also pass.
  EXPECT_GT(Brightness(At(whole_at_high, 64, 64)), Brightness(At(whole_at_high, 2, 2)) + 8) << "the box is in the middle";
}

TEST_F(GlRendererTest, ATargetThatFollowsTheRenderScaleShrinksWithItAndStillFillsItsPicture) {
  Camera& mirror = CameraAt({0, 0, 0});
  mirror.target = Texture::RenderTarget(64, 40);
  mirror.target_follows_render_scale = true;
  Camera& map = CameraAt({0, 0, 0});
  map.target = Texture::RenderTarget(64, 40);
  // Puts the map on another turn than the mirror, so both get drawn at levels where texture views
  // alternate.
  map.texture_frame = 1;
  // A red box over the whole lower half of both views.
  Put(MeshPrimitives::Box({40, 6, 1}), {0, -3, 6}, {1, 0, 0, 1});
  ShowPicture(*mirror.target, {160, 100});
  // A new sky each time, so a picture left from the texture's old size cannot pass for the new one.
  const auto shows_sky_over_box = [&](const glm::vec4& sky) {
    mirror.clear_color = sky;
    engine_->RunFrame();
    engine_->RunFrame();
    const RgbaImage image = renderer_->Capture();
    const Rgb sky_pixel{static_cast<int>(sky.r * 255), static_cast<int>(sky.g * 255), static_cast<int>(sky.b * 255)};
    // Just right of the 160-pixel-wide picture, where nothing is drawn.
    bool right = Near(At(image, 200, 50), {0, 0, 0});
    // Probes near the left edge, in the middle and near the right edge, so a small texture that
    // filled only part of the picture would fail. Row 10 must show the sky and row 90 the box.
    for (int x : {5, 80, 155}) right = right && Near(At(image, x, 10), sky_pixel, 8) && Near(At(image, x, 90), {255, 0, 0}, 8);
    return right;
  };

  QualitySettings& quality = RenderScene::Get().quality;
  EXPECT_TRUE(shows_sky_over_box({0, 0, 1, 1}));
  EXPECT_EQ(mirror.target->Width(), 64);
  // This level's render scale is a third: 64 / 3 = 21.3 and 40 / 3 = 13.3, so the texture becomes
  // 21 by 13.
  quality.SetLevel("Very Low");
  EXPECT_TRUE(shows_sky_over_box({0, 1, 0, 1})) << "after the texture was made smaller";
  // At its third of the window, in whole pixels.
  EXPECT_EQ(mirror.target->Width(), 21);
  EXPECT_EQ(mirror.target->Height(), 13);
  EXPECT_EQ(map.target->Width(), 64) << "a target that does not follow keeps its size";
  quality.SetLevel("High");
  EXPECT_TRUE(shows_sky_over_box({0, 1, 1, 1})) << "after it grew back";
  EXPECT_EQ(mirror.target->Width(), 64);
}

TEST_F(GlRendererTest, MultisamplingSmoothsEdgesWhenSwitchedOn) {
  CameraAt({0, 0, -5});
  MeshRenderer& box = Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 0}, {1, 1, 1, 1});
  // Turned by 30 degrees, the edges cut across pixels; edges along the pixel rows could look the
  // same with and without samples.
  box.GetTransform().SetLocalEulerAngles({0, 0, 30});
  const auto colours = [](const RgbaImage& image) {
    std::set<std::uint32_t> seen;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) seen.insert(image.PixelAt(x, y));
    }
    return seen.size();
  };
  QualitySettings& quality = RenderScene::Get().quality;
  quality.SetAntiAliasing(AntiAliasing::None);
  // Exactly the white of the box and the black of the background. With two samples, a pixel on the
  // edge can have one of them covered and so take a colour in between.
  EXPECT_EQ(colours(renderer_->Capture()), 2u);

  quality.SetAntiAliasing(AntiAliasing::Msaa2);
  const RgbaImage smooth = renderer_->Capture();
  EXPECT_GT(colours(smooth), 2u);
  EXPECT_TRUE(Near(At(smooth, 160, 120), {255, 255, 255}));
}

TEST_F(GlRendererTest, ARenderScaleDrawsTheViewSmallerAndStretchesItWhileTheOverlayStaysSharp) {
  CameraAt({0, 0, -5}).clear_color = {0.1f, 0.2f, 0.3f, 1.0f};
  MeshRenderer& box = Put(MeshPrimitives::Box({2, 2, 2}), {0, 0, 0}, {1, 1, 1, 1});
  box.GetTransform().SetLocalEulerAngles({0, 0, 30});
  OverlayDrawList overlay = OnePanel({10, 10}, {31, 31}, {1, 0, 0, 1});
  renderer_->SetOverlay(&overlay);
  // Pixels of the box's edge that are neither box nor background: blending from stretching.
  const auto blended_edge = [](const RgbaImage& image) {
    int count = 0;
    for (int y = 60; y < 180; ++y) {
      for (int x = 100; x < 220; ++x) {
        const Rgb c = At(image, x, y);
        count += !Near(c, {255, 255, 255}) && !Near(c, {26, 51, 77});
      }
    }
    return count;
  };
  // A whole-number stretch doubles pixels into blocks instead of blending them.
  const auto in_blocks_of_two = [](const RgbaImage& image) {
    // At half scale, view pixels become blocks that start on even window coordinates, so the walk
    // starts on even numbers and moves in twos. One differing pixel in a block is enough to fail.
    for (int y = 60; y < 180; y += 2) {
      for (int x = 100; x < 220; x += 2) {
        const std::uint32_t p = image.PixelAt(x, y);
        if (image.PixelAt(x + 1, y) != p || image.PixelAt(x, y + 1) != p || image.PixelAt(x + 1, y + 1) != p) return false;
      }
    }
    return true;
  };
  QualitySettings& quality = RenderScene::Get().quality;
  // The full-size picture is the baseline for both checks: its count of edge pixels is the one to
  // beat, and its slanted edges must fail the block check, which shows that the check can fail.
  const RgbaImage full = renderer_->Capture();
  quality.SetRenderScale(0.6f);
  const RgbaImage smaller = renderer_->Capture();
  quality.SetRenderScale(0.5f);
  const RgbaImage half = renderer_->Capture();
  quality.SetRenderScale(1.0f);
  for (const RgbaImage* image : {&smaller, &half}) {
    ASSERT_EQ(image->width, kSize.x);
    EXPECT_TRUE(Near(At(*image, 160, 120), {255, 255, 255})) << "the box still fills the middle";
    EXPECT_TRUE(Near(At(*image, 300, 220), {26, 51, 77}));
    // The interface is drawn after the stretch, at the window's own pixels.
    EXPECT_TRUE(Near(At(*image, 10, 10), {255, 0, 0}));
    // One pixel left of the panel is pure background. An interface stretched along with the view
    // would have a blurred or shifted edge here.
    EXPECT_TRUE(Near(At(*image, 9, 10), {26, 51, 77}));
  }
  EXPECT_GT(blended_edge(smaller), blended_edge(full) + 20);
  EXPECT_FALSE(in_blocks_of_two(full));
  EXPECT_TRUE(in_blocks_of_two(half));
}

TEST_F(GlRendererTest, WindowPartsNoViewCoversStayBlackAfterAFullViewDrewThere) {
  Camera& camera = CameraAt({0, 0, -5});
  camera.clear_color = {0.1f, 0.2f, 0.3f, 1.0f};
  for (const float scale : {1.0f, 0.5f}) {
    RenderScene::Get().quality.SetRenderScale(scale);
    camera.viewport = {0.0f, 0.0f, 1.0f, 1.0f};
    // Fills the right half first, so leftovers from this draw would show in the next picture if
    // the window weren't cleared.
    EXPECT_TRUE(Near(At(renderer_->Capture(), 300, 120), {26, 51, 77})) << scale;
    // Covers the left half of the window, x 0 to 160, so the probe at 40 is inside the view and
    // the one at 300 outside.
    camera.viewport = {0.0f, 0.0f, 0.5f, 1.0f};
    const RgbaImage half = renderer_->Capture();
    EXPECT_TRUE(Near(At(half, 40, 120), {26, 51, 77})) << scale;
    EXPECT_TRUE(Near(At(half, 300, 120), {0, 0, 0})) << "the uncovered right half is cleared, scale " << scale;
  }
}

TEST_F(GlRendererTest, FogHidesFarObjectsInItsColour) {
  CameraAt({0, 0, 0});
  Put(MeshPrimitives::Box({40, 40, 1}), {0, 0, 100}, {1, 0, 0, 1});
  FogSettings& fog = RenderScene::Get().fog;
  fog.color = {0.0f, 1.0f, 0.0f};
  fog.enabled = true;
  struct Case {
    FogSettings::Mode mode;
    float start, end, density;
    Rgb expected;
  };
  // The front face is at 100 less half the box's 1 m depth. The fog leaves exp(-0.995) = 0.37 of
  // the wall, so about 94 red with 160 green.
  const float keep_exp = std::exp(-0.01f * 99.5f);
  for (const Case& c : {Case{FogSettings::Mode::Linear, 0.0f, 50.0f, 0.0f, {0, 255, 0}},
                        Case{FogSettings::Mode::Linear, 200.0f, 300.0f, 0.0f, {255, 0, 0}},
                        Case{FogSettings::Mode::Exponential, 0.0f, 0.0f, 0.01f,
                             {static_cast<int>(255 * keep_exp), static_cast<int>(255 * (1 - keep_exp)), 0}}}) {
    fog.mode = c.mode;
    fog.start = c.start;
    fog.end = c.end;
    fog.density = c.density;
    EXPECT_TRUE(Near(At(renderer_->Capture(), 160, 120), c.expected, 4)) << "fog mode " << static_cast<int>(c.mode);
  }
}

// Large, unfading, opaque green particles that stay where they are born.
ParticleEmitter& StillGreenSmoke(GameObject& source) {
  auto& smoke = source.AddComponent<ParticleEmitter>();
  // At this rate a frame of 1/60 s brings about ten particles, so one or two frames are enough to
  // have something to draw.
  smoke.emission_rate = 600.0f;
  smoke.speed = 0.0f;
  smoke.size = 3.0f;
  smoke.fade_out = false;
  smoke.color = {0, 1, 0, 1};
  return smoke;
}

TEST_F(GlRendererTest, ParticlesDrawAsCameraFacingQuads) {
  CameraAt({0, 0, -5}, {0, 30, 0});
  GameObject& source = engine_->CreateObject("Smoke");
  // Puts the smoke 5 m from the camera along its view, which is turned 30 degrees: at 2.5, 0,
  // -0.67. It then appears in the middle of the picture.
  source.GetTransform().SetLocalPosition(glm::vec3(0.0f) + 5.0f * glm::vec3(std::sin(glm::radians(30.0f)), 0, std::cos(glm::radians(30.0f))) + glm::vec3(0, 0, -5));
  ParticleEmitter& smoke = StillGreenSmoke(source);
  engine_->RunFrame();
  engine_->RunFrame();
  ASSERT_GT(smoke.ParticleCount(), 0u);
  EXPECT_TRUE(Near(At(renderer_->Capture(), 160, 120), {0, 255, 0}));
  EXPECT_EQ(renderer_->LastFrame().particles, static_cast<int>(smoke.ParticleCount()));
}

TEST_F(GlRendererTest, AViewLeavesOutParticlesOfLayersItDoesNotShowOrAllWhenItDrawsNone) {
  Camera& camera = CameraAt({0, 0, -5});
  camera.clear_color = {0, 0, 1, 1};
  GameObject& source = engine_->CreateObject("Smoke");
  // Layer 3 stands for bit 3 of a camera's culling mask.
  source.SetLayer(3);
  ParticleEmitter& smoke = StillGreenSmoke(source);
  engine_->RunFrame();
  ASSERT_GT(smoke.ParticleCount(), 0u);
  struct Case {
    std::uint32_t mask;
    bool draws_particles;
    Rgb centre;
  };
  // The first case shows the smoke, the second clears its layer's bit, and the third keeps the
  // full mask but turns particles off for the view. The last two must show the plain blue
  // background.
  for (const Case& c : {Case{~0u, true, {0, 255, 0}}, Case{~(1u << 3), true, {0, 0, 255}}, Case{~0u, false, {0, 0, 255}}}) {
    camera.culling_mask = c.mask;
    camera.draws_particles = c.draws_particles;
    EXPECT_TRUE(Near(At(renderer_->Capture(), 160, 120), c.centre)) << c.mask << " " << c.draws_particles;
  }
}

TEST_F(GlRendererTest, AMirrorThatDrawsShortInHazeLeavesOutParticlesAtTheLowestLevelOnly) {
  Camera& mirror = CameraAt({0, 0, -5});
  mirror.target = Texture::RenderTarget(64, 64);
  mirror.clear_color = {0, 0, 1, 1};
  mirror.draws_short_in_haze = true;
  RenderScene::Get().fog.color = {0, 0, 1};  // the haze's clear colour, like the mirror's own
  ParticleEmitter& smoke = StillGreenSmoke(engine_->CreateObject("Smoke"));
  engine_->RunFrame();
  ASSERT_GT(smoke.ParticleCount(), 0u);
  ShowPicture(*mirror.target, {320, 240});
  // The background is blue at both levels, whether it comes from the fog or from the mirror's own
  // clear colour, so only the smoke can turn the centre green.
  for (const auto& [level, centre] : {std::pair{"Very Low", Rgb{0, 0, 255}}, std::pair{"Medium", Rgb{0, 255, 0}}}) {
    RenderScene::Get().quality.SetLevel(level);
    // However seldom the level redraws the mirror.
    for (int i = 0; i < 4; ++i) engine_->RunFrame();
    EXPECT_TRUE(Near(At(renderer_->Capture(), 160, 120), centre)) << level;
  }
}

// A window opened without a depth buffer of its own, as for a low quality level: every level must
// still hide what is behind, draw the interface on top and fill the window.
TEST(GlRendererWithoutWindowDepthTest, EveryLevelHidesTheFarBoxBehindTheNearOne) {
  Window::Options options;
  options.title = "Furrowmark render test without depth";
  options.size = kSize;
  options.vsync = false;
  options.depth_buffer = false;
  // A local copy that only answers which settings need depth in the window; the drawing below uses
  // the process-wide one.
  QualitySettings quality;
  for (const char* level : {"Very Low", "Low", "Ultra"}) {
    quality.SetLevel(level);
    EXPECT_FALSE(GlRenderer::WindowNeedsDepth(quality)) << level << " draws into a buffer of its own anyway";
  }
  // A full-size view without samples is drawn straight into the window.
  quality.SetLevel("High");
  quality.SetAntiAliasing(AntiAliasing::None);
  EXPECT_TRUE(GlRenderer::WindowNeedsDepth(quality));
  std::unique_ptr<Window> window = Window::Open(options);
  std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(*window) : nullptr;
  if (!renderer) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  // No fixture resets the shared scene for this test, so fog left on by an earlier one is cleared
  // here.
  RenderScene::Get().fog = FogSettings{};
  // Declared after the renderer and so destroyed before it, as the engine holds a reference to it.
  Engine engine(std::make_unique<VirtualClock>(1.0 / 60.0));
  engine.AddModule(*renderer);
  GameObject& eye = engine.CreateObject("Camera");
  eye.GetTransform().SetLocalPosition({0, 0, -5});
  eye.AddComponent<Camera>().clear_color = {0, 0, 0, 1};
  // The near box is made first, so only depth keeps the far one from painting over it.
  const auto put = [&](float z, const glm::vec4& color) {
    GameObject& box = engine.CreateObject("Box");
    box.GetTransform().SetLocalPosition({0, 0, z});
    box.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshPrimitives::Box({2, 2, 2})), Material{color, nullptr, glm::vec3(0.0f)});
  };
  put(0, {1, 0, 0, 1});
  // The far box's front is 8 m away and covers x 134 to 186 and y 94 to 146, all of it within the
  // near box's outline. Drawn second, it would paint over the red if depth weren't tested.
  put(4, {0, 0, 1, 1});
  OverlayDrawList overlay;
  overlay.window_size = kSize;
  OverlayQuad green;
  green.min = {150, 110};
  green.max = {170, 130};
  green.color = {0, 1, 0, 1};
  overlay.quads = {green};
  renderer->SetOverlay(&overlay);

  // Goes through all the levels on the same window, so switching between ways of drawing is tested
  // as well as each level by itself.
  for (const QualityLevel& level : QualitySettings::Levels()) {
    RenderScene::Get().quality.SetLevel(level.name);
    const RgbaImage image = renderer->Capture();
    // Inside the far box's outline, above the interface's square.
    EXPECT_TRUE(Near(At(image, 160, 100), {255, 0, 0})) << level.name;
    EXPECT_TRUE(Near(At(image, 160, 120), {0, 255, 0})) << level.name;
    // The corner lies outside both boxes and must show the view's black.
    EXPECT_TRUE(Near(At(image, 10, 10), {0, 0, 0})) << level.name;
  }
  // The quality settings are shared by the whole process, so the last level must not carry over
  // into other tests.
  RenderScene::Get().quality = QualitySettings{};
  // The overlay is destroyed before the renderer, which must not be left pointing at it.
  renderer->SetOverlay(nullptr);
}

}  // namespace
}  // namespace fm
