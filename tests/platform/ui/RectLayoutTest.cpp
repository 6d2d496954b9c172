/*
 * Compares the rectangles the layout computes with values worked out by hand, first for fixed
 * anchors, then for stretched, nested, scaled and reparented elements, and last for single changes
 * made after a layout. A pivot lands at the anchor's point in the parent plus the anchored
 * position, and the rectangle extends around it according to the pivot's fraction of the size.
 * Elements are set up first and RunFrame performs the layout, so rectangles are read only after
 * it. Rect() is in canvas units with y up, WindowRect() in pixels with y down.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/UiTestScene.h"

namespace fm {
namespace {

// One control with its layout input and the expected result. The pivot's place is stored rather
// than the corner; the test derives the corner by subtracting pivot * size.
struct ControlCase {
  const char* side;
  const char* control;
  glm::vec2 anchor;
  glm::vec2 pivot;
  glm::vec2 position;
  glm::vec2 size;
  /// Where the pivot lands, worked out by hand, on a 1280-unit and a 1560-unit wide canvas.
  glm::vec2 pivot_at_1280;
  // Controls anchored to the right edge shift by the extra 280 units, as in 1280 - 275 = 1005
  // against 1560 - 275 = 1285; those anchored to the left stay where they were.
  glm::vec2 pivot_at_1560;
};

// The cockpit controls for either "ControlSide", as the scenes place them.
const std::vector<ControlCase> kControls = {
    {"Right", "Gas", {0, 0}, {0, 0}, {50, 25}, {180, 180}, {50, 25}, {50, 25}},
    {"Right", "Handbrake", {0, 0}, {0, 0}, {255, 25}, {180, 180}, {255, 25}, {255, 25}},
    {"Right", "LeftArrow", {1, 0}, {1, 0}, {-275, 25}, {200, 200}, {1005, 25}, {1285, 25}},
    {"Right", "RightArrow", {1, 0}, {1, 0}, {-50, 25}, {200, 200}, {1230, 25}, {1510, 25}},
    {"Right", "Steering", {1, 0}, {0.5f, 0.5f}, {-335, 250}, {400, 400}, {945, 250}, {1225, 250}},
    {"Left", "Gas", {1, 0}, {1, 0}, {-50, 25}, {180, 180}, {1230, 25}, {1510, 25}},
    {"Left", "Handbrake", {1, 0}, {1, 0}, {-255, 25}, {180, 180}, {1025, 25}, {1305, 25}},
    {"Left", "LeftArrow", {0, 0}, {0, 0}, {50, 25}, {200, 200}, {50, 25}, {50, 25}},
    {"Left", "RightArrow", {0, 0}, {0, 0}, {275, 25}, {200, 200}, {275, 25}, {275, 25}},
    {"Left", "Steering", {0, 0}, {0.5f, 0.5f}, {335, 250}, {400, 400}, {335, 250}, {335, 250}},
};

// The tolerance of a thousandth absorbs float rounding from the scaling. The text in "what" names
// the failing row, since the helper's own lines are the same for all callers.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(actual.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(actual.max.y, max.y, 1e-3f) << what;
}

using RectLayout = UiTestScene;

TEST_F(RectLayout, CockpitControlsSitWhereTheTableSaysOnDesktopAndPhone) {
  GameObject& canvas = MakeCanvas("Cockpit");
  // The side objects fill the canvas, so the controls' anchors refer to the canvas edges although
  // they are one level deeper.
  for (const char* side : {"Right", "Left"}) canvas.CreateChild(side).AddComponent<RectTransform>().Stretch();
  std::vector<RectTransform*> rects;
  for (const ControlCase& c : kControls) {
    GameObject& side = *canvas.FindChild(c.side);
    // Kept in the order of kControls, because the checks below pair the two by index.
    rects.push_back(MakeElement(side, c.control, c.anchor, c.pivot, c.position, c.size).GetComponent<RectTransform>());
  }

  struct Window {
    glm::ivec2 pixels;
    float canvas_width;
    float scale;
  };
  // 1080 / 720 gives the scale 1.5, and 2340 / 1.5 the width of 1560 units. The phone must come
  // last: the Gas check after the loop reads the layout this window leaves behind.
  for (const Window window : {Window{{1280, 720}, 1280.0f, 1.0f}, Window{{2340, 1080}, 1560.0f, 1.5f}}) {
    ui.SetWindowSize(window.pixels);
    RunFrame();
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->ScaleFactor(), window.scale);
    EXPECT_FLOAT_EQ(canvas.GetComponent<Canvas>()->Size().x, window.canvas_width);
    for (std::size_t i = 0; i < kControls.size(); ++i) {
      const ControlCase& c = kControls[i];
      const glm::vec2 at = window.canvas_width == 1280.0f ? c.pivot_at_1280 : c.pivot_at_1560;
      // For "Steering" on the desktop this is 945 - 0.5 * 400 = 745 across and 250 - 200 = 50 up.
      const glm::vec2 min = at - c.pivot * c.size;
      const std::string what = std::string(c.side) + "/" + c.control + " at " + std::to_string(window.pixels.x);
      ExpectRect(rects[i]->Rect(), min, min + c.size, what);
      // Window pixels: scaled, and y measured down from the top.
      const float h = static_cast<float>(window.pixels.y);
      // The flip swaps the edges: the top edge in canvas units, min.y + size.y, becomes the
      // smaller y in pixels.
      ExpectRect(rects[i]->WindowRect(), {min.x * window.scale, h - (min.y + c.size.y) * window.scale},
                 {(min.x + c.size.x) * window.scale, h - min.y * window.scale}, what + " (pixels)");
    }
  }
  // The example of the table, in numbers: Gas on a phone, bottom-left 50,25 units in.
  ExpectRect(ui.WindowRectOf("Cockpit/Right/Gas"), {75.0f, 1080.0f - 205.0f * 1.5f}, {345.0f, 1042.5f}, "gas");
}

TEST_F(RectLayout, StretchedAnchorsAddTheSizeDeltaToTheSpan) {
  GameObject& canvas = MakeCanvas("Menu");
  struct Case {
    glm::vec2 anchor_min, anchor_max, pivot, position, size_delta;
    glm::vec2 min, max;
  };
  // The size is the anchor span plus the size delta, and the pivot sits at its own fraction of the
  // span plus the position. The inset row gives 1280 - 40 = 1240 by 720 - 20 = 700 around 640,360,
  // which is 20,10 to 1260,710. The top bar has no vertical span, so its height is the delta of
  // 60, hanging down from 720 - 10 = 710.
  const std::vector<Case> cases = {
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1280, 720}},          // fills the parent
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10}, {1260, 710}},    // inset on all sides
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 60}, {0, 650}, {1280, 710}},        // a top bar
      {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {10, 5}, {0, 0}, {330, 5}, {970, 365}},   // part of the parent
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    GameObject& object = canvas.CreateChild("Part" + std::to_string(i));
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchor_min = cases[i].anchor_min;
    rect.anchor_max = cases[i].anchor_max;
    rect.pivot = cases[i].pivot;
    rect.anchored_position = cases[i].position;
    rect.size_delta = cases[i].size_delta;
  }
  RunFrame();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Looking children up by index works because the canvas holds only these parts, in the order
    // they were created.
    const auto* rect = canvas.Child(i).GetComponent<RectTransform>();
    ExpectRect(rect->Rect(), cases[i].min, cases[i].max, "case " + std::to_string(i));
  }
}

TEST_F(RectLayout, NestedElementsAreAnchoredToTheirParentsRect) {
  GameObject& canvas = MakeCanvas("Pause");
  GameObject& panel = MakeElement(canvas, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
  // The panel's top right corner is 840,510, so the button's is 830,500 and its lower left
  // 790,460. In pixels the top becomes 720 - 500 = 220.
  MakeElement(panel, "Close", {1, 1}, {1, 1}, {-10, -10}, {40, 40});
  RunFrame();
  ExpectRect(panel.GetComponent<RectTransform>()->Rect(), {440, 210}, {840, 510}, "panel");
  ExpectRect(ui.WindowRectOf("Pause/Panel/Close"), {790, 220}, {830, 260}, "close in pixels");
}

TEST_F(RectLayout, TransformScaleActsAroundThePivotAndCarriesTheChildren) {
  GameObject& canvas = MakeCanvas("Hud");
  GameObject& badge = MakeElement(canvas, "Badge", {0, 0}, {0.5f, 0.5f}, {200, 100}, {100, 50});
  MakeElement(badge, "Dot", {0, 0}, {0, 0}, {10, 10}, {20, 20});
  GameObject& corner = MakeElement(canvas, "Corner", {0, 0}, {0, 0}, {500, 100}, {100, 50});

  // Unscaled, the badge spans 150,75 to 250,125. The dot starts at 160,85, which is 40 left of and
  // 15 below the pivot; scaled by 2 and 0.5 that is 80 and 7.5, giving 120,92.5.
  badge.GetTransform().SetLocalScale({2.0f, 0.5f, 1.0f});
  corner.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  RunFrame();
  // Centred pivot: grows both ways around 200,100.
  ExpectRect(badge.GetComponent<RectTransform>()->Rect(), {100, 87.5f}, {300, 112.5f}, "badge");
  // The child's corner 10,10 inside the badge's unscaled rect (150,75) is scaled with it.
  ExpectRect(ui.WindowRectOf("Hud/Badge/Dot"), {120, 720 - 102.5f}, {160, 720 - 92.5f}, "dot");
  // Bottom-left pivot: the corner stays put.
  ExpectRect(corner.GetComponent<RectTransform>()->Rect(), {500, 100}, {700, 200}, "corner");
}

TEST_F(RectLayout, MovingAnElementUnderAnotherParentIsNoticed) {
  GameObject& canvas = MakeCanvas("Menu");
  GameObject& left = MakeElement(canvas, "Left", {0, 0}, {0, 0}, {0, 0}, {100, 100});
  GameObject& right = MakeElement(canvas, "Right", {0, 0}, {0, 0}, {500, 0}, {100, 100});
  GameObject& label = MakeBox(left, "Label", {10, 10}, {20, 20});
  RunFrame();
  EXPECT_FLOAT_EQ(label.GetComponent<RectTransform>()->Rect().min.x, 10.0f);
  // The anchored position of 10 is kept and measured from the new parent, which starts at 500, so
  // the label moves to 510 instead of holding its place on the canvas.
  label.SetParent(&right);
  RunFrame();
  EXPECT_FLOAT_EQ(label.GetComponent<RectTransform>()->Rect().min.x, 510.0f);
}


// One change applied to a finished layout, and where the badge inside the panel must end up. A
// plain function pointer is enough because the lambdas capture nothing.
struct RelayoutCase {
  const char* what;
  void (*change)(RectTransform& panel, UiModule& ui);
  glm::vec2 badge_min;  // the inner badge's canvas corner after the change
  float badge_size;
};

// The badge's corner lies 30 units in from the panel's top right, 300,200, hence 270,170 at the
// start. With the anchors at half the width the panel begins at 640 + 100 = 740 and ends at 940,
// so the badge is at 910. Scaling by 2 puts the panel's corner at 500,300 and doubles the inset to
// 60, giving 440,240.
const RelayoutCase kRelayouts[] = {
    {"anchored position", [](RectTransform& p, UiModule&) { p.anchored_position = {110, 100}; }, {280, 170}, 20},
    {"size delta", [](RectTransform& p, UiModule&) { p.size_delta = {300, 100}; }, {370, 170}, 20},
    {"anchors", [](RectTransform& p, UiModule&) { p.anchor_min = p.anchor_max = {0.5f, 0.0f}; }, {910, 170}, 20},
    {"pivot", [](RectTransform& p, UiModule&) { p.pivot = {1.0f, 0.0f}; }, {70, 170}, 20},
    {"scale", [](RectTransform& p, UiModule&) { p.Owner().GetTransform().SetLocalScale({2, 2, 1}); }, {440, 240}, 40},
    {"window", [](RectTransform&, UiModule& ui) { ui.SetWindowSize({1560, 720}); }, {270, 170}, 20},
};

// UiTestScene is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RectRelayout : public UiTestScene, public ::testing::WithParamInterface<RelayoutCase> {};

TEST_P(RectRelayout, AChangedFieldScaleOrWindowMovesTheElementAndWhatItHoldsOnTheNextLayout) {
  const RelayoutCase& c = GetParam();
  GameObject& canvas = MakeCanvas("Hud");
  GameObject& panel = MakeElement(canvas, "Panel", {0, 0}, {0, 0}, {100, 100}, {200, 100});
  // In the panel's top right corner.
  GameObject& badge = MakeElement(panel, "Badge", {1, 1}, {1, 1}, {-10, -10}, {20, 20});
  // A sibling outside the panel, to show that a change to the panel leaves other elements alone.
  // Only a wider window moves it, since it hangs on the canvas's right edge.
  GameObject& corner = MakeElement(canvas, "Corner", {1, 1}, {1, 1}, {-10, -10}, {40, 40});
  RunFrame();
  RunFrame();  // laid out again with nothing changed
  ExpectRect(badge.GetComponent<RectTransform>()->Rect(), {270, 170}, {290, 190}, "before");
  const UiRect corner_before = corner.GetComponent<RectTransform>()->Rect();
  c.change(*panel.GetComponent<RectTransform>(), ui);
  RunFrame();
  // The size is a single number added to both axes, as the badge stays square in these cases.
  ExpectRect(badge.GetComponent<RectTransform>()->Rect(), c.badge_min, c.badge_min + c.badge_size, "after");
  if (std::string(c.what) == "window") {
    EXPECT_GT(corner.GetComponent<RectTransform>()->Rect().min.x, corner_before.min.x) << "the wider canvas";
  } else {
    ExpectRect(corner.GetComponent<RectTransform>()->Rect(), corner_before.min, corner_before.max, "untouched");
  }
}

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const RelayoutCase& c, std::ostream* out) { *out << c.what; }

INSTANTIATE_TEST_SUITE_P(EachInput, RectRelayout, ::testing::ValuesIn(kRelayouts),
                         [](const ::testing::TestParamInfo<RelayoutCase>& info) {
                           // Test names may not contain spaces, so "size delta" becomes
                           // "sizedelta". The names must stay distinct once the spaces are gone.
                           std::string name;
                           for (const char* c = info.param.what; *c != '\0'; ++c) {
                             if (*c != ' ') name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace fm
