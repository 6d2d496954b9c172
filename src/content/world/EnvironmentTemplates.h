#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace fm {

class Country;
class CountrySource;
class Engine;
struct CountryLayout;

/// On the "Environment" object: how later code reaches the country it stands in (heights,
/// routes, nearest road point, locations by name).
class CountryInfo final : public Component {
 public:
  explicit CountryInfo(std::shared_ptr<const Country> country) : country_(std::move(country)) {}
  const Country& Get() const { return *country_; }

 private:
  std::shared_ptr<const Country> country_;
};

/// Registers "GamePlay/Environment" and one "GamePlay/<zone>" per scenery zone.
/// The environment holds the terrain, the roads, the scenery outside every zone and, under
/// "Scenery", one streaming zone per scenery zone: a trigger named as the zone, reaching
/// kStreamMargin beyond it, whose EnvToggle creates "GamePlay/<zone>" (that zone's trees,
/// fences, buildings and herds) while the player is near. So each piece of scenery exists once,
/// and only near the player.
void RegisterEnvironmentTemplates(Engine& engine, std::shared_ptr<const CountrySource> source);

/// Creates every zone piece with its herds shown, for looking at the whole country without a player.
void CreateEveryZonePiece(Engine& engine, const CountryLayout& layout);

inline constexpr const char* kEnvironmentTemplate = "GamePlay/Environment";
/// How far beyond its zone a streaming zone reaches: far enough that a piece is there before
/// the fog lets it be seen clearly.
inline constexpr float kStreamMargin = 160.0f;
/// The name of the scenery that lies outside every zone, built with the environment itself.
inline constexpr const char* kOutsideZones = "Outside";

}  // namespace fm
