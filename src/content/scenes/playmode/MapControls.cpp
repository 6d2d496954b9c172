/*
 * Builds the map buttons and the large map with its pins. Locations are gathered as named ground
 * points, fitted into the map area, and turned into one pin each with an empty mark above and the
 * name below. The pins and the map go to the drive controller, which is the only link back to them
 * once building is over. The map starts hidden.
 */
#include "content/scenes/playmode/MapControls.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec2 kMapSize{520, 300};
constexpr glm::vec2 kAreaSize{480, 230};

// One place to mark, with its ground point already flattened to two axes: the world's z becomes
// the second one, which ends up as the map's upward direction.
struct Location {
  std::string name;
  glm::vec2 ground{0.0f};  // x and z of the world
};

/// The locations whose pins the scene put under "MapMarkers"; else the job's two ends in a row.
std::vector<Location> MapLocations(Engine& engine) {
  std::vector<Location> found;
  for (std::size_t i = 0; i < engine.RootCount(); ++i) {
    GameObject& root = engine.Root(i);
    if (root.Name() != "MapMarkers") continue;
    for (std::size_t c = 0; c < root.ChildCount(); ++c) {
      const glm::vec3 at = root.Child(c).GetTransform().WorldPosition();
      found.push_back({root.Child(c).Name(), {at.x, at.z}});
    }
  }
  // Scene pins win outright: as soon as one is found, the job's own ends are not added.
  if (!found.empty()) return found;
  // The position is the number of entries found so far, so two different names stand at (0, 0) and
  // (1, 0). An empty name or a destination equal to the start is skipped, leaving one pin or none.
  for (const std::string& name : {GameController::StartingLocation, GameController::DestinationLocation}) {
    const bool known = std::any_of(found.begin(), found.end(), [&](const Location& l) { return l.name == name; });
    if (!name.empty() && !known) found.push_back({name, {static_cast<float>(found.size()), 0.0f}});
  }
  return found;
}

/// Map positions in the area, centred, the same scale both ways, north up.
std::vector<glm::vec2> Place(const std::vector<Location>& locations) {
  // The bounds start inverted so that the first location sets both. With no locations they stay
  // inverted, but then nothing is placed and the result is empty.
  glm::vec2 low(1e9f), high(-1e9f);
  for (const Location& l : locations) {
    low = glm::min(low, l.ground);
    high = glm::max(high, l.ground);
  }
  // At least one unit each way, so a single location or a straight row never divides by zero.
  const glm::vec2 span = glm::max(high - low, glm::vec2(1.0f));
  const glm::vec2 room = kAreaSize - glm::vec2(120.0f, 50.0f);  // the labels stay inside
  // The smaller ratio fits both directions. For the fallback points (0, 0) and (1, 0), span is (1,
  // 1) and room (360, 180), so scale is 180 and the pins land at (-90, 0) and (90, 0).
  const float scale = std::min(room.x / span.x, room.y / span.y);
  const glm::vec2 middle = (low + high) * 0.5f;
  std::vector<glm::vec2> placed;
  for (const Location& l : locations) placed.push_back((l.ground - middle) * scale);
  return placed;
}

// Positions and locations share one index, so both lists must keep the same order. The pins are
// also pushed to the controller in that order, each carrying its location's name as the object
// name.
void BuildMarkers(InterfaceParts& parts, GameObject& area) {
  const std::vector<Location> locations = MapLocations(parts.engine);
  const std::vector<glm::vec2> at = Place(locations);
  for (std::size_t i = 0; i < locations.size(); ++i) {
    Image& pin = Plate(area, locations[i].name, {0.5f, 0.5f}, {0.5f, 0.5f}, at[i], {16, 16},
                       {0.9f, 0.2f, 0.15f, 1.0f});
    // The drive writes "START" or "FINISH" above the pin; the name stays below.
    Text& mark = Caption(pin.Owner(), "Text", "", {0.5f, 1}, {0.5f, 0}, {0, 2}, {110, 22}, 16);
    mark.SetBold(true);
    mark.color = look::kGold;
    Caption(pin.Owner(), "Name", locations[i].name, {0.5f, 0}, {0.5f, 1}, {0, -2}, {120, 20}, 13);
    parts.play.MiniMapBigLocations.push_back(&pin.Owner());
  }
}

}  // namespace

void BuildMapControls(InterfaceParts& parts) {
  PlayController& play = parts.play;
  GameObject& panel = *parts.play_panel;
  constexpr glm::vec4 kDark{0.08f, 0.08f, 0.08f, 0.88f};

  Button& big = PressBox(panel, "MiniMapBigBtn", "MAP", {1, 1}, {1, 1}, {-270, -24}, {60, 60}, kDark, 16.0f);
  SendsOnClick(big, play, "MiniMapBig");
  Button& zoom = PressBox(panel, "MiniMapSwitch", "ZOOM", {1, 1}, {1, 1}, {-270, -94}, {60, 60}, kDark, 14.0f);
  OnClick(zoom, play, [](PlayController& p) { p.MiniMapNearOrFarSwitch(); });

  // Above the driving controls and taking no presses, so nothing under it stops working.
  Image& map = Plate(panel, "MiniMapBig", {0.5f, 1}, {0.5f, 1}, {-160, -15}, kMapSize, {0.09f, 0.13f, 0.08f, 0.94f});
  Caption(map.Owner(), "Title", "MAP", {0.5f, 1}, {0.5f, 1}, {0, -4}, {200, 30}, 20).SetBold(true);
  Image& area = Plate(map.Owner(), "Area", {0.5f, 0}, {0.5f, 0}, {0, 14}, kAreaSize, {0.30f, 0.42f, 0.26f, 1.0f});
  BuildMarkers(parts, area.Owner());
  map.Owner().Hide();
  play.MiniMapBig = &map.Owner();
}

}  // namespace fm
