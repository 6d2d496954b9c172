#pragma once

namespace fm {

struct InterfaceParts;

/// The pedals ("Gas", "Handbrake"), the steering arrows and the on-screen wheel on the driving
/// panel, with the three steering-mode holders, each with its "Left" and "Right" side. The
/// drive controller moves the controls to the chosen side; they start on the left-hand layout.
void BuildDrivingControls(InterfaceParts& parts);

}  // namespace fm
