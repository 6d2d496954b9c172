/*
 * Assembles the play mode's interface by running the separate builders over one shared set of
 * parts: engine, canvas, controller and driving panel. The panel is made first because builders
 * hang their controls on it. Everything happens inside one creation batch, and the key bindings
 * are added last.
 */
#include "content/scenes/playmode/PlayModeInterface.h"

#include "content/scenes/playmode/AdBreakPanels.h"
#include "content/scenes/playmode/ChoicePanels.h"
#include "content/scenes/playmode/CockpitOperations.h"
#include "game/drive/DriveKeyBindings.h"
#include "content/scenes/playmode/CockpitPanel.h"
#include "content/scenes/playmode/DrivingControls.h"
#include "content/scenes/playmode/EndPanels.h"
#include "content/scenes/playmode/FuelPopUp.h"
#include "content/scenes/playmode/GaugesAndLamps.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "content/scenes/playmode/JobList.h"
#include "content/scenes/playmode/MapControls.h"
#include "content/scenes/playmode/Overlays.h"
#include "content/scenes/playmode/PauseMenu.h"
#include "content/scenes/playmode/SpeedLimitAdjuster.h"
#include "game/drive/PlayController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace fm {

void BuildPlayModeInterface(Engine& engine, GameObject& canvas, PlayController& play,
                            const std::vector<JobEntry>& jobs) {
  // The opacity setting looks for its elements when created: all of them must exist by then.
  engine.BeginCreationBatch();
  GameObject& panel = FillPanel(canvas, "PlayPanel", true);
  InterfaceParts parts{engine, canvas, play, &panel, {}, {}};
  // Set before the builders run, so they can already reach the panel through the controller.
  play.PlayPanel = &panel;
  // Under the driving panel the mini map is shown and hidden together with it. Without a mini map
  // on the canvas, the controller's field is left as it was.
  if (GameObject* mini_map = canvas.FindChild("MiniMap")) {
    mini_map->SetParent(&panel);
    play.MiniMapBase = mini_map;
  }

  BuildDrivingControls(parts);
  BuildCockpitPanel(parts);
  BuildGaugesAndLamps(parts);
  BuildMapControls(parts);
  BuildSpeedLimitAdjuster(parts);
  BuildWeatherPopUp(parts);
  BuildFuelPopUp(parts);
  BuildJobList(parts, jobs);
  BuildRewardedResultPanel(parts);
  BuildModeSelection(parts);
  BuildPauseMenu(parts);
  BuildJobCompletePanel(parts);
  BuildGameOverPanel(parts);
  BuildParkingAndLoading(parts);
  BuildAdBreak(parts);
  // Up once the drive's set-up is over.
  panel.Hide();

  // The bindings sit on the canvas, not on the panel that has just been hidden.
  canvas.AddComponent<DriveKeyBindings>().play = &play;
  engine.EndCreationBatch();
}

}  // namespace fm
