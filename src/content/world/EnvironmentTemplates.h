#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace fm {

class Country;
class CountrySource;
class Engine;

/// On the "Environment" object: how later code reaches the country it stands in (heights,
/// routes, nearest road point, locations by name).
class CountryInfo final : public Component {
 public:
  explicit CountryInfo(std::shared_ptr<const Country> country) : country_(std::move(country)) {}
  const Country& Get() const { return *country_; }

 private:
  std::shared_ptr<const Country> country_;
};

/// Registers "GamePlay/Environment" (terrain, roads and all scenery, as "Environment") and one
/// "GamePlay/<zone>" per scenery zone (that zone's scenery alone, for streaming).
void RegisterEnvironmentTemplates(Engine& engine, std::shared_ptr<const CountrySource> source);

inline constexpr const char* kEnvironmentTemplate = "GamePlay/Environment";

}  // namespace fm
