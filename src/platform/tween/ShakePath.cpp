/*
 * Builds a random zigzag of offsets around zero and samples it smoothly over time. MakeShakePath
 * makes all the random choices up front, so ShakeOffsetAt gives the same offset for the same
 * points and t.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

namespace fm {
namespace {

// A uniform height and a uniform angle spread the directions evenly over the sphere.
glm::vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float angle = random.Range(0.0f, 6.2831853f);
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 AnyPerpendicular(const glm::vec3& v, Random& random) {
  glm::vec3 side = glm::cross(v, RandomDirection(random));
  // The random direction can lie almost along v, leaving no usable cross product. If v also lies
  // along Y, the X axis is perpendicular to it.
  if (glm::dot(side, side) < 1e-6f) side = glm::cross(v, glm::vec3(0.0f, 1.0f, 0.0f));
  if (glm::dot(side, side) < 1e-6f) side = glm::vec3(1.0f, 0.0f, 0.0f);
  return glm::normalize(side);
}

}  // namespace

void MakeShakePath(const ShakeSettings& settings, Random& random, std::vector<glm::vec3>& points) {
  const int turns = std::max(1, settings.vibrato);
  const float spread = glm::radians(std::clamp(settings.randomness, 0.0f, 180.0f));
  points.clear();
  points.emplace_back(0.0f);
  glm::vec3 direction = RandomDirection(random);
  for (int k = 0; k < turns; ++k) {
    if (k > 0) {
      // Swing back through the centre, turned a little, so it reads as shaking and not drifting.
      const float turn = random.Range(-spread, spread);
      direction = glm::angleAxis(turn, AnyPerpendicular(direction, random)) * -direction;
    }
    // With 10 turns the factors run 1.0, 0.9 and so on down to 0.1; the closing zero point
    // finishes the fade.
    const float fade = settings.fade_out ? 1.0f - static_cast<float>(k) / static_cast<float>(turns) : 1.0f;
    points.push_back(direction * settings.strength * fade);
  }
  points.emplace_back(0.0f);
}

glm::vec3 ShakeOffsetAt(const std::vector<glm::vec3>& points, float t) {
  const std::size_t legs = points.size() - 1;
  const float along = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(legs);
  // At t = 1, `along` equals the number of legs, so the cap keeps leg + 1 inside the vector and f
  // becomes 1. With 12 points, t = 0.5 gives 5.5: halfway along leg 5.
  const std::size_t leg = std::min(legs - 1, static_cast<std::size_t>(along));
  const float f = along - static_cast<float>(leg);
  // Smoothstep brings the speed to zero at each point, so the reversals have no jerk.
  const float smooth = f * f * (3.0f - 2.0f * f);
  return glm::mix(points[leg], points[leg + 1], smooth);
}

}  // namespace fm
