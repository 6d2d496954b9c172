#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/world/CountryLayout.h"
#include "content/world/RoadNetwork.h"


namespace fm {

/// Where the fields, trees, farm buildings and roadside hedges go: drawn from the scenery seed, kept off the roads,
/// the locations and each other, so the same content always gives the same country.
struct SceneryPlan {
  enum class Crop { Wheat, Ploughed, Green, Hay };
  struct Field {
    glm::vec2 centre;
    /// Half the length (along `heading`) and half the width.
    glm::vec2 half;
    float heading;
    /// Unit direction of `heading`.
    glm::vec2 axis;
    Crop crop;
    bool fenced;
  };
  enum class TreeKind { Pine, Broadleaf };
  struct Tree {
    glm::vec2 position;
    float scale;
    TreeKind kind;
  };
  enum class BuildingKind { Barn, House, Silo };
  struct Building {
    std::string location;
    glm::vec2 position;
    /// The way its front faces (degrees).
    float heading;
    BuildingKind kind;
  };

  /// A straight piece of hedge beside a road; runs of them follow its bends.
  struct Hedge {
    glm::vec2 from;
    glm::vec2 to;
  };

  /// Metres from a road's centreline to the middle of the hedges beside it.
  static float HedgeOffset(const CountryLayout& layout);

  std::vector<Field> fields;
  std::vector<Tree> trees;
  std::vector<Building> buildings;
  std::vector<Hedge> hedges;

  static SceneryPlan Make(const CountryLayout& layout, const RoadNetwork& roads);

  /// The field covering `point`, or null.
  const Field* FieldAt(glm::vec2 point) const;
  /// Whether `point` lies in the field.
  static bool Covers(const Field& field, glm::vec2 point);
  /// `point` in a field's own frame: x along its heading, y across.
  static glm::vec2 InField(const Field& field, glm::vec2 point);
};

}  // namespace fm
