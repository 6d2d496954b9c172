/*
 * Drives the small interface effects on a bare canvas and measures what they do to colour,
 * position, scale and parent. Elements are built by hand, usually hidden while their fields are
 * filled, then shown so that the effect starts from known settings. Timed effects are advanced
 * frame by frame at 60 frames a second, and the frame counts are compared with a tolerance of two.
 */
#include <gtest/gtest.h>

#include "game/menu/BringOnFrontOrBack.h"
#include "game/menu/PopUpTransition.h"
#include "game/menu/ScaleUpDown.h"
#include "game/menu/Shake.h"
#include "game/menu/Transparency.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class InterfaceEffects : public ::testing::Test {
 protected:
  InterfaceEffects() {
    game.AddPresentation();
    canvas = &game.GetEngine().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  GameObject& Element(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.AddComponent<RectTransform>().size_delta = {100, 40};
    return object;
  }

  /// The driving panel's opacity control with two images and a text, created like a scene does.
  Transparency& MakeTransparency() {
    // The holder exists before the batch opens, and the control, its button, slider, images and
    // text are wired inside it. The control therefore finds its references set when the batch
    // ends.
    GameObject& holder = Element(*canvas, "TransparencyHolder");
    game.GetEngine().BeginCreationBatch();
    auto& transparency = holder.AddComponent<Transparency>();
    GameObject& button = Element(holder, "TransparencyButton");
    transparency.TransparencyButton = &button.AddComponent<Image>();
    // The icon must stay the button's first child, because IconColour reads Child(0).
    Element(button, "Icon").AddComponent<Image>();
    GameObject& slider = Element(holder, "TransparencySlider");
    slider.AddComponent<Image>();
    transparency.TransparencySlider = &slider.AddComponent<Slider>();
    Image& gas = Element(holder, "Gas").AddComponent<Image>();
    // A colour other than white lets a test see that only alpha changes.
    gas.color = {0.2f, 0.8f, 0.1f, 1.0f};
    transparency.PanelAllImagesComp = {&gas, &Element(holder, "Brake").AddComponent<Image>()};
    transparency.PanelAllTextComp = {&Element(holder, "Speed").AddComponent<Text>("42")};
    game.GetEngine().EndCreationBatch();
    return transparency;
  }

  static glm::vec4 IconColour(const Transparency& t) {
    return t.TransparencyButton->Owner().Child(0).GetComponent<Image>()->color;
  }

  GameHarness game;
  GameObject* canvas = nullptr;
};

