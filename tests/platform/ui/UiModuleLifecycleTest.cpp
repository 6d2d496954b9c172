/*
 * Checks that interface elements and the module that draws and presses them can come and go in
 * either order. Both tests build a canvas with one centred button, then drive it by a direct press
 * or by queued pointer events. Frames are run before the draw list is read, and its quad count
 * shows which elements the module still holds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiModule.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

Button& MakeButton(GameObject& parent, const std::string& name) {
  GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<RectTransform>();
  // Both anchors meet at the parent's centre, so size_delta is the full size, 200 by 100.
  rect.SetAnchor({0.5f, 0.5f});
  rect.size_delta = {200, 100};
  object.AddComponent<Image>();
  return object.AddComponent<Button>();
}

TEST(UiModuleLifecycle, ElementsMadeBeforeTheModuleAreFoundAndOutliveIt) {
  GameHarness harness;
  GameObject& canvas = harness.GetEngine().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  int clicks = 0;
  MakeButton(canvas, "Start").AddClickListener([&] { ++clicks; });
  {
    UiModule ui(harness.GetEngine());
    EXPECT_TRUE(ui.Press("Canvas/Start"));
    harness.RunFrames(1);
    EXPECT_EQ(ui.DrawList().quads.size(), 1u);
  }
  // Without a module, hiding and destroying interface objects is harmless.
  canvas.Hide();
  harness.RunFrames(1);
  // Built while the canvas is hidden, so the button must become pressable through Show().
  auto ui = std::make_unique<UiModule>(harness.GetEngine());
  canvas.Show();
  EXPECT_TRUE(ui->Press("Start"));
  // One click from each module: the listener lives on the button and survives the first module.
  EXPECT_EQ(clicks, 2);
  harness.GetEngine().Destroy(canvas);
  harness.RunFrames(2);
  EXPECT_TRUE(ui->DrawList().quads.empty());
}

TEST(UiModuleLifecycle, AButtonDestroyedByItsOwnClickIsLetGoSafely) {
  GameHarness harness;
  UiModule ui(harness.GetEngine());
  PointerEvents events;
  ui.SetPointerEvents(&events);
  GameObject& canvas = harness.GetEngine().CreateObject("Canvas");
  canvas.AddComponent<Canvas>();
  Button& once = MakeButton(canvas, "Once");
  // Runs inside the button's own release, before the click, which must then be dropped.
  once.AddPointerUpListener([&] { harness.GetEngine().DestroyImmediate(once.Owner()); });
  bool clicked = false;
  once.AddClickListener([&] { clicked = true; });
  events.events.push_back({PointerEvent::Kind::Down, 0, {640, 360}});
  events.events.push_back({PointerEvent::Kind::Up, 0, {640, 360}});
  // Presses where the button was, so a stale reference to it would be hit here.
  events.events.push_back({PointerEvent::Kind::Down, 0, {640, 360}});
  harness.RunFrames(2);
  EXPECT_FALSE(clicked);
  EXPECT_EQ(harness.Find("Canvas/Once"), nullptr);
  EXPECT_TRUE(ui.DrawList().quads.empty());
}

}  // namespace
}  // namespace fm
