#pragma once

#include <cstdint>

namespace fm {

class Camera;
class Engine;
class GameObject;

/// A lit test scene for benchmarks and smoke runs: a ground, rows of boxes and spheres in front
/// of a camera, a sun with shadows and linear fog.
class RenderStressScene {
 public:
  struct Built {
    GameObject* root = nullptr;
    Camera* camera = nullptr;
    std::uint64_t triangles = 0;
  };

  /// Adds objects until the scene holds at least `triangles` triangles, all in the camera's view.
  static Built Build(Engine& engine, std::uint64_t triangles = 20000);
};

}  // namespace fm
