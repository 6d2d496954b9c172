// A headless run reports what the window would have drawn: the same scene, frame by frame, gives
// the same counts from the null renderer as from the GL one, at every quality level and with
// either shading.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderStressScene.h"
#include "platform/render/SunLight.h"
#include "platform/window/Window.h"
#include "support/ClusteredBoxes.h"

namespace fm {
namespace {

constexpr glm::ivec2 kSize{320, 240};
constexpr int kFrames = 5;

using SceneBuilder = std::function<void(Engine&, OverlayDrawList&)>;

MeshRenderer& Put(Engine& engine, const std::shared_ptr<Mesh>& mesh, const glm::vec3& position) {
  GameObject& object = engine.CreateObject("Thing");
  object.GetTransform().SetLocalPosition(position);
  return object.AddComponent<MeshRenderer>(mesh, Material{{0.6f, 0.5f, 0.4f, 1.0f}, nullptr, glm::vec3(0.0f)});
}

Camera& CameraAt(Engine& engine, const glm::vec3& position, const glm::vec3& euler) {
  GameObject& object = engine.CreateObject("Camera");
  object.GetTransform().SetLocalPosition(position);
  object.GetTransform().SetLocalEulerAngles(euler);
  return object.AddComponent<Camera>();
}

// A driver's view over boxes near and far under a shadow-casting sun, with what a drive adds:
// a mirror that follows the render scale, a mini map, a thin view beside the main one, smoke
// and an interface over it all.
void BuildYard(Engine& engine, OverlayDrawList& overlay) {
  const auto box = std::make_shared<Mesh>(MeshPrimitives::Box({2, 2, 2}));
  Put(engine, std::make_shared<Mesh>(MeshPrimitives::Box({400, 0.2f, 400})), {0, -1, 150});
  for (float z : {8.0f, 30.0f, 55.0f, 90.0f, 140.0f, 200.0f, 320.0f, 500.0f, 700.0f, 1000.0f}) {
    Put(engine, box, {-4, 0, z});
    Put(engine, box, {4, 0, z});
  }
  Put(engine, box, {0, 0, -20});  // behind the view, in the mirror
  Put(engine, box, {0, 0, -100});  // in the mirror where it draws all its way
  // Blocks of a mesh that each view sees some of, the right one coarse from afar.
  Mesh blocks = ClusteredBoxes({-3, 3});
  blocks.clusters[1].coarse = {static_cast<std::uint32_t>(blocks.indices.size()), 6};
  blocks.clusters[1].coarse_from = 30.0f;
  for (std::uint32_t i = 0; i < 6; ++i) blocks.indices.push_back(blocks.indices[blocks.clusters[1].range.first_index + i]);
  blocks.MarkChanged();
  Put(engine, std::make_shared<Mesh>(std::move(blocks)), {0, 0, 40});
  engine.CreateObject("Sun").AddComponent<SunLight>().Owner().GetTransform().SetLocalEulerAngles({50, 30, 0});
  CameraAt(engine, {0, 2, 0}, {5, 0, 0});
  Camera& mirror = CameraAt(engine, {0, 2, 0}, {0, 180, 0});
  mirror.target = Texture::RenderTarget(96, 40);
  mirror.target_follows_render_scale = true;
  mirror.texture_frame = 1;
  mirror.draws_short_in_haze = true;
  Camera& map = CameraAt(engine, {0, 300, 150}, {90, 0, 0});
  map.target = Texture::RenderTarget(64, 64);
  map.draws_in_strips = true;
  map.draws_behind_scenery = false;
  // A sky round the eye, which the map leaves out.
  Put(engine, std::make_shared<Mesh>(MeshPrimitives::Sphere(600.0f, 8, 12)), {0, 0, 0}).behind_scenery = true;
  // A view one pixel wide at full scale, none at half.
  Camera& sliver = CameraAt(engine, {0, 2, 0}, {0, 90, 0});
  sliver.viewport = {0.9f, 0.0f, 0.0025f, 0.5f};
  sliver.depth = 1;
  sliver.clear = Camera::Clear::DepthOnly;
  engine.CreateObject("Smoke").AddComponent<ParticleEmitter>().emission_rate = 120.0f;

  OverlayQuad panel;
  panel.min = {10, 10};
  panel.max = {150, 60};
  panel.color = {0, 0, 0, 0.5f};
  OverlayQuad picture = panel;
  picture.texture = mirror.target.get();
  OverlayQuad covering = panel;
  covering.min = {20, 20};
  overlay.window_size = kSize;
  overlay.quads = {panel, picture, covering, panel};
}

void BuildStressScene(Engine& engine, OverlayDrawList& /*overlay*/) { RenderStressScene::Build(engine, 20000); }

// Builds the scene in a new engine around `renderer` and keeps each frame's counts.
std::vector<RenderStats> CountFrames(Renderer& renderer, const SceneBuilder& build) {
  Engine engine(std::make_unique<VirtualClock>(1.0 / 30.0));
  engine.AddModule(renderer);
  OverlayDrawList overlay;
  build(engine, overlay);
  renderer.SetOverlay(&overlay);
  std::vector<RenderStats> frames;
  for (int i = 0; i < kFrames; ++i) {
    engine.RunFrame();
    frames.push_back(renderer.LastFrame());
  }
  renderer.SetOverlay(nullptr);
  return frames;
}

void ExpectSame(const std::vector<RenderStats>& gl, const std::vector<RenderStats>& null, const std::string& what) {
  ASSERT_EQ(gl.size(), null.size());
  for (std::size_t i = 0; i < gl.size(); ++i) {
    const std::string frame = what + ", frame " + std::to_string(i + 1);
    EXPECT_EQ(gl[i].frames, null[i].frames) << frame;
    EXPECT_EQ(gl[i].cameras, null[i].cameras) << frame;
    EXPECT_EQ(gl[i].meshes_drawn, null[i].meshes_drawn) << frame;
    EXPECT_EQ(gl[i].triangles, null[i].triangles) << frame;
    EXPECT_EQ(gl[i].shadow_casters, null[i].shadow_casters) << frame;
    EXPECT_EQ(gl[i].particles, null[i].particles) << frame;
    EXPECT_EQ(gl[i].overlay_quads, null[i].overlay_quads) << frame;
    EXPECT_EQ(gl[i].overlay_draws, null[i].overlay_draws) << frame;
  }
}

TEST(RendererCountsMatch, TheNullRendererCountsWhatTheGlRendererDrawsAtEveryLevel) {
  Window::Options options;
  options.title = "Furrowmark render counts";
  options.size = kSize;
  options.vsync = false;
  std::unique_ptr<Window> window = Window::Open(options);
  std::unique_ptr<GlRenderer> gl = window ? GlRenderer::Create(*window) : nullptr;
  if (!gl) GTEST_SKIP() << "no display with OpenGL 3.3 here (run under xvfb-run)";
  ASSERT_EQ(gl->FrameSize(), kSize);
  NullRenderer null(kSize);
  RenderScene::Get().fog = FogSettings{};

  const struct {
    const char* name;
    SceneBuilder build;
  } scenes[] = {{"yard", BuildYard}, {"stress scene", BuildStressScene}};
  bool saw_shadows = false;
  std::set<int> views_drawn;
  for (const auto& scene : scenes) {
    for (const QualityLevel& level : QualitySettings::Levels()) {
      for (const MeshShading shading : {MeshShading::PerPixel, MeshShading::PerVertex}) {
        const std::string what = std::string(scene.name) + " at \"" + level.name + "\"" +
                                 (shading == MeshShading::PerVertex ? " per vertex" : " per pixel");
        RenderScene::Get().quality.SetLevel(level.name);
        RenderScene::Get().quality.SetShading(shading);
        // Both renderers number their frames alike, since a texture view's turn follows it.
        ASSERT_EQ(gl->LastFrame().frames, null.LastFrame().frames) << what;
        const std::vector<RenderStats> drawn = CountFrames(*gl, scene.build);
        const std::vector<RenderStats> counted = CountFrames(null, scene.build);
        ExpectSame(drawn, counted, what);
        for (const RenderStats& frame : drawn) {
          saw_shadows = saw_shadows || frame.shadow_casters > 0;
          views_drawn.insert(frame.cameras);
        }
      }
    }
  }
  // The cases where the two could part are there at all.
  EXPECT_TRUE(saw_shadows);
  EXPECT_GT(views_drawn.size(), 1u) << "some levels draw fewer views";
  RenderScene::Get().quality = QualitySettings{};
}

}  // namespace
}  // namespace fm
