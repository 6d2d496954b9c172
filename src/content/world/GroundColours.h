#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace fm {

class Country;
class Texture;

/// The ground's colour map: grass, crops in their fields, dirt roads, gravel yards, mud and
/// water, painted once over the whole terrain so each reads at a glance from the chase camera
/// and from above.
class GroundColours {
 public:
  explicit GroundColours(const Country& country);

  /// Colour (0..1) of the ground at (x, z).
  glm::vec3 At(glm::vec2 point) const;
  /// A `resolution` x `resolution` texture over the terrain grid; row k lies at grid z of k.
  std::shared_ptr<Texture> Paint(int resolution) const;

 private:
  struct Spot {
    glm::vec2 position;
    glm::vec2 direction;
    float length;
  };

  const Country& country_;
  std::vector<Spot> water_;
  std::vector<Spot> mud_;
  std::vector<Spot> fuel_;
};

}  // namespace fm
