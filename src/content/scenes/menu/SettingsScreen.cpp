/*
 * Builds the settings screen in code: a column of tab buttons on the left and six panels that
 * share one place beside it. One GamePlaySettings component is added first; the builders store
 * their texts, strips, sliders and buttons in its fields, and the controls call its methods
 * through a Ref looked up at the time of the call. The control tab also gets a SettingsBindings
 * table, whose rows talk to that table and not to GamePlaySettings. Panels are built inactive, so
 * a tab appears only once something opens it.
 */
#include "content/scenes/menu/SettingsScreen.h"

#include <functional>
#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "content/scenes/menu/SettingsBindings.h"
#include "content/scenes/playmode/CockpitOperations.h"
#include "game/menu/GamePlayUIController.h"
#include "game/settings/GamePlaySettings.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec2 kTabSize{200, 56};
// Rows are 80 high, so this leaves 12 between them; five rows starting at -60 end at -508, inside
// the 600-high tab.
constexpr float kRowGap = 92.0f;
constexpr glm::vec4 kPreviewControl{0.85f, 0.85f, 0.85f, 0.9f};

// The listener keeps a Ref and looks the settings up at each click, so a click after the component
// is gone does nothing.
void OnClick(Button& button, GamePlaySettings& settings, std::function<void(GamePlaySettings&)> action) {
  button.AddClickListener([target = Ref<GamePlaySettings>(settings), action = std::move(action)] {
    if (GamePlaySettings* s = target.Get()) action(*s);
  });
}

Text& Heading(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 at) {
  Text& heading = Caption(parent, name, text, {0.5f, 1}, {0.5f, 1}, at, {600, 34}, 22);
  heading.color = look::kGold;
  heading.SetBold(true);
  return heading;
}

struct RowParts {
  Text* text;
  GameObject* background;
};

/// A row: its title, two arrows around the value text, and a strip of option images below.
RowParts OptionRow(GameObject& tab, GamePlaySettings& settings, const std::string& name, const std::string& title,
                   int images, float y, void (GamePlaySettings::*change)(int), glm::vec2 anchor = {0.5f, 1},
                   float x = 0.0f) {
  // The controls take 476, measured from the right edge: arrow 56, gap 14, value 336, gap 14,
  // arrow 56. An untitled row is just that wide; a titled one of 760 leaves 284 on the left for
  // the 250-wide title.
  const float width = title.empty() ? 476.0f : 760.0f;
  GameObject& row = UiBuilder::Element(tab, name + "Row", anchor, anchor, {x, y}, {width, 80});
  if (!title.empty()) {
    Text& label = Caption(row, "Title", title, {0, 0.5f}, {0, 0.5f}, {0, 8}, {250, 40}, 22);
    label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    label.SetBold(true);
  }
  Button& left = PressBox(row, name + "Left", "<", {1, 0.5f}, {1, 0.5f}, {-420, 8}, {56, 50}, look::kButton, 26);
  // `change` is a member pointer, so one row builder serves different settings. The arrows pass a
  // step of -1 or +1 and check no limits themselves.
  OnClick(left, settings, [change](GamePlaySettings& s) { (s.*change)(-1); });
  Button& right = PressBox(row, name + "Right", ">", {1, 0.5f}, {1, 0.5f}, {0, 8}, {56, 50}, look::kButton, 26);
  OnClick(right, settings, [change](GamePlaySettings& s) { (s.*change)(+1); });
  Text& value = Caption(row, name + "Text", "", {1, 0.5f}, {1, 0.5f}, {-70, 8}, {336, 50}, 24);
  value.SetBold(true);
  GameObject& strip = UiBuilder::Element(row, name + "Bg", {1, 0.5f}, {1, 0.5f}, {-70, -28}, {336, 12});
  // The strip is cut into equal shares and each plate is inset by 2 on both sides. Five images
  // give shares of 67.2 and plates 63.2 wide, starting at 2, 69.2, 136.4 and so on.
  const float share = 336.0f / static_cast<float>(images);
  for (int n = 0; n < images; ++n) {
    Plate(strip, "Option (" + std::to_string(n + 1) + ")", {0, 0.5f}, {0, 0.5f},
          {share * static_cast<float>(n) + 2.0f, 0}, {share - 4.0f, 10}, look::kWhite);
  }
  return {&value, &strip};
}

