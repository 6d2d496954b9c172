#pragma once

namespace fm {

struct InterfaceParts;

/// The driving panel's buttons and what they switch: the gear, engine, belt, lamp, indicator,
/// horn and mirror buttons in the bottom middle, the pause button and cash at the top left, the
/// camera and weather buttons, the mirror views, and the sound sources those buttons play.
void BuildCockpitPanel(InterfaceParts& parts);

}  // namespace fm
