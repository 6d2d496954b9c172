/*
 * Turns a country into templates that are built only when asked for. Registering reads just the
 * layout; the first template created makes the source work out the Country, which later ones
 * reuse. The registered functions share ownership of the source, so it lives at least as long as
 * they do. A zone's name ties its trigger, its template and its scenery lookup together, so all
 * three must keep the same spelling.
 */
#include "content/world/EnvironmentTemplates.h"

#include <string>

#include "content/world/AnimalBuilder.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/RoadBuilder.h"
#include "content/world/SceneryBuilder.h"
#include "content/world/TerrainBuilder.h"
#include "content/world/WorldLayers.h"
#include "game/drive/GameOver.h"
#include "game/environment/EnvToggle.h"
#include "game/environment/ObjectsToggle.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HeightfieldCollider.h"

namespace fm {

namespace {

/// The streaming zones' triggers and the scenery no zone holds, under "Scenery".
void AddSceneryZones(GameObject& environment, const Country& country) {
  GameObject& scenery = environment.CreateChild("Scenery");
  for (const SceneryZone& zone : country.Layout().zones) {
    GameObject& area = scenery.CreateChild(zone.name);
    area.SetLayer(WorldLayers::kZones);
    const glm::vec2 centre = (zone.min + zone.max) * 0.5f;
    // The margin is added on both sides: a zone 300 m wide gets a trigger of 300 + 2 * 160 = 620
    // m. The absolute value keeps the size positive when min and max are swapped.
    const glm::vec2 size = glm::abs(zone.max - zone.min) + glm::vec2(kStreamMargin * 2.0f);
    area.GetTransform().SetLocalPosition({centre.x, 0.0f, centre.y});
    auto& trigger = area.AddComponent<BoxCollider>();
    // From well under the ground (the marker token's depth) to above the hills.
    trigger.size = {size.x, 400.0f, size.y};
    trigger.SetTrigger(true);
    area.AddComponent<EnvToggle>();
  }
  SceneryBuilder::BuildZone(scenery, country, kOutsideZones);
}

}  // namespace

void RegisterEnvironmentTemplates(Engine& engine, std::shared_ptr<const CountrySource> source) {
  if (!source) return;
  WorldLayers::Define();
  engine.Templates().Register(kEnvironmentTemplate, [source](Engine& e) -> GameObject& {
    WorldLayers::ApplyCollisionRules();
    const std::shared_ptr<const Country> country = source->Shared();
    GameObject& environment = e.CreateObject("Environment");
    environment.AddComponent<CountryInfo>(country);
    TerrainBuilder::Build(environment, country);
    RoadBuilder::Build(environment, *country);
    AddSceneryZones(environment, *country);
    // Cargo that reaches the ground ends the drive.
    for (HeightfieldCollider* ground : environment.GetComponentsInChildren<HeightfieldCollider>(true)) {
      // Finds only colliders that exist by now, so this loop must follow the terrain build. The
      // check keeps an object with several heightfields to one GameOver.
      if (ground->Owner().GetComponent<GameOver>() == nullptr) ground->Owner().AddComponent<GameOver>();
    }
    return environment;
  });
  // Layout() is enough for the names here; Get() or Shared() would build the whole Country at
  // registration.
  for (const SceneryZone& zone : source->Layout().zones) {
    const std::string name = zone.name;
    engine.Templates().Register("GamePlay/" + name, [source, name](Engine& e) -> GameObject& {
      GameObject& piece = e.CreateObject(name);
      SceneryBuilder::FillZone(piece, source->Get(), name);
      AnimalBuilder::BuildZone(piece, source->Get(), name);
      return piece;
    });
  }
}

void CreateEveryZonePiece(Engine& engine, const CountryLayout& layout) {
  for (const SceneryZone& zone : layout.zones) {
    GameObject* piece = engine.Templates().Create("GamePlay/" + zone.name);
    if (piece == nullptr) continue;
    piece->Show();
    for (ObjectsToggle* herd : piece->GetComponentsInChildren<ObjectsToggle>(true)) {
      // Only the first child of each herd's toggle is shown, and a toggle without children is
      // passed over.
      if (herd->Owner().ChildCount() > 0) herd->Owner().Child(0).Show();
    }
  }
}

}  // namespace fm
