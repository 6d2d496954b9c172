#pragma once

namespace fm {

struct InterfaceParts;

/// "ModeSelectionPanel" with the difficulty buttons "EasyMode" and "ToughMode", hidden.
void BuildModeSelection(InterfaceParts& parts);
/// "RewardedOrNotPanel": the rewarded advert's result title and description over the job list;
/// it takes no presses, so the job list under it stays usable while it shows.
void BuildRewardedResultPanel(InterfaceParts& parts);

}  // namespace fm
