/*
 * Runs engine frames with a renderer that only counts, then reads its statistics to check which
 * meshes, shadow casters, particles and cameras a frame takes in. LastFrame describes the latest
 * RunFrame, so each change to the scene or settings is followed by a new frame before the counts
 * are read. Cameras, mesh renderers and quality settings meet in the process-wide RenderScene. The
 * later tests skip the renderer and put questions straight to Camera, RenderQueue and Mesh: pixel
 * rectangles, projection, draw order, and the index ranges of a clustered mesh that a view needs.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderStressScene.h"
#include "platform/render/SunLight.h"
#include "support/ClusteredBoxes.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

// A camera at the origin looking along +z, a renderer module in the frame, and helpers to place
// boxes; the render settings are reset because they are process-wide.
class NullRendererTest : public ::testing::Test {
 protected:
  NullRendererTest() {
    RenderScene::Get().fog = FogSettings{};
    RenderScene::Get().quality = QualitySettings{};
    engine.AddModule(renderer);
    camera = &engine.CreateObject("Camera").AddComponent<Camera>();
  }
  // Quality is also put back afterwards, because tests here change it and suites without this
  // fixture use the same RenderScene.
  ~NullRendererTest() override { RenderScene::Get().quality = QualitySettings{}; }

  // All boxes share one mesh of 12 triangles. The returned component gives access to its object
  // through Owner(), which is how tests hide, move to a layer or destroy a box.
  MeshRenderer& BoxAt(const glm::vec3& position) {
    GameObject& object = engine.CreateObject("Box");
    object.GetTransform().SetLocalPosition(position);
    return object.AddComponent<MeshRenderer>(box);
  }

  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  NullRenderer renderer;
  Camera* camera = nullptr;
  std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshPrimitives::Box());
};

TEST_F(NullRendererTest, CountsWhatEachCameraSees) {
  BoxAt({0, 0, 10});
  BoxAt({2, 1, 30});
  BoxAt({0, 0, -10});   // behind the camera
  BoxAt({200, 0, 10});  // far outside the field of view
  engine.RunFrame();
  const RenderStats& stats = renderer.LastFrame();
  EXPECT_EQ(stats.frames, 1u);
  EXPECT_EQ(stats.cameras, 1);
  EXPECT_EQ(stats.meshes_drawn, 2);
  EXPECT_EQ(stats.triangles, 24u);
  EXPECT_EQ(stats.shadow_casters, 0);  // no sun

  // Turned half round, this camera sees the box at z = -10 that the first one misses, which brings
  // the count from 2 to 3.
  GameObject& second = engine.CreateObject("Rear view");
  second.GetTransform().SetLocalEulerAngles({0, 180, 0});
  second.AddComponent<Camera>().viewport = {0.4f, 0.0f, 0.2f, 0.1f};
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().cameras, 2);
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 3);
}

TEST_F(NullRendererTest, DisabledInactiveAndMaskedRenderersAreNotDrawn) {
  MeshRenderer& shown = BoxAt({0, 0, 10});
  MeshRenderer& disabled = BoxAt({1, 0, 10});
  MeshRenderer& hidden = BoxAt({-1, 0, 10});
  MeshRenderer& masked = BoxAt({0, 1, 10});
  MeshRenderer& empty = BoxAt({0, -1, 10});
  disabled.SetEnabled(false);
  hidden.Owner().Hide();
  masked.Owner().SetLayer(5);
  camera->culling_mask = ~(1u << 5);
  empty.mesh = nullptr;
  // Of the five boxes only the first passes: the others fail in turn on the component's switch,
  // the object's visibility, the layer mask with bit 5 cleared, and the missing mesh.
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 1);
  BoxAt({0, 0, 20}).behind_scenery = true;  // a sky, for a camera that never sees one
  camera->draws_behind_scenery = false;
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 1);
  camera->draws_behind_scenery = true;

  engine.Destroy(shown.Owner());
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 1) << "the sky alone";
  // The destroyed, disabled and hidden ones left the list; masked, empty and sky ones stay in it.
  EXPECT_EQ(RenderScene::Get().MeshRenderers().size(), 3u);
}

TEST_F(NullRendererTest, QualityDrawDistanceAndShadowsChangeWhatIsDrawn) {
  BoxAt({0, 0, 10});
  BoxAt({0, 0, 300});
  // Without a sun there are no casters at any level, so the zero expected at Very Low would prove
  // nothing.
  engine.CreateObject("Sun").AddComponent<SunLight>().Owner().GetTransform().SetLocalEulerAngles({60, 0, 0});
  QualitySettings& quality = RenderScene::Get().quality;

  quality.SetLevel("Very Low");  // 150 m, no shadows
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 1);
  EXPECT_EQ(renderer.LastFrame().shadow_casters, 0);

  quality.SetLevel("Ultra");  // 1200 m, shadows within 150 m
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 2);
  // Both boxes are drawn, but the one at 300 m is past the shadow distance and casts nothing.
  EXPECT_EQ(renderer.LastFrame().shadow_casters, 1);

  camera->far_clip = 100.0f;  // the camera's own clip wins when nearer
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().meshes_drawn, 1);
}

TEST_F(NullRendererTest, PerVertexShadingCastsNoShadowsAndVeryLowDrawsTextureViewsInTurn) {
  BoxAt({0, 0, 10});
  engine.CreateObject("Sun").AddComponent<SunLight>().Owner().GetTransform().SetLocalEulerAngles({60, 0, 0});
  QualitySettings& quality = RenderScene::Get().quality;
  // This frame shows that the box does cast a shadow at default quality, so the zero further down
  // comes from the shading change alone.
  engine.RunFrame();
  ASSERT_EQ(renderer.LastFrame().shadow_casters, 1);
  quality.SetShading(MeshShading::PerVertex);
  engine.RunFrame();
  EXPECT_EQ(renderer.LastFrame().shadow_casters, 0);

  auto& mirror = engine.CreateObject("Mirror").AddComponent<Camera>();
  mirror.target = Texture::RenderTarget(64, 40);
  mirror.target_follows_render_scale = true;
  auto& map = engine.CreateObject("Map").AddComponent<Camera>();
  map.target = Texture::RenderTarget(64, 64);
  map.texture_frame = 1;
  quality.SetLevel("Very Low");
  int cameras = 0;
  // Summing over four frames makes the result independent of which frame each texture view falls
  // in: 4 window views + 1 mirror + 1 map = 6.
  for (int i = 0; i < 4; ++i) {
    engine.RunFrame();
    cameras += renderer.LastFrame().cameras;
  }
  EXPECT_EQ(cameras, 6) << "the window's view every frame, each texture view once in four frames";
  EXPECT_EQ(mirror.target->Width(), 21) << "sized at the render scale, as the window renderer does";
}

TEST_F(NullRendererTest, ParticlesOverlayAndTheStressSceneAreCounted) {
  // The fixture's camera would add a view of its own. With it off, only the view that comes with
  // the stress scene is counted, and the triangle total can match exactly.
  camera->SetEnabled(false);
  const RenderStressScene::Built scene = RenderStressScene::Build(engine, 20000);
  auto& smoke = scene.root->CreateChild("Smoke").AddComponent<ParticleEmitter>();
  smoke.emission_rate = 60.0f;
  OverlayDrawList overlay;
  overlay.quads.resize(3);
  renderer.SetOverlay(&overlay);
  for (int i = 0; i < 30; ++i) engine.RunFrame();

  const RenderStats& stats = renderer.LastFrame();
  EXPECT_GE(scene.triangles, 20000u);
  EXPECT_EQ(stats.triangles, scene.triangles) << "the whole stress scene is meant to be in view";
  EXPECT_GT(stats.shadow_casters, 0);
  EXPECT_EQ(stats.particles, static_cast<int>(smoke.ParticleCount()));
  // Keeps the comparison above from passing as 0 == 0; the 30 frames give the emitter time to
  // emit.
  EXPECT_GT(stats.particles, 0);
  EXPECT_EQ(stats.overlay_quads, 3);
}

TEST_F(NullRendererTest, ScreenshotsAreRefusedWithAReason) {
  LogCapture log;
  EXPECT_FALSE(renderer.SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.Contains("headless"));
}

TEST_F(NullRendererTest, CamerasOrderTargetsFirstThenByDepth) {
  auto& overlay_camera = engine.CreateObject("Overlay camera").AddComponent<Camera>();
  overlay_camera.depth = 5;
  auto& mini_map = engine.CreateObject("Mini map").AddComponent<Camera>();
  mini_map.depth = 10;
  mini_map.target = Texture::RenderTarget(64, 64);
  auto& background = engine.CreateObject("Background").AddComponent<Camera>();
  background.depth = -1;
  // The mini map has the greatest depth, 10, yet comes first because it draws into a texture that
  // window views may use. The rest follow by rising depth. No frame is run, so cameras have to be
  // listed as soon as they are added.
  RenderQueue queue;
  const auto& order = queue.OrderCameras(RenderScene::Get());
  ASSERT_EQ(order.size(), 4u);
  EXPECT_EQ(order[0], &mini_map);
  EXPECT_EQ(order[1], &background);
  EXPECT_EQ(order[2], camera);
  EXPECT_EQ(order[3], &overlay_camera);
}

TEST(CameraRect, ViewportFractionsBecomeBottomLeftPixels) {
  Engine engine{std::make_unique<VirtualClock>()};
  auto& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  struct Case {
    glm::vec4 viewport;
    glm::ivec4 pixels;
  };
  // Viewports count from the top left, pixel rectangles from the bottom left. On 200 x 100, a
  // height of 0.25 at the top is 25 pixels starting at 100 - 25 = 75. The third case would reach x
  // = 1.25 and is cut at 1, leaving 50 of its 100 pixels. The last clamps its negative corner to 0
  // and stays empty.
  for (const Case& c : {Case{{0, 0, 1, 1}, {0, 0, 200, 100}}, Case{{0, 0, 0.5f, 0.25f}, {0, 75, 100, 25}},
                        Case{{0.75f, 0.5f, 0.5f, 0.5f}, {150, 0, 50, 50}}, Case{{-1, -1, 0, 0}, {0, 100, 0, 0}}}) {
    camera.viewport = c.viewport;
    EXPECT_EQ(camera.PixelRect({200, 100}), c.pixels) << c.viewport.x << "," << c.viewport.y;
  }
}

TEST(CameraView, LooksAlongForwardWithRightOnTheRight) {
  Engine engine{std::make_unique<VirtualClock>()};
  auto& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  camera.GetTransform().SetLocalPosition({1, 2, 3});
  camera.GetTransform().SetLocalEulerAngles({0, 90, 0});  // forward is +x, right is -z
  const glm::mat4 view_projection = camera.ProjectionMatrix(1.0f) * camera.ViewMatrix();
  // Dividing by w gives normalised coordinates, with the view's centre at x = y = 0 and depth from
  // -1 to 1. This only makes sense for points in front of the camera, where w is positive.
  const auto project = [&](const glm::vec3& p) {
    const glm::vec4 clip = view_projection * glm::vec4(p, 1.0f);
    return glm::vec3(clip) / clip.w;
  };
  const glm::vec3 ahead = project({11, 2, 3});
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.y, 0.0f, 1e-5f);
  EXPECT_GT(ahead.z, -1.0f);
  EXPECT_LT(ahead.z, 1.0f);
  EXPECT_GT(project({11, 2, 2}).x, 0.0f);  // to the camera's right
  EXPECT_GT(project({11, 3, 3}).y, 0.0f);  // above
  // A box 9 to 10 m behind the camera.
  EXPECT_FALSE(RenderQueue::InFrustum(view_projection, Bounds{{-9, 1, 2}, {-8, 3, 4}}));
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

TEST(RenderQueueOrderTest, NearestFirstOrdersByDistanceToEachBoxAndKeepsOnlyVisibleOnes) {
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  auto box = std::make_shared<Mesh>(MeshPrimitives::Box());
  auto& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  auto place = [&](const char* name, glm::vec3 at, glm::vec3 scale = glm::vec3(1.0f)) -> MeshRenderer& {
    GameObject& object = engine.CreateObject(name);
    object.GetTransform().SetLocalPosition(at);
    object.GetTransform().SetLocalScale(scale);
    return object.AddComponent<MeshRenderer>(box);
  };
  // Boxes are added out of order so that sorting has work to do. Measured from the origin to the
  // nearest point of each box, Far is 39.5 m away, Near about 4.5 m, and Ground 1.5 m, since it
  // spans z from 0 to 200 with its top at y = -1.5. By centres, Ground would come after Far.
  MeshRenderer& far = place("Far", {0, 0, 40});
  place("Behind", {0, 0, -10});
  MeshRenderer& near = place("Near", {1, 0, 5});
  // Its centre is far off, but it reaches under the camera: it comes first.
  MeshRenderer& ground = place("Ground", {0, -2, 100}, {200, 1, 200});
  // Near as it is, a layer behind the scenery comes after everything else.
  MeshRenderer& clouds = place("Clouds", {0, 0, 2});
  clouds.behind_scenery = true;
  RenderQueue queue;
  const glm::mat4 view_projection = camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix();
  const auto& order = queue.CollectNearestFirst(RenderScene::Get(), view_projection, camera.culling_mask, glm::vec3(0));
  EXPECT_EQ(order, (std::vector<MeshRenderer*>{&ground, &near, &far, &clouds})) << "the box behind is left out";
}

TEST(MeshClusterTest, BoundsFollowEachClustersOwnTrianglesAndBadRangesMakeTheMeshInvalid) {
  Mesh mesh = ClusteredBoxes({-10, 10});
  ASSERT_EQ(mesh.clusters.size(), 2u);
  EXPECT_FLOAT_EQ(mesh.clusters[0].bounds.max.x, -9.5f);
  EXPECT_FLOAT_EQ(mesh.clusters[1].bounds.min.x, 9.5f);
  EXPECT_TRUE(mesh.IsValid());
  EXPECT_FLOAT_EQ(Mesh(mesh).clusters[1].bounds.min.x, 9.5f) << "a copy keeps its clusters";

  const auto cluster = [](IndexRange range, IndexRange coarse) {
    MeshCluster made;
    made.range = range;
    made.coarse = coarse;
    return made;
  };
  // The mesh has 2 * 36 = 72 indices. The first range runs past them, the second starts inside a
  // triangle, the third holds 4 indices and so no whole number of triangles, and the last has a
  // good fine range but a coarse one ending at 136.
  for (const MeshCluster& bad : {cluster({0, 100}, {}), cluster({1, 3}, {}), cluster({0, 4}, {}), cluster({0, 36}, {36, 100})}) {
    Mesh broken = mesh;
    broken.clusters.push_back(bad);
    // MarkChanged meets the bad range before IsValid judges it, so it has to cope with ranges that
    // leave the index list.
    broken.MarkChanged();
    EXPECT_FALSE(broken.IsValid()) << bad.range.first_index << "+" << bad.range.index_count;
  }
}

TEST(MeshClusterTest, AViewDrawsOnlyTheClustersItSeesWithNeighboursJoined) {
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  auto& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  const glm::mat4 view_projection = camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix();
  // The camera at the origin looks along +z: at z = 10 it sees about 10 m to each side.
  struct Case {
    std::vector<float> xs;
    // Raises the object, not the mesh: the clusters' own bounds stay the same, so the last case
    // comes out empty only if the object's transform is applied to them.
    float lift;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  };
  // Each box takes 36 indices in the order of xs, so the third starts at 72. Ranges join only when
  // one ends where the next begins.
  const std::vector<Case> cases{
      {{-1, 1}, 0, {{0, 72}}},              // both in view: one range
      {{-1, 40, 1}, 0, {{0, 36}, {72, 36}}},  // the middle one off to the side
      {{-40, 40}, 0, {}},                   // the whole mesh spans the view, no cluster is in it
      {{-1, 1}, 100, {}},                   // moved with its object out of view
  };
  for (const Case& c : cases) {
    GameObject& object = engine.CreateObject("Clustered");
    object.GetTransform().SetLocalPosition({0, c.lift, 10});
    auto& renderer = object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(ClusteredBoxes(c.xs)));
    RenderQueue queue;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const IndexRange& r : queue.VisibleRanges(renderer, view_projection, glm::vec3(0.0f))) {
      ranges.emplace_back(r.first_index, r.index_count);
    }
    EXPECT_EQ(ranges, c.ranges) << "case " << (&c - cases.data());
  }

  GameObject& plain = engine.CreateObject("Plain");
  auto& whole = plain.AddComponent<MeshRenderer>(std::make_shared<Mesh>(MeshPrimitives::Box()));
  RenderQueue queue;
  const auto& ranges = queue.VisibleRanges(whole, view_projection, glm::vec3(0.0f));
  ASSERT_EQ(ranges.size(), 1u) << "a mesh without clusters is drawn whole";
  EXPECT_EQ(ranges[0].index_count, 36u);
}

TEST(MeshClusterTest, ClustersFarFromTheEyeDrawTheirCoarseRunsJoinedWithFarNeighbours) {
  Engine engine{std::make_unique<VirtualClock>(1.0 / 60.0)};
  auto& camera = engine.CreateObject("Camera").AddComponent<Camera>();
  const glm::mat4 view_projection = camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix();
  // Two boxes 4 m apart, each with a coarse run of two triangles after all the fine ones; the
  // eye walks back from them along -z (its frustum stays the camera's, which sees them all).
  Mesh mesh = ClusteredBoxes({-2, 2});
  // Fine indices fill 0 to 71, so the coarse runs start at 72 and 78. The start has to be taken
  // before the six indices are appended. Each run repeats the first two triangles of its box,
  // which is enough to tell the ranges apart.
  for (int box = 0; box < 2; ++box) {
    MeshCluster& cluster = mesh.clusters[static_cast<std::size_t>(box)];
    cluster.coarse = {static_cast<std::uint32_t>(mesh.indices.size()), 6};
    cluster.coarse_from = 20.0f;
    for (int i = 0; i < 6; ++i) mesh.indices.push_back(mesh.indices[cluster.range.first_index + static_cast<std::uint32_t>(i)]);
  }
  mesh.MarkChanged();
  ASSERT_TRUE(mesh.IsValid());
  GameObject& object = engine.CreateObject("Clustered");
  object.GetTransform().SetLocalPosition({0, 0, 10});
  auto& renderer = object.AddComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)));
  struct Case {
    glm::vec3 eye;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  };
  // The switch is at 20 m, measured per cluster. From the origin both boxes are under 10 m away.
  // From z = -30 both are about 40 m away, and runs 72 + 6 and 78 + 6 join into 12 indices. From x
  // = -21.5 the left box begins 19 m away and stays fine, while the right one begins 23 m away and
  // turns coarse.
  const std::vector<Case> cases{
      {{0, 0, 0}, {{0, 72}}},           // near: both fine, joined
      {{0, 0, -30}, {{72, 12}}},        // both beyond the distance: both coarse, joined
      {{-21.5f, 0, 10}, {{0, 36}, {78, 6}}},  // beside the left box: it fine, the right one coarse
  };
  // One queue serves all cases, so each call has to start from an empty result and not add to the
  // last one.
  RenderQueue queue;
  for (const Case& c : cases) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (const IndexRange& r : queue.VisibleRanges(renderer, view_projection, c.eye)) ranges.emplace_back(r.first_index, r.index_count);
    EXPECT_EQ(ranges, c.ranges) << "case " << (&c - cases.data());
  }
}

}  // namespace
}  // namespace fm
