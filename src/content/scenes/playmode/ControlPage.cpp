/*
 * Builds the control page: one plate with the steering side, steering mode and opacity choices,
 * the other with the list of bound keys. The side and mode buttons call the drive controller
 * directly, and its fields receive the widgets that show those choices. The opacity part works on
 * the fade lists in the shared parts, so those have to be filled before this page is built. The
 * key list takes its rows from the table of cockpit operations.
 */
#include "content/scenes/playmode/ControlPage.h"

#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/CockpitOperations.h"
#include "content/scenes/playmode/ControlKeyList.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "game/menu/Transparency.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec2 kPlateSize{420, 460};
// Fifteen rows of 26 from -46 down end at -436, inside the 460 plate; a longer table or taller
// rows must still fit.
constexpr float kRowHeight = 26.0f;

Text& Heading(GameObject& plate, const std::string& name, const std::string& text, float y) {
  Text& heading = Caption(plate, name, text, {0.5f, 1}, {0.5f, 1}, {0, y}, {400, 30}, 18);
  heading.color = look::kGold;
  heading.SetBold(true);
  return heading;
}

void BuildSideChoice(InterfaceParts& parts, GameObject& plate) {
  PlayController& play = parts.play;
  Heading(plate, "SideTitle", "STEERING SIDE", -10);
  Button& left = PressBox(plate, "ControlSideLeft", "<", {0.5f, 1}, {0.5f, 1}, {-150, -46}, {56, 50}, look::kButton, 26);
  // The two arrows pass a step, not a side; which side results is the controller's decision.
  OnClick(left, play, [](PlayController& p) { p.ChangeControlSide(-1); });
  Button& right = PressBox(plate, "ControlSideRight", ">", {0.5f, 1}, {0.5f, 1}, {150, -46}, {56, 50}, look::kButton, 26);
  OnClick(right, play, [](PlayController& p) { p.ChangeControlSide(+1); });
  Text& side = Caption(plate, "ControlSideText", "LEFT", {0.5f, 1}, {0.5f, 1}, {0, -46}, {200, 50}, 26);
  side.SetBold(true);
  play.ControlSideText = &side;
  GameObject& options = UiBuilder::Element(plate, "ControlSideBg", {0.5f, 1}, {0.5f, 1}, {0, -106}, {300, 34});
  for (const bool first : {true, false}) {
    Image& option = Plate(options, first ? "Option (1)" : "Option (2)", {0.5f, 0.5f}, {0.5f, 0.5f},
                          {first ? -76.0f : 76.0f, 0}, {144, 30}, look::kWhite);
    FillCaption(option.Owner(), "Text", first ? "LEFT" : "RIGHT", 16).color = {0.1f, 0.1f, 0.1f, 1.0f};
  }
  // Only the holder is handed over, so the two options are reached as its children.
  play.ControlSideBg = &options;
}

Button& ModeButton(InterfaceParts& parts, GameObject& plate, const std::string& name, const std::string& caption,
                   const char* mode, float x) {
  Button& button = PressBox(plate, name, caption, {0.5f, 1}, {0.5f, 1}, {x, -192}, {124, 54}, look::kButton, 18);
  // The lambda keeps the bare pointer, so the string must outlive the button; the callers pass
  // literals, which do.
  OnClick(button, parts.play, [mode](PlayController& p) { p.SetVehicleControl(mode); });
  // The chosen mode is ringed by its two shadows.
  UiBuilder::ChosenRing(button, look::kGold);
  return button;
}

void BuildModeChoice(InterfaceParts& parts, GameObject& plate) {
  PlayController& play = parts.play;
  Heading(plate, "ModeTitle", "STEERING MODE", -156);
  // Buttons 124 wide set 134 apart leave gaps of 10.
  play.ArrowsBtn = &ModeButton(parts, plate, "ArrowsBtn", "ARROWS", "Arrows", -134);
  play.SteeringBtn = &ModeButton(parts, plate, "SteeringBtn", "WHEEL", "Steering", 0);
  play.TiltBtn = &ModeButton(parts, plate, "TiltBtn", "TILT", "Tilt", 134);
}