Button& TabButton(GameObject& screen, GamePlaySettings& settings, const std::string& name, const std::string& caption,
                  const char* tab, int slot) {
  // Slots count downwards: slot 0 sits at -110 and slot 5 at -440, with 10 between the 56-high
  // buttons.
  Button& button = PressBox(screen, name, caption, {0, 1}, {0, 1}, {24, -110.0f - 66.0f * static_cast<float>(slot)},
                            kTabSize, look::kButton, 20);
  // Only the pointer is captured, so `tab` must outlive the button; the callers pass string
  // literals, which do.
  OnClick(button, settings, [tab](GamePlaySettings& s) { s.OpenSettingSec(tab); });
  return button;
}

GameObject& Tab(GameObject& screen, const std::string& name) {
  // The tab buttons end at 24 + 200 = 224, so the panel starts 24 to their right. All six panels
  // use this rectangle, so two open at once would cover each other.
  GameObject& tab = UiBuilder::Element(screen, name, {0, 0}, {0, 0}, {248, 24}, {1008, 600});
  tab.AddComponent<Image>().color = look::kPlate;
  tab.SetActive(false);
  return tab;
}

void BuildDisplay(GameObject& tab, GamePlaySettings& s) {
  Heading(tab, "DisplayTitle", "DISPLAY", {0, -14});
  // Each row's value text and strip must go to the fields of the setting its arrows change; a
  // mix-up between rows would still compile.
  RowParts graphics = OptionRow(tab, s, "Graphics", "GRAPHICS", 5, -60, &GamePlaySettings::ChangeGraphics);
  s.GraphicsStateText = graphics.text;
  s.GraphicsBg = graphics.background;
  RowParts shadows = OptionRow(tab, s, "Shadows", "SHADOWS", 4, -60 - kRowGap, &GamePlaySettings::ChangeShadows);
  s.ShadowsStateText = shadows.text;
  s.ShadowsBg = shadows.background;
  RowParts samples =
      OptionRow(tab, s, "AntiAliasing", "ANTI-ALIASING", 2, -60 - 2 * kRowGap, &GamePlaySettings::ChangeAntiAliasing);
  s.AntiAliasingStateText = samples.text;
  s.AntiAliasingBg = samples.background;
  RowParts far = OptionRow(tab, s, "CameraFar", "VIEW DISTANCE", 3, -60 - 3 * kRowGap, &GamePlaySettings::ChangeCameraFar);
  s.CameraFarText = far.text;
  s.CameraFarBg = far.background;
  RowParts effects = OptionRow(tab, s, "Effects", "EFFECTS", 2, -60 - 4 * kRowGap, &GamePlaySettings::ChangeEffects);
  s.EffectsText = effects.text;
  s.EffectsBg = effects.background;
}

