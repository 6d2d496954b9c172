#pragma once

#include <string>

namespace fm {

class Country;
class GameObject;

/// Cows on the green fields, sheep on the hay meadows and chickens by the farmhouses, each
/// calling now and then (AnimalSfx). Every herd stands in a scenery zone (ObjectsToggle) whose
/// first child "Animals" is shown only while the player is near, so far herds cost nothing and
/// stay silent.
class AnimalBuilder {
 public:
  /// How far beyond its field a herd's zone reaches.
  static constexpr float kZoneMargin = 70.0f;

  /// Adds "Herds" under `parent` with the herds of scenery zone `zone` (none: nothing is added).
  static void BuildZone(GameObject& parent, const Country& country, const std::string& zone);
};

}  // namespace fm
