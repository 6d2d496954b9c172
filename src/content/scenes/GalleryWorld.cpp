/*
 * Fills the gallery's world: scene-wide fog, a sun, coloured meshes over rolling ground, and a
 * tractor whose smoke emitter is its child. Two cameras look at the same objects, one for the main
 * view and one from above that draws into a texture. That texture is shared between its camera and
 * the caller.
 */
#include "content/scenes/GalleryWorld.h"

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderScene.h"
#include "platform/render/SunLight.h"
#include "platform/render/Texture.h"

namespace fm {

namespace {

// Makes a root object for one mesh in one colour. The mesh is taken by value and moved into shared
// ownership, so callers can pass temporaries. The renderer is returned so a caller can reach the
// object again, as the tractor does to be turned.
MeshRenderer& Solid(Engine& engine, const char* name, Mesh mesh, glm::vec3 position, glm::vec4 colour) {
  GameObject& object = engine.CreateObject(name);
  object.GetTransform().SetLocalPosition(position);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.mesh = std::make_shared<Mesh>(std::move(mesh));
  renderer.material.color = colour;
  return renderer;
}

/// Rolling ground: a few sine hills over a 40 m square.
Mesh Ground() {
  // 40 cells need 41 samples a side, because both edges count, which makes 1681 heights. They are
  // stored row by row along z with x running fastest.
  constexpr int kCells = 40;
  std::vector<float> heights;
  heights.reserve((kCells + 1) * (kCells + 1));
  for (int z = 0; z <= kCells; ++z) {
    for (int x = 0; x <= kCells; ++x) {
      // Both waves stay within -1 and 1, so the ground stays within 0.6 of its base height.
      heights.push_back(0.6f * std::sin(x * 0.35f) * std::cos(z * 0.27f));
    }
  }
  return MeshPrimitives::Heightfield(heights, kCells + 1, kCells + 1, 1.0f);
}

/// A tractor made of parts, to show composition: body, cab, bonnet, exhaust and four wheels.
Mesh TractorShape() {
  MeshBuilder builder;
  builder.Add(MeshPrimitives::Box({1.4f, 0.8f, 3.0f}), MeshBuilder::Pose({0, 1.0f, 0}));
  builder.Add(MeshPrimitives::Box({1.3f, 1.2f, 1.2f}), MeshBuilder::Pose({0, 2.0f, -0.6f}));
  builder.Add(MeshPrimitives::Cylinder(0.08f, 1.0f), MeshBuilder::Pose({0.45f, 2.0f, 1.0f}));
  // A quarter turn about z lays an upright cylinder along x, the way an axle runs. The wheel
  // centres sit at their own radius, 0.8 behind and 0.45 in front, so both pairs touch the shape's
  // y = 0.
  const glm::vec3 wheel_euler(0, 0, 90);
  builder.Add(MeshPrimitives::Cylinder(0.8f, 0.5f), MeshBuilder::Pose({0.95f, 0.8f, -0.9f}, wheel_euler));
  builder.Add(MeshPrimitives::Cylinder(0.8f, 0.5f), MeshBuilder::Pose({-0.95f, 0.8f, -0.9f}, wheel_euler));
  builder.Add(MeshPrimitives::Cylinder(0.45f, 0.35f), MeshBuilder::Pose({0.85f, 0.45f, 1.1f}, wheel_euler));
  builder.Add(MeshPrimitives::Cylinder(0.45f, 0.35f), MeshBuilder::Pose({-0.85f, 0.45f, 1.1f}, wheel_euler));
  return builder.Build();
}

}  // namespace

std::shared_ptr<Texture> BuildGalleryWorld(Engine& engine) {
  // Fog belongs to the shared render scene rather than to an object made here. Its end at 140 lies
  // well inside the main camera's far clip of 300, so distant things fade out before they would be
  // cut off.
  RenderScene::Get().fog.enabled = true;
  RenderScene::Get().fog.start = 30.0f;
  RenderScene::Get().fog.end = 140.0f;

  GameObject& sun = engine.CreateObject("Sun");
  sun.GetTransform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<SunLight>();

  // The heightfield grows from its corner, so moving it back by half of its 40 m puts its middle
  // at the origin.
  Solid(engine, "Ground", Ground(), {-20, 0, -20}, {0.35f, 0.55f, 0.25f, 1});
  Solid(engine, "Crate", MeshPrimitives::Box({1.5f, 1.5f, 1.5f}), {-4, 1.2f, 2}, {0.7f, 0.5f, 0.25f, 1});
  Solid(engine, "Barrel", MeshPrimitives::Cylinder(0.6f, 1.4f), {-1.5f, 1.0f, 4}, {0.2f, 0.35f, 0.7f, 1});
  Solid(engine, "Bale", MeshPrimitives::Sphere(0.9f), {4, 1.2f, 3}, {0.9f, 0.8f, 0.35f, 1});
  Solid(engine, "Cone", MeshPrimitives::Cone(0.7f, 1.6f), {6.5f, 0.9f, 0}, {0.95f, 0.45f, 0.1f, 1});
  MeshRenderer& tractor = Solid(engine, "Tractor", TractorShape(), {1, 0.3f, -2}, {0.75f, 0.12f, 0.1f, 1});
  tractor.Owner().GetTransform().SetLocalEulerAngles({0, 35, 0});

  GameObject& exhaust = tractor.Owner().CreateChild("Exhaust");
  // Same x and z as the exhaust pipe in TractorShape. The pipe is 1 m long around y = 2.0 and ends
  // at 2.5, so smoke starts just above it. Being a child, the emitter follows the tractor's turn.
  exhaust.GetTransform().SetLocalPosition({0.45f, 2.6f, 1.0f});
  // Pitched so that the emitter's forward direction points up.
  exhaust.GetTransform().SetLocalEulerAngles({-90, 0, 0});
  auto& smoke = exhaust.AddComponent<ParticleEmitter>();
  // 20 particles a second living 2.5 seconds make about 50 at once, which the limit of 60 leaves
  // room for. Raise the rate or the lifetime and this has to grow too.
  smoke.max_particles = 60;
  smoke.emission_rate = 20;
  smoke.lifetime = 2.5f;
  smoke.size = 0.35f;
  smoke.speed = 1.2f;
  smoke.color = {0.3f, 0.3f, 0.3f, 0.6f};

  GameObject& main_camera = engine.CreateObject("MainCamera");
  main_camera.GetTransform().SetLocalPosition({0, 6, 16});
  // The camera stands at z = 16, so it is turned 180 degrees to face the origin and tipped down 18
  // to see the ground.
  main_camera.GetTransform().SetLocalEulerAngles({18, 180, 0});
  main_camera.AddComponent<Camera>().far_clip = 300.0f;

  auto map = Texture::RenderTarget(256, 256);
  GameObject& map_camera = engine.CreateObject("MapCamera");
  map_camera.GetTransform().SetLocalPosition({0, 22, 0});
  // Pitched a full 90 degrees, so it looks straight down from 22 m.
  map_camera.GetTransform().SetLocalEulerAngles({90, 0, 0});
  Camera& top_down = map_camera.AddComponent<Camera>();
  top_down.target = map;
  top_down.depth = -1;
  top_down.clear_color = {0.1f, 0.12f, 0.1f, 1};
  return map;
}

}  // namespace fm
