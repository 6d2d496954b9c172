#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "content/world/SceneryPlan.h"

namespace fm {

class Country;
struct CountryLocation;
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
  /// The same texture's RGBA pixels (resolution clamped to 2..4096).
  std::vector<std::uint8_t> PaintPixels(int resolution) const;

 private:
  struct Spot {
    glm::vec2 position;
    glm::vec2 direction;
    float length;
  };
  struct Segment {
    glm::vec2 a;
    glm::vec2 b;
  };
  /// What may colour some patch of ground: the few spots, road segments, yards and fields that
  /// reach into it, in their original order. Painting asks this once per tile of texels instead
  /// of searching the whole country for every texel.
  struct Nearby {
    std::vector<const Spot*> water;
    std::vector<const Spot*> mud;
    std::vector<const Spot*> fuel;
    std::vector<Segment> roads;
    std::vector<const CountryLocation*> locations;
    std::vector<const SceneryPlan::Field*> fields;
    /// The ground is too gentle anywhere here for rock to show.
    bool gentle = false;
  };
  /// The two waves of the grass that depend only on a point's z.
  struct RowWaves {
    float bend;
    float swell;
  };

  /// Everything that may colour some point of the box from `low` to `high`.
  void Gather(glm::vec2 low, glm::vec2 high, Nearby& nearby) const;
  glm::vec3 Colour(glm::vec2 point, const Nearby& nearby, RowWaves waves) const;
  /// True when no slope the ground normal can see from inside the box is steep enough for rock.
  bool Gentle(glm::vec2 low, glm::vec2 high) const;
  static RowWaves WavesAt(float z);

  const Country& country_;
  std::vector<Spot> water_;
  std::vector<Spot> mud_;
  std::vector<Spot> fuel_;
};

}  // namespace fm