void BuildOpacity(InterfaceParts& parts, GameObject& plate) {
  Heading(plate, "OpacityTitle", "CONTROLS OPACITY", -276);
  GameObject& button = UiBuilder::Element(plate, "TransparencyBtn", {0.5f, 1}, {0.5f, 1}, {-134, -312}, {124, 50});
  Image& face = button.AddComponent<Image>();
  face.color = look::kWhite;
  Button& press = button.AddComponent<Button>();
  // The component greys the button and its first child's image together.
  Plate(button, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {116, 42}, look::kButton);
  // Has to follow the icon, which must stay the button's first child for the greying to find its
  // image.
  FillCaption(button, "Text", "OPACITY", 17).SetBold(true);
  Slider& slider = UiBuilder::HorizontalSlider(plate, "TransparencySlider", {0.5f, 1}, {0.5f, 1}, {66, -325}, {240, 26});
  // The floor of 0.1 keeps the slider from making the controls fully clear.
  slider.SetRange(0.1f, 1.0f);
  auto& transparency = plate.AddComponent<Transparency>();
  transparency.TransparencyButton = &face;
  transparency.TransparencySlider = &slider;
  transparency.PanelAllImagesComp = parts.faded_images;
  transparency.PanelAllTextComp = parts.faded_texts;
  // Captures a Ref and tests it, so a click after the component is gone does nothing.
  press.AddClickListener([t = Ref<Transparency>(transparency)] {
    if (Transparency* p = t.Get()) p->ToggleTransparencySlider();
  });
  // Attached after the range is set, so setting the range cannot call SetTransparency.
  slider.AddValueChangedListener([t = Ref<Transparency>(transparency)](float alpha) {
    if (Transparency* p = t.Get()) p->SetTransparency(alpha);
  });
}

void BuildKeyList(GameObject& plate) {
  Heading(plate, "KeysTitle", "KEYBOARD AND GAMEPAD", -10);
  auto& list = plate.AddComponent<ControlKeyList>();
  float y = -46.0f;
  for (const CockpitOperation& operation : CockpitOperations()) {
    const std::string label(operation.label);
    const std::string action(ActionName(operation.action));
    GameObject& row = UiBuilder::Element(plate, "KeyRow (" + action + ")", {0.5f, 1}, {0.5f, 1}, {0, y},
                                         {400, kRowHeight});
    // Label and keys take 128 and 272, which together fill the row's 400.
    Text& name = Caption(row, "Operation", label, {0, 0.5f}, {0, 0.5f}, {0, 0}, {128, kRowHeight}, 13);
    name.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    name.SetBold(true);
    Text& keys = Caption(row, "Keys", "", {1, 0.5f}, {1, 0.5f}, {0, 0}, {272, kRowHeight}, 13);
    keys.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    list.rows.push_back({operation.action, &keys});
    y -= kRowHeight;
  }
  // The rows did not exist when the component was added, so a refresh made at that point would
  // have written nothing.
  list.Refresh();
}

}  // namespace

GameObject& BuildControlPage(InterfaceParts& parts, GameObject& pause) {
  GameObject& page = FillPanel(pause, "ControlSideSection", true);
  // The plates' inner edges lie 10 to either side of the page's middle, which leaves a gap of 20.
  GameObject& choices = Plate(page, "ChoicesPlate", {0.5f, 1}, {1, 1}, {-10, -126}, kPlateSize).Owner();
  BuildSideChoice(parts, choices);
  BuildModeChoice(parts, choices);
  BuildOpacity(parts, choices);
  GameObject& keys = Plate(page, "KeysPlate", {0.5f, 1}, {0, 1}, {10, -126}, kPlateSize).Owner();
  BuildKeyList(keys);
  return page;
}

}  // namespace fm
