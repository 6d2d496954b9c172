#pragma once

namespace fm {

struct InterfaceParts;

/// The map buttons beside the mini map ("MiniMapBigBtn" opens the large map, "MiniMapSwitch"
/// changes the mini map's framing) and the large map "MiniMapBig" with one marker per location,
/// placed where the scene's map pins stand, or evenly when the scene has none.
void BuildMapControls(InterfaceParts& parts);

}  // namespace fm
