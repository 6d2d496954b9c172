#pragma once

namespace fm {

struct InterfaceParts;

/// "PausePanel": the job-description page "PauseJobDescriptionSection" and the control page
/// "ControlSideSection" behind the tabs "JobDetailsBtn" and "Control", with resume, restart,
/// home and rating buttons. Hidden until the player pauses.
void BuildPauseMenu(InterfaceParts& parts);

}  // namespace fm
