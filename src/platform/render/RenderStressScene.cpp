/*
 * Builds a repeatable load for the renderer under one root object: camera, sun and ground first,
 * then pieces until a triangle budget is met. The running total in the result steers the loop, so
 * the ground's triangles count toward the budget. The pieces share two meshes, so mesh data stays
 * constant while the number of draws grows.
 */
#include "platform/render/RenderStressScene.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"

namespace fm {

RenderStressScene::Built RenderStressScene::Build(Engine& engine, std::uint64_t triangles) {
  Built built;
  GameObject& root = engine.CreateObject("Render Stress Scene");
  built.root = &root;

  GameObject& eye = root.CreateChild("Camera");
  eye.GetTransform().SetLocalPosition({0.0f, 9.0f, -18.0f});
  eye.GetTransform().SetLocalEulerAngles({22.0f, 0.0f, 0.0f});
  built.camera = &eye.AddComponent<Camera>();
  built.camera->far_clip = 300.0f;

  GameObject& sun = root.CreateChild("Sun");
  sun.GetTransform().SetLocalEulerAngles({50.0f, 30.0f, 0.0f});
  sun.AddComponent<SunLight>();

  // Fog is a setting of the process-wide scene, not of the root object, so destroying the root
  // leaves it as set here.
  FogSettings& fog = RenderScene::Get().fog;
  fog.enabled = true;
  fog.mode = FogSettings::Mode::Linear;
  fog.start = 30.0f;
  fog.end = 200.0f;

  auto ground_mesh = std::make_shared<Mesh>(MeshPrimitives::Plane({120.0f, 120.0f}, 8));
  GameObject& ground = root.CreateChild("Ground");
  // Flat ground cannot shadow anything, so it stays out of the shadow map.
  ground.AddComponent<MeshRenderer>(ground_mesh, Material{{0.35f, 0.55f, 0.25f, 1.0f}, nullptr, glm::vec3(0.0f)})
      .cast_shadows = false;
  built.triangles += ground_mesh->TriangleCount();

  auto box = std::make_shared<Mesh>(MeshPrimitives::Box({1.2f, 1.2f, 1.2f}));
  auto sphere = std::make_shared<Mesh>(MeshPrimitives::Sphere(0.7f, 16, 10));
  const Material colours[3] = {{{0.8f, 0.25f, 0.2f, 1.0f}, nullptr, glm::vec3(0.0f)},
                               {{0.9f, 0.75f, 0.2f, 1.0f}, nullptr, glm::vec3(0.0f)},
                               {{0.25f, 0.4f, 0.85f, 1.0f}, nullptr, glm::vec3(0.0f)}};
  constexpr int kColumns = 12;
  // The budget is checked before each piece, so the total overshoots by less than one mesh, and a
  // budget the ground already meets adds no pieces.
  for (int i = 0; built.triangles < triangles; ++i) {
    const int column = i % kColumns;
    const int row = i / kColumns;
    GameObject& piece = root.CreateChild("Piece");
    // Rows fan out with distance so the whole field stays inside the view.
    const float spread = 1.6f + 0.08f * static_cast<float>(row);
    // Subtracting 5.5 centres the twelve columns on x = 0: row 0 runs from -8.8 to 8.8, and row
    // 10, at spread 2.4, from -13.2 to 13.2.
    piece.GetTransform().SetLocalPosition({(static_cast<float>(column) - (kColumns - 1) * 0.5f) * spread,
                                           0.7f + 0.3f * static_cast<float>(i % 3), 2.0f * static_cast<float>(row)});
    const std::shared_ptr<Mesh>& mesh = i % 4 == 0 ? box : sphere;
    piece.AddComponent<MeshRenderer>(mesh, colours[i % 3]);
    built.triangles += mesh->TriangleCount();
  }
  return built;
}

}  // namespace fm
