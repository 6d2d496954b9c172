#pragma once

namespace fm {

struct InterfaceParts;

/// The drive's automatic ad break: its timer "AdBrake" (handed to the drive controller), the
/// countdown pop-up "AdBreakAlertPopup" with "AdBreakCountDownText" near the top, taking no
/// presses, and the cover "AdBreakPanel" over everything while the break lasts. Both start hidden.
void BuildAdBreak(InterfaceParts& parts);

}  // namespace fm
