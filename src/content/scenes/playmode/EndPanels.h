#pragma once

namespace fm {

struct InterfaceParts;

/// "CompletePanel": the four pay figures, the cash, "Home", "Restart", and the job rating
/// "Like" / "Dislike". Hidden.
void BuildJobCompletePanel(InterfaceParts& parts);
/// "GameOverPanel" with its main page "GameOverHolder" ("Home", "Restart",
/// "ModeSelectionPanelBtn") and its difficulty page "GameOverModeSelection" ("Easy", "Tough").
/// Hidden.
void BuildGameOverPanel(InterfaceParts& parts);

}  // namespace fm
