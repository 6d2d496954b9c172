#pragma once

#include <vector>

#include "content/scenes/playmode/JobEntries.h"

namespace fm {

class Engine;
class GameObject;
class PlayController;

/// Builds the play mode's whole interface under `canvas` and hands every panel, label, gauge,
/// lamp, control and sound source to `play`, and the automatic ad break; every button is bound
/// to its operation. The
/// driving panel "PlayPanel" starts hidden behind the shown "LoadingPanel"; pop-ups and end
/// panels start hidden. A mini map the scene already put on the canvas moves under the driving
/// panel and becomes the drive's mini map base.
void BuildPlayModeInterface(Engine& engine, GameObject& canvas, PlayController& play,
                            const std::vector<JobEntry>& jobs);

}  // namespace fm