TEST_F(InterfaceEffects, TransparencyStartsOpenTheFirstTimeOnlyAndAppliesTheStoredAlpha) {
  Transparency& first = MakeTransparency();
  EXPECT_TRUE(first.TransparencySlider->Owner().ActiveSelf());
  // A first start leaves the slider open, so the button and its icon are dimmed to half grey.
  // Alpha stays 1 because no transparency has been stored yet.
  EXPECT_EQ(first.TransparencyButton->color, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(IconColour(first), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  EXPECT_EQ(first.PanelAllImagesComp[0]->color.a, 1.0f);
  EXPECT_EQ(game.Prefs().GetString("TransparencyFirstTime"), "Yes");

  // The old holder stays under the canvas, so it gives up its name before a second one is built.
  first.Owner().SetName("OldHolder");
  // The second control reads two stored values: the first-time flag, which keeps its slider
  // closed, and the alpha of 0.6, which reaches button, text and slider.
  game.Prefs().SetFloat("Transparency", 0.6f);
  Transparency& second = MakeTransparency();
  EXPECT_FALSE(second.TransparencySlider->Owner().ActiveSelf());
  EXPECT_EQ(second.TransparencyButton->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
  EXPECT_EQ(second.PanelAllTextComp[0]->color.a, 0.6f);
  EXPECT_EQ(second.TransparencySlider->Value(), 0.6f);
}

TEST_F(InterfaceEffects, SettingTransparencyStoresItAndChangesOnlyAlpha) {
  Transparency& t = MakeTransparency();
  t.SetTransparency(0.3f);
  EXPECT_EQ(game.Prefs().GetFloat("Transparency"), 0.3f);
  // Red, green and blue stay at 0.2, 0.8 and 0.1 while alpha goes from 1 to 0.3.
  EXPECT_EQ(t.PanelAllImagesComp[0]->color, glm::vec4(0.2f, 0.8f, 0.1f, 0.3f));
  EXPECT_EQ(t.PanelAllImagesComp[1]->color.a, 0.3f);
  EXPECT_EQ(t.PanelAllTextComp[0]->color.a, 0.3f);

  // The slider was opened by the first start, so the first toggle closes it and the button returns
  // to full white at the current alpha of 0.3.
  t.ToggleTransparencySlider();
  EXPECT_FALSE(t.TransparencySlider->Owner().ActiveSelf());
  EXPECT_EQ(t.TransparencyButton->color, glm::vec4(1.0f, 1.0f, 1.0f, 0.3f));
  t.ToggleTransparencySlider();
  EXPECT_TRUE(t.TransparencySlider->Owner().ActiveSelf());
  EXPECT_EQ(IconColour(t), glm::vec4(0.5f, 0.5f, 0.5f, 0.3f)) << "an open slider goes with a dimmed button";
}

TEST_F(InterfaceEffects, PopUpSlidesInWaitsAndHidesAfterTwoPointFourSeconds) {
  GameObject& notice = Element(*canvas, "Notice");
  // Hidden before the component is added, so Xpos is set by the time Show starts the slide.
  notice.Hide();
  auto& popup = notice.AddComponent<PopUpTransition>();
  popup.Xpos = 40.0f;
  notice.Show();
  int frames = 0;
  // The cap of 600 frames is ten seconds. A notice that never hides then fails the count below
  // instead of hanging the run.
  while (notice.ActiveSelf() && frames < 600) {
    game.RunFrames(1);
    ++frames;
    // Frame 20 is about 0.33 s in: past the 12 frames of the slide and well inside the two-second
    // wait, so the notice must be at rest.
    if (frames == 20) {
      EXPECT_EQ(notice.GetComponent<RectTransform>()->anchored_position, glm::vec2(40.0f, -150.0f));
    }
  }
  // 0.2 s in, 2 s of real time, 0.2 s out, at 60 frames a second (give or take a frame of start).
  EXPECT_NEAR(frames, 144, 2);
  // The notice ends at y 150, above its resting place at -150, and x keeps the 40 it was given.
  EXPECT_EQ(notice.GetComponent<RectTransform>()->anchored_position, glm::vec2(40.0f, 150.0f));
}

TEST_F(InterfaceEffects, ScaleUpDownGrowsToTenThenPulsesBetweenThreeAndTen) {
  GameObject& arrow = Element(*canvas, "Arrow");
  auto& pulse = arrow.AddComponent<ScaleUpDown>();
  // Counts the frames until the height is within 0.001 of the target. If it never gets there the
  // result is 300, far outside the expected 61 give or take 2, so the caller's check fails.
  auto frames_until_height = [&](float height) {
    int frames = 0;
    while (std::abs(arrow.GetTransform().LocalScale().y - height) > 1e-3f && frames < 300) {
      game.RunFrames(1);
      ++frames;
    }
    return frames;
  };
  // Each half takes a second; a tween starts moving in the frame after it is made.
  EXPECT_NEAR(frames_until_height(10.0f), 61, 2);
  // Only the height pulses; the width stays at 1.
  EXPECT_EQ(arrow.GetTransform().LocalScale().x, 1.0f);
  EXPECT_NEAR(frames_until_height(3.0f), 61, 2);
  // ScaleToValue holds the target of the next half, so on reaching 3 it already reads 10.
  EXPECT_EQ(pulse.ScaleToValue, 10.0f) << "arriving at 3 starts the way back up at once";
  EXPECT_NEAR(frames_until_height(10.0f), 61, 2);
}

TEST_F(InterfaceEffects, ShakeShownWhilePausedUnpausesAndKeepsShaking) {
  GameObject& badge = Element(*canvas, "Badge");
  badge.Hide();
  auto& shake = badge.AddComponent<Shake>();
  shake.ShakeStrength = 0.2f;
  // Time is stopped before the badge is shown, so the scale of 1 read afterwards must have been
  // set by showing it.
  game.GetEngine().GetTime().SetScale(0.0f);
  badge.Show();
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 1.0f);
  float largest = 0.0f;
  // Keeps the widest distance of the x scale from 1 over 150 frames, which are 2.5 s.
  for (int i = 0; i < 150; ++i) {
    game.RunFrames(1);
    largest = std::max(largest, std::abs(badge.GetTransform().LocalScale().x - 1.0f));
  }
  EXPECT_GT(largest, 0.01f) << "still shaking after its first second";
  // A strength of 0.2 keeps the scale between 0.8 and 1.2; the small extra allows for float
  // rounding.
  EXPECT_LE(largest, 0.2f + 1e-4f);
}

TEST_F(InterfaceEffects, BringOnFrontMovesElementsAndBackUnderTheLastRecordedParent) {
  GameObject& front = Element(*canvas, "FrontHolder");
  GameObject& left = Element(*canvas, "LeftPanel");
  GameObject& right = Element(*canvas, "RightPanel");
  GameObject& gas = Element(left, "Gas");
  GameObject& brake = Element(right, "Brake");
  gas.GetTransform().SetLocalPosition({5, 6, 0});
  GameObject& card = Element(*canvas, "InstructionCard");
  card.Hide();
  auto& bring = card.AddComponent<BringOnFrontOrBack>();
  bring.TempInstructionsHolder = &front;
  // The order matters. Gas is recorded first with LeftPanel, then Brake with RightPanel, and the
  // later parent replaces the earlier, so hiding the card puts both under RightPanel.
  bring.Elements = {&gas, &brake};

  card.Show();
  EXPECT_EQ(gas.Parent(), &front);
  EXPECT_EQ(brake.Parent(), &front);
  // A pose kept in world space could have changed these numbers on the move to another parent.
  EXPECT_EQ(gas.GetTransform().LocalPosition(), glm::vec3(5, 6, 0)) << "local pose kept, not world";
  card.Hide();
  EXPECT_EQ(gas.Parent(), &right) << "one recorded parent serves all";
  EXPECT_EQ(brake.Parent(), &right);
}

}  // namespace
}  // namespace fm