/// A small picture of the driving controls for one steering kind, with the steering on the left
/// or on the right and the pedals opposite.
GameObject& Preview(GameObject& parent, const std::string& name, const char* steering_caption, float x) {
  GameObject& holder = UiBuilder::Element(parent, name, {0, 1}, {0, 1}, {x, -330}, {150, 90});
  holder.AddComponent<Image>().color = {0.2f, 0.25f, 0.2f, 0.8f};
  // Both arrangements are built over the same area, one under `Left` and one under `Right`, so
  // only one can be read at a time.
  for (const bool left : {true, false}) {
    GameObject& side = UiBuilder::Fill(holder, left ? "Left" : "Right");
    const float steer_x = left ? 0.0f : 1.0f;
    const float pedal_x = left ? 1.0f : 0.0f;
    // Turns an inset into a step towards the middle from either edge. In the 150-wide holder,
    // `Left` puts the steering at 6 to 82 and the pedals at 92 to 144; `Right` puts the pedals at
    // 6 to 58 and the steering at 68 to 144.
    const float in = left ? 1.0f : -1.0f;
    Plate(side, "SteeringPart", {steer_x, 0}, {steer_x, 0}, {6 * in, 8}, {76, 44}, kPreviewControl);
    Caption(side, "SteeringCaption", steering_caption, {steer_x, 0}, {steer_x, 0}, {6 * in, 8}, {76, 44}, 13)
        .color = {0.1f, 0.1f, 0.1f, 1};
    Plate(side, "Pedals", {pedal_x, 0}, {pedal_x, 0}, {-6 * in, 8}, {52, 44}, kPreviewControl);
    Caption(side, "PedalsCaption", "PEDALS", {pedal_x, 0}, {pedal_x, 0}, {-6 * in, 8}, {52, 44}, 11).color = {
        0.1f, 0.1f, 0.1f, 1};
  }
  return holder;
}

Button& KindButton(GameObject& tab, GamePlaySettings& settings, const std::string& name, const std::string& caption,
                   const char* kind, float x) {
  Button& button = PressBox(tab, name, caption, {0, 1}, {0, 1}, {x, -256}, {150, 56}, look::kButton, 20);
  // `kind` is kept as a bare pointer, like the tab names, so it too must be a literal. It is
  // separate from the caption: the button reading WHEEL sends "Steering".
  OnClick(button, settings, [kind](GamePlaySettings& s) { s.SetVehicleControl(kind); });
  UiBuilder::ChosenRing(button, look::kGold);
  return button;
}

// Hung from the top left, unlike Heading, because the control tab has two columns: 16 to 492 and
// 516 to 992 in a width of 1008.
Text& ColumnHeading(GameObject& tab, const std::string& name, const std::string& text, glm::vec2 at) {
  Text& heading = Caption(tab, name, text, {0, 1}, {0, 1}, at, {476, 34}, 22);
  heading.color = look::kGold;
  heading.SetBold(true);
  return heading;
}

/// The right column: a row per drive action, pressed to bind its next key or pad button.
void BuildBindings(GameObject& tab) {
  ColumnHeading(tab, "KeysTitle", "KEYBOARD AND GAMEPAD", {516, -14});
  auto& table = tab.AddComponent<SettingsBindings>();
  float y = -52.0f;
  for (const CockpitOperation& operation : CockpitOperations()) {
    const std::string action(ActionName(operation.action));
    Button& row = PressBox(tab, "BindRow (" + action + ")", "", {0, 1}, {0, 1}, {516, y}, {476, 28},
                           look::kButton, 13);
    Text& name = Caption(row.Owner(), "Operation", std::string(operation.label), {0, 0.5f}, {0, 0.5f}, {8, 0},
                         {150, 28}, 13);
    name.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    name.SetBold(true);
    // The two texts just meet: the name covers 8 to 158 and the keys 158 to 468 of the 476-wide
    // row, so widening one means narrowing the other.
    Text& keys = Caption(row.Owner(), "Keys", "", {1, 0.5f}, {1, 0.5f}, {-8, 0}, {310, 28}, 13);
    keys.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    // The action is copied, since `operation` belongs to the loop and the press comes long after
    // it.
    row.AddClickListener([t = Ref<SettingsBindings>(table), a = operation.action] {
      if (SettingsBindings* b = t.Get()) b->Select(a);
    });
    table.rows.push_back({std::string(operation.label), operation.action, &keys, row.Owner().GetComponent<Image>()});
    y -= 30.0f;
  }
  // `y` is now one step below the last row, so the status and the reset button follow the number
  // of operations. Ten rows give y = -352, the status at -358 and the button at -402; fifteen rows
  // still fit the 600-high tab, sixteen do not.
  Text& status = Caption(tab, "BindStatus", "", {0, 1}, {0, 1}, {516, y - 6}, {476, 40}, 14);
  status.color = look::kGold;
  table.StatusText = &status;
  Button& reset = PressBox(tab, "BindReset", "RESET CONTROLS", {0, 1}, {0, 1}, {516, y - 50}, {476, 34},
                           look::kButtonRed, 16);
  reset.AddClickListener([t = Ref<SettingsBindings>(table)] {
    if (SettingsBindings* b = t.Get()) b->ResetBindings();
  });
  // The rows were added after the component, so no earlier refresh can have filled them.
  table.Refresh();
}

