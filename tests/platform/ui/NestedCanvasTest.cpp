#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UiTestScene.h"

namespace fm {
namespace {

using NestedCanvasTest = UiTestScene;

// An element given a canvas of its own to draw and take presses above its neighbours keeps the
// place its rectangle gives it inside its parent, instead of spreading over the whole screen.
TEST_F(NestedCanvasTest, ARaisedElementKeepsItsPlaceAndIsPressedAboveAnOverlappingSibling) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& panel = MakeBox(canvas, "Panel", {100, 50}, {800, 500});
  std::vector<std::string> clicks;
  Button& raised = MakeButton(panel, "Raised", {20, 30}, {200, 100});
  Button& cover = MakeButton(panel, "Cover", {0, 0}, {800, 500});
  for (Button* button : {&raised, &cover}) {
    button->AddClickListener([&clicks, name = button->Owner().Name()] { clicks.push_back(name); });
  }
  RunFrame();
  const UiRect before = ui.WindowRectOf("Canvas/Panel/Raised");
  EXPECT_FALSE(ui.Press("Canvas/Panel/Raised"));  // under the later sibling

  Canvas& own = raised.Owner().AddComponent<Canvas>();
  own.SetOverrideSorting(true);
  own.SetSortOrder(2);
  RunFrame();
  const UiRect after = ui.WindowRectOf("Canvas/Panel/Raised");
  EXPECT_EQ(after.min, before.min);
  EXPECT_EQ(after.max, before.max);
  EXPECT_TRUE(ui.Press("Canvas/Panel/Raised"));

  own.SetOverrideSorting(false);  // sorts as 0 again: drawn with its own tree after the first
  RunFrame();
  EXPECT_EQ(ui.WindowRectOf("Canvas/Panel/Raised").min, before.min);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cover", "Raised"}));
}

}  // namespace
}  // namespace fm
