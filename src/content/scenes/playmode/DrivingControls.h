#pragma once

namespace fm {

struct InterfaceParts;
template <class Controller>
struct CockpitParts;

/// The pedals ("Gas", "Handbrake"), the steering arrows and the on-screen wheel on the driving
/// panel, with the three steering-mode holders, each with its "Left" and "Right" side. The
/// drive controller moves the controls to the chosen side; they start on the left-hand layout.
void BuildDrivingControls(InterfaceParts& parts);
/// The same for the drive's or the tutorial's controller.
template <class Controller>
void BuildDrivingControlsFor(CockpitParts<Controller>& parts);

}  // namespace fm