void BuildControl(GameObject& tab, GamePlaySettings& s) {
  ColumnHeading(tab, "SideTitle", "STEERING SIDE", {16, -14});
  // The empty title gives the 476-wide row, which exactly fills the left column.
  RowParts side = OptionRow(tab, s, "ControlSide", "", 2, -60, &GamePlaySettings::ChangeControlSide, {0, 1}, 16);
  s.ControlSideText = side.text;
  s.ControlSideBg = side.background;
  ColumnHeading(tab, "KindTitle", "STEERING", {16, -210});
  s.ArrowsBtn = &KindButton(tab, s, "ArrowsBtn", "ARROWS", "Arrows", 16);
  s.SteeringBtn = &KindButton(tab, s, "SteeringBtn", "WHEEL", "Steering", 179);
  s.TiltBtn = &KindButton(tab, s, "TiltBtn", "TILT", "Tilt", 342);
  // Each preview shares its x with the kind button above it. Items 150 wide at 16, 179 and 342 end
  // at 492, the column's right edge.
  s.ArrowsSidesHolder = &Preview(tab, "ArrowsSidesHolder", "< >", 16);
  s.SteeringSidesHolder = &Preview(tab, "SteeringSidesHolder", "WHEEL", 179);
  s.TiltSidesHolder = &Preview(tab, "TiltSidesHolder", "TILT", 342);
  BuildBindings(tab);
}

struct VolumeParts {
  Slider* slider;
  Text* readout;
};

/// A row: its title, the slider, and the slider's level in decibels at its right.
VolumeParts VolumeRow(GameObject& tab, GamePlaySettings& settings, const std::string& name, const std::string& title,
                      float y, void (GamePlaySettings::*apply)(float), const std::string& readout_name) {
  // Across the 760 the title takes 0 to 250, the slider 270 to 650 and the readout 660 to 760.
  GameObject& row = UiBuilder::Element(tab, name + "Row", {0.5f, 1}, {0.5f, 1}, {0, y}, {760, 60});
  Text& label = Caption(row, "Title", title, {0, 0.5f}, {0, 0.5f}, {0, 0}, {250, 40}, 22);
  label.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  label.SetBold(true);
  Slider& slider = UiBuilder::HorizontalSlider(row, name, {1, 0.5f}, {1, 0.5f}, {-110, 0}, {380, 30});
  // Decibels: -40 is as good as silent for a player; 0 leaves the group as mixed.
  slider.SetRange(-40.0f, 0.0f);
  // Added after the range is set, so setting the range cannot call `apply` while the screen is
  // still being built.
  slider.AddValueChangedListener([target = Ref<GamePlaySettings>(settings), apply](float level) {
    if (GamePlaySettings* s = target.Get()) (s->*apply)(level);
  });
  Text& readout = Caption(row, readout_name, "", {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 40}, 22);
  readout.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
  return {&slider, &readout};
}

