/*
 * Builds small canvases of overlapping buttons, presses them and compares the recorded clicks with
 * the object expected on top. Boxes are given in canvas units with y up from the bottom left,
 * while pointer events use window pixels with y down, hence the 720 - y. ui.Press tells whether
 * the named button itself got the press; the pointer still goes to whatever lies on top there, so
 * a press that returns false can add another button's click to the list. Pushed pointer events are
 * handled in the RunFrame that follows them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

class HitTest : public UiTestScene {
 protected:
  std::vector<std::string> clicks;

  // The name is copied into the listener, so recording a click does not touch the button again.
  // Handing back the same button lets a test wrap MakeButton in a single expression.
  Button& Listened(Button& button) {
    const std::string name = button.Owner().Name();
    button.AddClickListener([this, name] { clicks.push_back(name); });
    return button;
  }
};

TEST_F(HitTest, OverlappingButtonsTheLaterSiblingIsOnTopAndAloneGetsThePress) {
  GameObject& canvas = MakeCanvas("Canvas");
  Listened(MakeButton(canvas, "Under", {100, 100}, {200, 200}));
  // "Under" spans 100 to 300 and "Over" 200 to 400 on both axes, so the centre of "Under",
  // 200,200, is exactly the corner of "Over". An edge therefore counts as inside.
  Listened(MakeButton(canvas, "Over", {200, 200}, {200, 200}));

  EXPECT_TRUE(ui.Press("Over"));
  EXPECT_FALSE(ui.Press("Under"));  // its centre lies under "Over"
  // A press on the part of "Under" that is not covered reaches it.
  PushPointer(PointerEvent::Kind::Down, {150, 720 - 150});
  PushPointer(PointerEvent::Kind::Up, {150, 720 - 150});
  RunFrame();
  // The second "Over" comes from the press aimed at "Under", which "Over" took.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Over", "Under"}));
  EXPECT_TRUE(events.events.empty());
}

TEST_F(HitTest, APanelBackgroundBlocksButtonsBeneathItButNotItsOwnButtons) {
  GameObject& canvas = MakeCanvas("Canvas");
  Listened(MakeButton(canvas, "Play", {500, 300}, {200, 100}));
  GameObject& panel = MakeBox(canvas, "Pause", {0, 0}, {1280, 720});
  // The panel fills the canvas and is a later sibling of "Play", so this image takes the press
  // meant for "Play". "Resume" is a child of the panel and is hit before the image behind it.
  panel.AddComponent<Image>().color = {0, 0, 0, 0.6f};
  Listened(MakeButton(panel, "Resume", {100, 100}, {200, 100}));

  EXPECT_FALSE(ui.Press("Play"));
  EXPECT_TRUE(ui.Press("Canvas/Pause/Resume"));
  panel.GetComponent<Image>()->raycast_target = false;
  EXPECT_TRUE(ui.Press("Play"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Resume", "Play"}));
}

TEST_F(HitTest, ALabelOnAButtonPassesThePressToTheButton) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& ok = Listened(MakeButton(canvas, "Ok", {100, 100}, {200, 80}));
  GameObject& label = MakeBox(ok.Owner(), "Label", {0, 0}, {200, 80});
  label.AddComponent<Text>("OK").raycast_target = true;
  EXPECT_TRUE(ui.Press("Ok"));
  // The topmost object is the label, although the press above counted for the button that holds
  // it. The point is the button's centre: 100 + 200 / 2 across and 100 + 80 / 2 up.
  EXPECT_EQ(ui.ObjectAt({200, 720 - 140}), &label);
}

TEST_F(HitTest, ANonInteractableButtonIgnoresPressesAndStillBlocks) {
  GameObject& canvas = MakeCanvas("Canvas");
  Listened(MakeButton(canvas, "Below", {100, 100}, {200, 200}));
  Button& buy = Listened(MakeButton(canvas, "Buy", {100, 100}, {200, 200}));
  bool down = false;
  buy.AddPointerDownListener([&] { down = true; });
  buy.SetInteractable(false);

  // Both presses land on "Buy", which shares its rectangle with "Below" and is the later sibling.
  // Neither button clicks, and the down listener stays silent as well.
  EXPECT_FALSE(ui.Press("Buy"));
  EXPECT_FALSE(ui.Press("Below"));
  EXPECT_FALSE(down);
  buy.SetInteractable(true);
  EXPECT_TRUE(ui.Press("Buy"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"}));
}

TEST_F(HitTest, HiddenParentsTakeTheirButtonsOutOfPressesAndBackWhenShown) {
  GameObject& canvas = MakeCanvas("Canvas");
  Listened(MakeButton(canvas, "Below", {100, 100}, {200, 200}));
  GameObject& panel = MakeBox(canvas, "Shop", {0, 0}, {1280, 720});
  Listened(MakeButton(panel, "Close", {100, 100}, {200, 200}));

  // "Close" itself is never hidden or shown in this test; it follows its parent.
  panel.Hide();
  {
    LogCapture log;
    EXPECT_FALSE(ui.Press("Canvas/Shop/Close"));
  }
  EXPECT_TRUE(ui.Press("Below"));
  panel.Show();
  EXPECT_TRUE(ui.Press("Canvas/Shop/Close"));
  canvas.Hide();
  // Window point 200,520 is 200,200 on the canvas, the centre of both buttons, so only the hidden
  // canvas explains the null.
  EXPECT_EQ(ui.ObjectAt({200, 520}), nullptr);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Below", "Close"}));
}

TEST_F(HitTest, CanvasesWithHigherSortOrderAreHitFirst) {
  GameObject& front = MakeCanvas("Front", 5, true);
  GameObject& back = MakeCanvas("Back");  // made later, but sorts as 0
  Listened(MakeButton(front, "A", {100, 100}, {200, 200}));
  Listened(MakeButton(back, "B", {100, 100}, {200, 200}));
  EXPECT_TRUE(ui.Press("A"));
  EXPECT_FALSE(ui.Press("B"));  // the press lands on A, above it

  // -1 is below the 0 of "Back", so the shared rectangle now belongs to "B".
  front.GetComponent<Canvas>()->SetSortOrder(-1);
  EXPECT_TRUE(ui.Press("B"));
  front.GetComponent<Canvas>()->SetOverrideSorting(false);  // equal orders: the later canvas is on top
  EXPECT_TRUE(ui.Press("B"));
  // The second "A" is the press aimed at "B" while "Front" still sorted above it.
  EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A", "B", "B"}));
}

TEST_F(HitTest, AClickNeedsTheReleaseOverTheSameButton) {
  GameObject& canvas = MakeCanvas("Canvas");
  Listened(MakeButton(canvas, "Ok", {100, 100}, {100, 100}));
  // "Ok" spans 100 to 200 on both axes: the press starts at its centre and the release at 600,300
  // is far off it.
  PushPointer(PointerEvent::Kind::Down, {150, 720 - 150});
  PushPointer(PointerEvent::Kind::Move, {600, 300});
  PushPointer(PointerEvent::Kind::Up, {600, 300});
  RunFrame();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, PedalsHearDownOnThemAndUpWhereverTheFingerLifts) {
  GameObject& canvas = MakeCanvas("Cockpit");
  Button& gas = MakeButton(canvas, "Gas", {50, 25}, {180, 180});
  Button& brake = MakeButton(canvas, "Handbrake", {255, 25}, {180, 180});
  std::vector<std::string> journal;
  for (Button* pedal : {&gas, &brake}) {
    // The listeners copy the name because this string ends with the loop pass; the journal is
    // taken by reference and lives until the test ends.
    const std::string name = pedal->Owner().Name();
    pedal->AddPointerDownListener([&journal, name] { journal.push_back(name + " down"); });
    pedal->AddPointerUpListener([&journal, name] { journal.push_back(name + " up"); });
  }
  // Two fingers: one on each pedal; the gas finger slides off before lifting.
  PushPointer(PointerEvent::Kind::Down, {140, 720 - 115}, 1);
  // These are the pedals' centres: 50 + 90 and 255 + 90 across, 25 + 90 up. The last argument
  // tells the fingers apart, so lifting finger 1 leaves the pedal under finger 2 pressed.
  PushPointer(PointerEvent::Kind::Down, {345, 720 - 115}, 2);
  RunFrame();
  EXPECT_TRUE(gas.IsPressed());
  EXPECT_TRUE(brake.IsPressed());
  PushPointer(PointerEvent::Kind::Move, {900, 100}, 1);
  PushPointer(PointerEvent::Kind::Up, {900, 100}, 1);
  RunFrame();
  EXPECT_FALSE(gas.IsPressed());
  EXPECT_TRUE(brake.IsPressed());
  PushPointer(PointerEvent::Kind::Up, {345, 720 - 115}, 2);
  PushPointer(PointerEvent::Kind::Up, {345, 720 - 115}, 3);  // a finger that pressed nothing
  RunFrame();
  EXPECT_EQ(journal, (std::vector<std::string>{"Gas down", "Handbrake down", "Gas up", "Handbrake up"}));

  // The same sequence again through the helpers. PointerUp succeeds only while the button is held,
  // so the repeated release returns false and adds nothing to the journal.
  journal.clear();
  EXPECT_TRUE(ui.PointerDown("Gas"));
  EXPECT_TRUE(ui.PointerDown("Handbrake"));
  EXPECT_TRUE(ui.PointerUp("Gas"));
  EXPECT_FALSE(ui.PointerUp("Gas"));  // already released
  EXPECT_TRUE(ui.PointerUp("Handbrake"));
  EXPECT_EQ(journal, (std::vector<std::string>{"Gas down", "Handbrake down", "Gas up", "Handbrake up"}));
}

TEST_F(HitTest, AListenerThatHidesItsPanelOrThrowsDoesNotBreakTheFrame) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& panel = MakeBox(canvas, "Dialog", {0, 0}, {1280, 720});
  Button& close = MakeButton(panel, "Close", {100, 100}, {100, 100});
  close.AddClickListener([&] { panel.Hide(); });
  // The exception ends up in the log instead of leaving Press, and neither it nor the hidden panel
  // changes the result of the press.
  close.AddClickListener([] { throw std::runtime_error("boom"); });
  LogCapture log;
  EXPECT_TRUE(ui.Press("Close"));
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_TRUE(log.Contains("boom"));
  RunFrame();
}

TEST_F(HitTest, HelpersLogUnknownNamesAndReturnSafeDefaults) {
  // "Plain" has a rectangle but no button, so pressing it fails with a different message from a
  // path that finds nothing.
  MakeCanvas("Canvas").CreateChild("Plain").AddComponent<RectTransform>();
  LogCapture log;
  EXPECT_FALSE(ui.Press("Canvas/Nothing"));
  EXPECT_FALSE(ui.Press("Plain"));
  EXPECT_EQ(ui.ReadText("Plain"), "");
  EXPECT_EQ(ui.WindowRectOf("Nowhere").Size(), glm::vec2(0.0f));
  EXPECT_TRUE(log.Contains("Canvas/Nothing"));
  EXPECT_TRUE(log.Contains("has no button"));
  EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace fm
