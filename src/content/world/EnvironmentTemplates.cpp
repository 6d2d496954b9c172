#include "content/world/EnvironmentTemplates.h"

#include <string>

#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/RoadBuilder.h"
#include "content/world/SceneryBuilder.h"
#include "content/world/TerrainBuilder.h"
#include "platform/core/Engine.h"

namespace fm {

void RegisterEnvironmentTemplates(Engine& engine, std::shared_ptr<const CountrySource> source) {
  if (!source) return;
  engine.Templates().Register(kEnvironmentTemplate, [source](Engine& e) -> GameObject& {
    const std::shared_ptr<const Country> country = source->Shared();
    GameObject& environment = e.CreateObject("Environment");
    environment.AddComponent<CountryInfo>(country);
    TerrainBuilder::Build(environment, *country);
    RoadBuilder::Build(environment, *country);
    SceneryBuilder::Build(environment, *country);
    return environment;
  });
  for (const SceneryZone& zone : source->Layout().zones) {
    const std::string name = zone.name;
    engine.Templates().Register("GamePlay/" + name, [source, name](Engine& e) -> GameObject& {
      GameObject& zone = e.CreateObject(name);
      SceneryBuilder::FillZone(zone, source->Get(), name);
      return zone;
    });
  }
}

}  // namespace fm