void BuildSound(GameObject& tab, GamePlaySettings& s) {
  Heading(tab, "SoundTitle", "SOUND", {0, -14});
  const VolumeParts master = VolumeRow(tab, s, "MasterVolumeSlider", "MASTER", -80, &GamePlaySettings::MasterVolume,
                                         "MasterVolumeText");
  s.MasterVolumeSlider = master.slider;
  s.MasterVolumeText = master.readout;
  const VolumeParts music = VolumeRow(tab, s, "MusicVolumeSlider", "MUSIC", -160, &GamePlaySettings::MusicVolume,
                                        "MusicVolumeText");
  s.MusicVolumeSlider = music.slider;
  s.MusicVolumeText = music.readout;
  const VolumeParts sfx = VolumeRow(tab, s, "SfxVolumeSlider", "EFFECTS", -240, &GamePlaySettings::SfxVolume,
                                      "SfxVolumeText");
  s.SfxVolumeSlider = sfx.slider;
  s.SfxVolumeText = sfx.readout;
}

void BuildTextTab(GameObject& tab, const std::string& title, const std::string& text) {
  Heading(tab, "Title", title, {0, -14});
  Caption(tab, "Body", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 300}, 20);
}

void BuildReset(GameObject& tab, GamePlaySettings& s) {
  Heading(tab, "ResetTitle", "RESET", {0, -14});
  Caption(tab, "Body", "PUT GRAPHICS, CONTROLS AND SOUND BACK AS THEY CAME.", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 80},
          {900, 40}, 20);
  Button& reset = PressBox(tab, "ResetBtn", "RESET SETTINGS", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {300, 70},
                           look::kButtonRed, 24);
  // Acts on the first press, with no question asked. The bindings table has a reset button of its
  // own on the control tab.
  OnClick(reset, s, [](GamePlaySettings& settings) { settings.ResetSettings(); });
}

}  // namespace

GamePlaySettings& BuildSettingsPanel(GameObject& screen) {
  // Has to come first: the buttons below take a Ref to it as they are built.
  auto& s = screen.AddComponent<GamePlaySettings>();
  // The last string is what OpenSettingSec receives, not an object name: this button sends
  // "Display", while its panel is called DisplaySec.
  s.DisplaySecBtn = &TabButton(screen, s, "DisplaySecBtn", "DISPLAY", "Display", 0);
  s.ControlSecBtn = &TabButton(screen, s, "ControlSecBtn", "CONTROLS", "Control", 1);
  s.SoundSecBtn = &TabButton(screen, s, "SoundSecBtn", "SOUND", "Sound", 2);
  s.PrivacySecBtn = &TabButton(screen, s, "PrivacySecBtn", "PRIVACY", "Privacy", 3);
  s.AboutUsSecBtn = &TabButton(screen, s, "AboutUsSecBtn", "ABOUT US", "AboutUs", 4);
  s.ResetSecBtn = &TabButton(screen, s, "ResetSecBtn", "RESET", "Reset", 5);
  GameObject& display = Tab(screen, "DisplaySec");
  GameObject& control = Tab(screen, "ControlSec");
  GameObject& sound = Tab(screen, "SoundSec");
  GameObject& privacy = Tab(screen, "PrivacySec");
  GameObject& about = Tab(screen, "AboutUsSec");
  GameObject& reset = Tab(screen, "ResetSec");
  s.DisplaySec = &display;
  s.ControlSec = &control;
  s.SoundSec = &sound;
  s.PrivacySec = &privacy;
  s.AboutUsSec = &about;
  s.ResetSec = &reset;
  BuildDisplay(display, s);
  BuildControl(control, s);
  BuildSound(sound, s);
  BuildTextTab(privacy, "PRIVACY",
               "THE GAME KEEPS ITS SAVE AND SETTINGS ON THIS DEVICE.\nADVERTS FOLLOW THE CHOICE YOU MADE AT THE FIRST START.");
  BuildTextTab(about, "ABOUT US", "FURROWMARK\nA TRACTOR AND TRAILER DRIVING GAME.");
  BuildReset(reset, s);
  return s;
}

void BuildSettingsScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = Screen(parts, "SettingsPanel", "SETTINGS");
  menu.SettingsPanel = &screen;
  BackButton(screen, menu, "Settings");
  // The panel builder needs nothing from the menu, so the title and the back button are added
  // here, and the same content can be put on another screen.
  BuildSettingsPanel(screen);
}

}  // namespace fm
