/*
 * Builds small canvases, runs a frame and checks the flat list of quads made from them: order,
 * window pixels, texture coordinates and colours. Boxes are laid out in canvas units with y up,
 * while quads are in window pixels with y down, so the expected numbers turn y over and apply the
 * canvas scale. The last test counts allocations over repeated layouts.
 */
#include <gtest/gtest.h>


#include "platform/render/Texture.h"
#include "platform/ui/Font.h"
#include "platform/ui/GlyphAtlas.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "support/AllocationCount.h"

namespace fm {
namespace {

// The min corner is the upper left one, as y runs down in window pixels.
void ExpectQuad(const OverlayQuad& quad, glm::vec2 min, glm::vec2 max) {
  EXPECT_NEAR(quad.min.x, min.x, 1e-3f);
  EXPECT_NEAR(quad.min.y, min.y, 1e-3f);
  EXPECT_NEAR(quad.max.x, max.x, 1e-3f);
  EXPECT_NEAR(quad.max.y, max.y, 1e-3f);
}

using DrawList = UiTestScene;

TEST_F(DrawList, QuadsComeBackToFrontInWindowPixels) {
  // Made before the Hud but with the higher order 1, so its banner coming last cannot be due to
  // the order of creation.
  GameObject& top = MakeCanvas("Top", 1, true);
  GameObject& hud = MakeCanvas("Hud");
  MakeBox(top, "Banner", {0, 0}, {100, 100}).AddComponent<Image>().color = {1, 0, 0, 1};
  GameObject& panel = MakeBox(hud, "Panel", {100, 50}, {300, 200});
  panel.AddComponent<Image>().color = {0, 0, 1, 1};
  MakeBox(panel, "Icon", {10, 10}, {20, 20}).AddComponent<Image>().color = {0, 1, 0, 1};
  MakeBox(hud, "Later", {0, 0}, {10, 10}).AddComponent<Image>().color = {1, 1, 0, 1};
  MakeBox(hud, "Empty", {0, 0}, {10, 10});  // no graphic, draws nothing

  ui.SetWindowSize({2340, 1080});
  RunFrame();
  const OverlayDrawList& list = ui.DrawList();
  EXPECT_EQ(list.window_size, glm::ivec2(2340, 1080));
  ASSERT_EQ(list.quads.size(), 4u);
  EXPECT_EQ(list.quads[0].color, glm::vec4(0, 0, 1, 1));  // the panel, then its child
  EXPECT_EQ(list.quads[1].color, glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(list.quads[2].color, glm::vec4(1, 1, 0, 1));  // a later sibling
  EXPECT_EQ(list.quads[3].color, glm::vec4(1, 0, 0, 1));  // the higher canvas last
  // Panel: units 100..400 x 50..250, scale 1.5, y down from the top.
  ExpectQuad(list.quads[0], {150, 1080 - 375}, {600, 1080 - 75});
  // The icon's 10, 10 counts from the panel's corner: 110 to 130 by 60 to 80 units, times 1.5 is
  // 165 to 195 by 90 to 120, with y then taken from 1080.
  ExpectQuad(list.quads[1], {165, 1080 - 120}, {195, 1080 - 90});
  EXPECT_EQ(list.quads[0].texture, nullptr);

  top.Hide();
  RunFrame();
  EXPECT_EQ(ui.DrawList().quads.size(), 3u);
}

TEST_F(DrawList, IsPaintedWhenFirstAskedForAndThenByEveryLayout) {
  GameObject& canvas = MakeCanvas("Hud");
  GameObject& gone = MakeBox(canvas, "Gone", {0, 0}, {10, 10});
  gone.AddComponent<Image>();
  RunFrame();
  // Laid out with the image, which goes before anyone looked: the first look must not paint it.
  harness.GetEngine().DestroyImmediate(gone);
  // The reference is kept, and the checks below read through it without calling DrawList again, so
  // the list must be refilled in place.
  const OverlayDrawList& seen = ui.DrawList();
  EXPECT_TRUE(seen.quads.empty());

  // A renderer keeps the list it was given and never asks again.
  Image& light = MakeBox(canvas, "Light", {0, 0}, {10, 10}).AddComponent<Image>();
  light.color = {1, 0, 0, 1};
  RunFrame();
  ASSERT_EQ(seen.quads.size(), 1u);
  EXPECT_EQ(seen.quads[0].color, glm::vec4(1, 0, 0, 1));
  light.color = {0, 1, 0, 1};
  RunFrame();
  ASSERT_EQ(seen.quads.size(), 1u);
  EXPECT_EQ(seen.quads[0].color, glm::vec4(0, 1, 0, 1));
}

TEST_F(DrawList, FillAmountCutsTheImageAndItsTextureFromTheLeft) {
  GameObject& canvas = MakeCanvas("Hud");
  Image& gauge = MakeBox(canvas, "Fuel", {100, 100}, {200, 20}).AddComponent<Image>();
  const auto texture = Texture::Solid(255, 255, 255);
  gauge.sprite = {texture, {0.5f, 0.0f}, {1.0f, 0.5f}};
  gauge.fill_amount = 0.25f;
  RunFrame();
  ASSERT_EQ(ui.DrawList().quads.size(), 1u);
  const OverlayQuad& quad = ui.DrawList().quads[0];
  ExpectQuad(quad, {100, 600}, {150, 620});
  EXPECT_EQ(quad.texture, texture.get());
  EXPECT_FLOAT_EQ(quad.uv_min.x, 0.5f);
  // A quarter of the width is 50 pixels, and the texture is cut by the same share: 0.5 + 0.25 *
  // (1.0 - 0.5) = 0.625. Cutting only the quad would squeeze the picture.
  EXPECT_FLOAT_EQ(quad.uv_max.x, 0.625f);
  EXPECT_FLOAT_EQ(quad.uv_max.y, 0.5f);

  // An empty or negative fill gives no quad at all rather than one without width.
  for (float empty : {0.0f, -1.0f}) {
    gauge.fill_amount = empty;
    RunFrame();
    EXPECT_TRUE(ui.DrawList().quads.empty());
  }
  gauge.fill_amount = 3.0f;
  RunFrame();
  // A fill above 1 is held to the full width of 200.
  ExpectQuad(ui.DrawList().quads[0], {100, 600}, {300, 620});
}

TEST_F(DrawList, ShadowsDrawAnOffsetCopyBehindAndGreyMarksADisabledButton) {
  GameObject& canvas = MakeCanvas("Menu");
  Button& play = MakeButton(canvas, "Play", {100, 100}, {200, 50});
  Shadow& shadow = play.Owner().AddComponent<Shadow>();
  shadow.effect_color = {0, 0, 0, 0.5f};
  shadow.effect_distance = {4, -4};
  RunFrame();
  ASSERT_EQ(ui.DrawList().quads.size(), 2u);
  // Refers into the list, so it is read before the next RunFrame repaints it.
  const OverlayQuad& behind = ui.DrawList().quads[0];
  // The button covers 570 to 620 in window y. A distance of -4 with y up moves the copy 4 pixels
  // down, to 574.
  ExpectQuad(behind, {104, 574}, {304, 624});  // right and down
  EXPECT_EQ(behind.color, glm::vec4(0, 0, 0, 0.5f));
  EXPECT_EQ(ui.DrawList().quads[1].color, glm::vec4(1.0f));

  shadow.SetEnabled(false);
  play.SetInteractable(false);
  RunFrame();
  ASSERT_EQ(ui.DrawList().quads.size(), 1u);
  EXPECT_EQ(ui.DrawList().quads[0].color, play.disabled_tint);
  // The button was drawn in white before, so the tint must differ from white for the check above
  // to mean anything.
  EXPECT_LT(play.disabled_tint.r, 1.0f);
}

TEST_F(DrawList, TextsDrawGlyphsFromTheAtlasInTheirColours) {
  GameObject& canvas = MakeCanvas("Hud");
  Text& cash = MakeBox(canvas, "Cash", {100, 600}, {400, 60}).AddComponent<Text>("$ <color=lime>250</color>", 30.0f);
  cash.color = {1, 1, 1, 0.5f};
  RunFrame();
  // The text read back has no tags, only the characters that are shown.
  EXPECT_EQ(ui.ReadText("Cash"), "$ 250");
  const auto& quads = ui.DrawList().quads;
  ASSERT_EQ(quads.size(), 4u);  // the space has no ink
  for (const OverlayQuad& quad : quads) {
    EXPECT_TRUE(quad.is_text);
    ASSERT_NE(quad.texture, nullptr);
    EXPECT_GE(quad.uv_min.x, 0.0f);
    EXPECT_LE(quad.uv_max.y, 1.0f);
    EXPECT_GE(quad.min.x, 100.0f);  // inside the rect, window pixels
    // The box spans 600 to 660 units from the bottom, which is 60 to 120 pixels from the top.
    EXPECT_GE(quad.min.y, 720.0f - 660.0f);
    EXPECT_LE(quad.max.y, 720.0f - 600.0f);
  }
  EXPECT_EQ(quads[0].color, glm::vec4(1, 1, 1, 0.5f));
  // The tag replaces the colour but keeps the text's own alpha of 0.5.
  EXPECT_EQ(quads[1].color, glm::vec4(0, 1, 0, 0.5f));
  EXPECT_LT(quads[0].max.x, quads[1].min.x);
  // The texture holds what was baked this frame.
  EXPECT_FALSE(Font::Default()->Atlas(30)->HasPendingUpload());
}

TEST_F(DrawList, AnIdleFrameAllocatesNothing) {
  GameObject& canvas = MakeCanvas("Hud");
  MakeBox(canvas, "Speed", {10, 10}, {300, 50}).AddComponent<Text>("<color=red>42</color> km/h wrapped text", 24.0f);
  Button& gas = MakeButton(canvas, "Gas", {50, 25}, {180, 180});
  gas.Owner().AddComponent<Shadow>();
  MakeBox(gas.Owner(), "Icon", {0, 0}, {20, 20}).AddComponent<Image>();
  RunFrame();
  // One frame and one layout run ahead of the count, so what they allocate on first use stays out
  // of it.
  ui.Layout();

  const std::size_t before = AllocationCount();
  ui.Layout();
  ui.Layout();
  EXPECT_EQ(AllocationCount() - before, 0u);
  // 20 quads: 17 glyphs, with 2 digits in red and 15 letters and signs without the spaces, the
  // button and its shadow, and the icon.
  EXPECT_EQ(ui.DrawList().quads.size(), 2u + 2u + 1u + 15u);
}

}  // namespace
}  // namespace fm
