/*
 * Checks the keyboard side of the drive: the control page's key list is compared with the live
 * input bindings, and injected keys are followed to the state they change. A key is pressed and
 * released with frames run after each, so that the drive sees both changes. The loading cover has
 * to go, through FinishSetUp, before the keys act.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/playmode/PlayModeInterfaceFixture.h"
#include "content/scenes/playmode/CockpitOperations.h"
#include "content/scenes/playmode/ControlKeyList.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputNames.h"
#include "platform/ui/Text.h"

namespace fm {
namespace {

using ControlKeys = PlayModeInterfaceFixture;

// A missing row comes back as a text naming it, so the comparison fails with the action's name and
// does not stop on a null pointer.
std::string KeysShownFor(GameObject& page, InputAction action) {
  const std::string name(ActionName(action));
  GameObject* row = page.FindChild("KeysPlate/KeyRow (" + name + ")/Keys");
  return row != nullptr ? row->GetComponent<Text>()->String() : "<no row " + name + ">";
}

TEST_F(ControlKeys, ControlPageListsTheLiveKeysAndPadButtonsOfEveryOperation) {
  GameObject& page = *drive->ControlSideSection.Get();
  const InputBindings& bindings = game.Input().Bindings();
  for (const CockpitOperation& operation : CockpitOperations()) {
    const std::string shown = KeysShownFor(page, operation.action);
    EXPECT_EQ(shown, ControlKeyList::Describe(bindings.For(operation.action))) << operation.label;
    EXPECT_NE(shown, "-") << operation.label << " has no key";
    const std::string first_key = KeyName(bindings.For(operation.action).keys.front());
    // rfind with position 0 can match only at the start, so this holds when the text begins with
    // the first bound key.
    EXPECT_EQ(shown.rfind(first_key, 0), 0u) << operation.label << ": " << shown;
  }
  EXPECT_EQ(KeysShownFor(page, InputAction::Gas), "W, Up | PAD RT");
  EXPECT_EQ(KeysShownFor(page, InputAction::Pause), "Escape, P | PAD START, BACK");

  // A binding changed while driving shows the next time the page opens.
  ActionBinding horn;
  horn.keys = {*KeyFromName("J")};
  game.Input().Bindings().Set(InputAction::Horn, horn);
  FinishSetUp();
  drive->OnBtnClick("OnPause");
  game.RunSeconds(1.2);
  drive->OnBtnClick("Control");
  game.RunFrames(1);
  EXPECT_EQ(KeysShownFor(page, InputAction::Horn), "J");
}

TEST_F(ControlKeys, KeysPressTheCockpitButtonsOnlyWhileDriving) {
  game.Input().InjectKey("L", true);
  game.RunFrames(1);
  game.Input().InjectKey("L", false);
  game.RunFrames(1);
  EXPECT_EQ(drive->GetLightState(), "Off") << "the loading cover is up";

  FinishSetUp();
  // One press each takes the light from Off to LowBeam, the mirrors to Left and the camera to 2,
  // fastens the belt and turns the direction to -1.
  for (const char* key : {"L", "M", "C", "B", "R"}) {
    game.Input().InjectKey(key, true);
    game.RunFrames(1);
    game.Input().InjectKey(key, false);
    game.RunFrames(1);
  }
  EXPECT_EQ(drive->GetLightState(), "LowBeam");
  EXPECT_EQ(drive->GetSideMirrorState(), "Left");
  EXPECT_EQ(drive->GetCameraNumber(), 2);
  EXPECT_TRUE(drive->IsSeatBeltFastened);
  EXPECT_EQ(tractor->direction, -1);

  game.Input().InjectKey("Escape", true);
  game.RunFrames(1);
  game.Input().InjectKey("Escape", false);
  game.RunSeconds(1.2);
  EXPECT_TRUE(Shown("PausePanel"));
  // The same key closes the pause again; opening is given 1.2 seconds, while resuming must be done
  // within two frames.
  game.Input().InjectKey("Escape", true);
  game.RunFrames(1);
  game.Input().InjectKey("Escape", false);
  game.RunFrames(1);
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_FALSE(Shown("PausePanel"));
}

}  // namespace
}  // namespace fm
