#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

/// The physics benchmark's yardstick: a tractor on four ray-cast wheels, a two-wheeled trailer
/// on a hitch, cargo boxes on the trailer, a heightfield and trigger volumes, built straight on
/// Bullet with none of our components. The component-built scene uses the same numbers.
class BareBulletScene {
 public:
  static constexpr float kTractorMass = 2500.0f;
  static constexpr glm::vec3 kTractorSize{2.0f, 1.2f, 4.0f};
  static constexpr float kTrailerMass = 1500.0f;
  static constexpr glm::vec3 kTrailerSize{2.2f, 0.4f, 5.0f};
  static constexpr float kCargoMass = 150.0f;
  static constexpr float kCargoEdge = 0.6f;
  static constexpr int kCargoCount = 12;
  static constexpr float kWheelRadius = 0.5f;
  static constexpr float kTravel = 0.3f;
  static constexpr float kSpring = 60000.0f;
  static constexpr float kDamper = 8000.0f;
  static constexpr float kMotorTorque = 150.0f;
  static constexpr int kTriggerCount = 4;

  /// Terrain from `heights` (row-major, rows along z, first sample at the origin); the tractor
  /// starts at `start` facing +z with the trailer behind it. Each step runs `substeps` substeps.
  BareBulletScene(const std::vector<float>& heights, int columns, int rows, float cell_size, glm::vec3 start,
                  int substeps);
  ~BareBulletScene();
  BareBulletScene(const BareBulletScene&) = delete;
  BareBulletScene& operator=(const BareBulletScene&) = delete;

  void Step(float seconds);
  glm::vec3 TractorPosition() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace fm
