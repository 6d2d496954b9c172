#pragma once

#include <glm/glm.hpp>

namespace fm {

class Country;
class GameObject;
class Mesh;

/// Flat things laid on the ground (mud, bay markings, pads): a grid of quads whose corners each
/// follow the ground, in the space of the object that will draw it.
class GroundDecal {
 public:
  /// A `size` (x across, y along) rectangle centred on `owner`'s origin and turned with it,
  /// `lift` metres above the ground, cut into cells of about `cell` metres.
  static Mesh Make(const Country& country, const GameObject& owner, glm::vec2 size, float lift, float cell = 2.0f,
                   glm::vec2 offset = glm::vec2(0.0f));
  /// Places `object` on the ground at `position`, turned to `heading` degrees.
  static void PlaceOnGround(GameObject& object, const Country& country, glm::vec2 position, float heading);
};

}  // namespace fm
