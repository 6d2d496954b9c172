#pragma once

namespace fm {

struct InterfaceParts;
template <class Controller>
struct CockpitParts;

/// The top-speed adjuster "SpeedChangeHolder" (minus and plus arrows round the speed) and its
/// toggle "SpeedChangeHolderBtn" with the icon and label the drive greys while it is open.
void BuildSpeedLimitAdjuster(InterfaceParts& parts);
/// The same for the drive's or the tutorial's controller.
template <class Controller>
void BuildSpeedLimitAdjusterFor(CockpitParts<Controller>& parts);

}  // namespace fm
