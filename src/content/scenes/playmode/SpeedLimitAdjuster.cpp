/*
 * Builds the top-speed toggle and the small holder it opens, for either the drive's or the
 * tutorial's controller. The minus and plus buttons send steps to the controller; the labels, the
 * icon and the holder are stored in its fields for it to update.
 */
#include "content/scenes/playmode/SpeedLimitAdjuster.h"

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

// A controller type used here must offer the fields SpeedIcon, SpeedText, TruckMaxSpeedText and
// SpeedChangeHolder, and a ChangeTruckSpeed that accepts -1 and +1.
template <class C>
void BuildSpeedLimitAdjusterFor(CockpitParts<C>& parts) {
  C& play = parts.play;
  GameObject& panel = *parts.play_panel;
  constexpr glm::vec4 kDark{0.08f, 0.08f, 0.08f, 0.88f};

  Button& toggle = PressBox(panel, "SpeedChangeHolderBtn", "", {1, 1}, {1, 1}, {-270, -164}, {60, 60}, kDark);
  SendsOnClick(toggle, play, "SpeedChangeHolder");
  play.SpeedIcon = &Plate(toggle.Owner(), "SpeedIcon", {0.5f, 1}, {0.5f, 1}, {0, -8}, {30, 18}, look::kWhite);
  Text& label = Caption(toggle.Owner(), "SpeedText", "SPEED", {0.5f, 0}, {0.5f, 0}, {0, 6}, {58, 24}, 13);
  label.SetBold(true);
  play.SpeedText = &label;

  // Under the mini map, clear of the cockpit keys and of the steering wheel on the right.
  Image& holder = Plate(panel, "SpeedChangeHolder", {1, 1}, {1, 1}, {-20, -268}, {165, 96});
  Caption(holder.Owner(), "Title", "TOP SPEED", {0.5f, 1}, {0.5f, 1}, {0, -3}, {155, 20}, 13);
  Button& down = PressBox(holder.Owner(), "SpeedDown", "-", {0, 0}, {0, 0}, {6, 8}, {42, 52}, look::kButton, 26.0f);
  OnClick(down, play, [](C& p) { p.ChangeTruckSpeed(-1); });
  Button& up = PressBox(holder.Owner(), "SpeedUp", "+", {1, 0}, {1, 0}, {-6, 8}, {42, 52}, look::kButton, 26.0f);
  OnClick(up, play, [](C& p) { p.ChangeTruckSpeed(+1); });
  // The two buttons take 48 each from the holder's 165, leaving 69 for this label of 68. It is
  // created empty and shows nothing until the controller writes a speed.
  Text& speed = Caption(holder.Owner(), "TruckMaxSpeedText", "", {0.5f, 0}, {0.5f, 0}, {0, 6}, {68, 56}, 18);
  speed.SetBold(true);
  play.TruckMaxSpeedText = &speed;
  holder.Owner().Hide();
  play.SpeedChangeHolder = &holder.Owner();
}

void BuildSpeedLimitAdjuster(InterfaceParts& parts) {
  CockpitParts<PlayController> cockpit = DriveCockpit(parts);
  BuildSpeedLimitAdjusterFor(cockpit);
}

// Only these two controller types can be linked from other source files; a third needs its own
// line.
template void BuildSpeedLimitAdjusterFor(CockpitParts<PlayController>& parts);
template void BuildSpeedLimitAdjusterFor(CockpitParts<TruckTutorial>& parts);

}  // namespace fm
