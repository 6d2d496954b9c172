#pragma once

namespace fm {

struct InterfaceParts;

/// The top-speed adjuster "SpeedChangeHolder" (minus and plus arrows round the speed) and its
/// toggle "SpeedChangeHolderBtn" with the icon and label the drive greys while it is open.
void BuildSpeedLimitAdjuster(InterfaceParts& parts);

}  // namespace fm
