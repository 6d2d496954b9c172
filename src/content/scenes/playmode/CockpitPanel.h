#pragma once

namespace fm {

struct InterfaceParts;
template <class Controller>
struct CockpitParts;

/// The driving panel's buttons and what they switch: the gear, engine, belt, lamp, indicator,
/// horn and mirror buttons in the bottom middle, the pause button and cash at the top left, the
/// camera and weather buttons, the mirror views, and the sound sources those buttons play.
void BuildCockpitPanel(InterfaceParts& parts);
/// The same for the drive's or the tutorial's controller; the pause button and the cash are the
/// drive's only.
template <class Controller>
void BuildCockpitPanelFor(CockpitParts<Controller>& parts);

}  // namespace fm
