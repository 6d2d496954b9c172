#pragma once

#include <vector>

#include "content/scenes/tutorial/TutorialCards.h"

namespace fm {

class Engine;
class GameObject;
class TruckTutorial;

/// The tutorial's interface under `canvas`, handed to `tutorial` and its walkthrough: the play
/// mode's driving controls, cockpit keys, rpm gauge, speed read-out and adjuster and weather
/// pop-up (built by the play mode's own builders for the tutorial's controller) on "PlayPanel",
/// with the mini map the scene put on the canvas moved under it; the instruction cards, one per
/// entry of `cards`, in "TempInstructionsHolder"; the closing button "LetsGo"; and the loading
/// cover. The panel, the cards and the closing button start hidden behind the shown cover.
void BuildTutorialInterface(Engine& engine, GameObject& canvas, TruckTutorial& tutorial,
                            const std::vector<TutorialCardText>& cards);

}  // namespace fm
