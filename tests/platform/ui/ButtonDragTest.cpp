/*
 * Feeds pointer events to buttons and records which of them a button's listeners hear. Events are
 * pushed first and reach the listeners in RunFrame, in the order pushed. A press on a button ties
 * that pointer's id to it until the release, which is why moves outside the button still count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/UiTestScene.h"

namespace fm {
namespace {

class ButtonDrag : public UiTestScene {};

TEST_F(ButtonDrag, EachPointerHoldingAButtonReportsItsMovesWithItsIdEvenOutsideTheButton) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& wheel = MakeButton(canvas, "Wheel", {100, 100}, {200, 200});
  MakeButton(canvas, "Other", {800, 100}, {200, 200});
  std::vector<PointerEvent> drags;
  std::vector<std::int64_t> downs;
  std::vector<glm::vec2> ups;
  wheel.AddPointerDragListener([&](const PointerEvent& e) { drags.push_back(e); });
  // The listener takes no argument, so the event is read from the button while the call is
  // running.
  wheel.AddPointerDownListener([&] { downs.push_back(wheel.LastPointerEvent().pointer_id); });
  wheel.AddPointerUpListener([&] { ups.push_back(wheel.LastPointerEvent().position); });

  PushPointer(PointerEvent::Kind::Move, {150, 570}, 4);  // not holding anything yet
  // Pointer y runs down from the top of a 720 high window: 570 is 150 from the bottom, inside the
  // wheel's 100 to 300.
  PushPointer(PointerEvent::Kind::Down, {150, 570}, 4);
  PushPointer(PointerEvent::Kind::Down, {900, 570}, 5);  // a second finger on another button
  PushPointer(PointerEvent::Kind::Move, {910, 560}, 5);
  PushPointer(PointerEvent::Kind::Move, {600, 300}, 4);  // dragged well outside the wheel
  PushPointer(PointerEvent::Kind::Up, {620, 310}, 4);
  PushPointer(PointerEvent::Kind::Move, {630, 320}, 4);  // released: no longer reported
  RunFrame();

  EXPECT_EQ(downs, std::vector<std::int64_t>{4});
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0].pointer_id, 4);
  EXPECT_EQ(drags[0].kind, PointerEvent::Kind::Move);
  EXPECT_EQ(drags[0].position, glm::vec2(600, 300));
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0], glm::vec2(620, 310));
  EXPECT_FALSE(wheel.IsPressed());
}

TEST_F(ButtonDrag, ANonInteractableButtonHearsNoDrags) {
  GameObject& canvas = MakeCanvas("Canvas");
  Button& wheel = MakeButton(canvas, "Wheel", {100, 100}, {200, 200});
  int drags = 0;
  wheel.AddPointerDragListener([&](const PointerEvent&) { ++drags; });
  PushPointer(PointerEvent::Kind::Down, {150, 570}, 1);
  RunFrame();
  wheel.SetInteractable(false);
  // The pointer is still held from the frame before, and only the switch to non-interactable
  // silences this move.
  PushPointer(PointerEvent::Kind::Move, {160, 570}, 1);
  RunFrame();
  EXPECT_EQ(drags, 0);
}

}  // namespace
}  // namespace fm
