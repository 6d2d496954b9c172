/*
 * Drives a slider both by calls and by pointer drags, and checks its value, the changes its
 * listener hears and the parts that show it. The fixture's members are built in order, canvas,
 * object, slider, then the list of heard values, and the listener is added once they all exist.
 * The track runs from 100 to 500 units, so a pointer at x maps to (x - 100) / 400 of the range.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Slider.h"
#include "platform/ui/UiTestScene.h"

namespace fm {
namespace {

class SliderTest : public UiTestScene {
 protected:
  GameObject& canvas = MakeCanvas("Settings");
  // 400 units wide from x = 100: the left edge is the minimum.
  GameObject& object = MakeBox(canvas, "Volume", {100, 100}, {400, 40});
  Slider& slider = object.AddComponent<Slider>();
  std::vector<float> heard;

  SliderTest() {
    object.AddComponent<Image>();
    slider.AddValueChangedListener([this](float value) { heard.push_back(value); });
  }

  // Needs at least one x; a single one is a press and release on the spot. The height of 120 is
  // the middle of the track. All events go into one frame and are still handled one by one.
  void Drag(std::vector<float> xs) {
    PushPointer(PointerEvent::Kind::Down, {xs.front(), 720 - 120});
    for (std::size_t i = 1; i < xs.size(); ++i) PushPointer(PointerEvent::Kind::Move, {xs[i], 720 - 120});
    PushPointer(PointerEvent::Kind::Up, {xs.back(), 720 - 120});
    RunFrame();
  }
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndHeardOnlyOnChange) {
  slider.SetRange(0.0f, 10.0f);
  struct Case {
    bool whole;
    float set;
    float expected;
  };
  const std::vector<Case> cases = {
      {false, 2.5f, 2.5f}, {false, 2.5f, 2.5f}, {false, -3.0f, 0.0f}, {false, 12.0f, 10.0f},
      {true, 3.4f, 3.0f},  {true, 3.6f, 4.0f},  {true, 3.9f, 4.0f},   {true, 99.0f, 10.0f},
  };
  for (const Case& c : cases) {
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.set;
  }
  // Eight calls give six notifications: the repeated 2.5 and the 3.9, which rounds to the 4
  // already set, change nothing.
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 0.0f, 10.0f, 3.0f, 4.0f, 10.0f}));

  slider.SetValueWithoutNotify(5.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 5.0f);
  EXPECT_EQ(heard.size(), 6u);
  // Whole numbers are still on from the last case. The old 5 is limited to 2.5, and rounding that
  // up to 3 would leave the range, so it settles on 2.
  slider.SetRange(0.5f, 2.5f);  // no whole number above 2.5 fits
  EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
}

TEST_F(SliderTest, DraggingMapsThePointerAcrossTheRect) {
  slider.SetRange(0.0f, 100.0f);
  Drag({300.0f});  // the middle
  EXPECT_FLOAT_EQ(slider.Value(), 50.0f);
  Drag({300.0f, 200.0f, 0.0f, 1000.0f, 400.0f});  // past both ends, back to three quarters
  EXPECT_FLOAT_EQ(slider.Value(), 75.0f);
  // The second drag starts at 300, where the value is already 50, so its first entry is the 25
  // from x = 200. Positions past the ends give 0 and 100.
  EXPECT_EQ(heard, (std::vector<float>{50.0f, 25.0f, 0.0f, 100.0f, 75.0f}));

  // The mapping follows the window: on a phone the slider is 600 pixels wide from x = 150.
  ui.SetWindowSize({2340, 1080});
  slider.SetWholeNumbers(true);
  // A third of the way along gives 33.3, rounded to 33. The height of 180 pixels is the track's
  // middle, 120 units, times 1.5.
  PushPointer(PointerEvent::Kind::Down, {150.0f + 600.0f * 0.333f, 1080 - 180});
  PushPointer(PointerEvent::Kind::Up, {150.0f + 600.0f * 0.333f, 1080 - 180});
  RunFrame();
  EXPECT_FLOAT_EQ(slider.Value(), 33.0f);
}

TEST_F(SliderTest, FillAndHandleShowTheValueAndANonInteractableSliderIgnoresDrags) {
  Image& fill = MakeBox(object, "Fill", {0, 0}, {400, 40}).AddComponent<Image>();
  GameObject& handle = MakeElement(object, "Handle", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 40});
  handle.AddComponent<Image>();
  slider.SetFillImage(&fill);
  slider.SetHandle(handle.GetComponent<RectTransform>());
  slider.SetValue(0.25f);
  RunFrame();
  EXPECT_FLOAT_EQ(fill.fill_amount, 0.25f);
  // A quarter of the 400 units from x = 100 puts the handle's centre at 200.
  EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->Rect().Center().x, 200.0f);

  Drag({450.0f});  // pressing on the handle or the fill drags the slider
  EXPECT_FLOAT_EQ(slider.Value(), 0.875f);
  slider.SetInteractable(false);
  // This would set the value to 0 if the slider still listened.
  Drag({100.0f});
  EXPECT_FLOAT_EQ(slider.Value(), 0.875f);
}

}  // namespace
}  // namespace fm
