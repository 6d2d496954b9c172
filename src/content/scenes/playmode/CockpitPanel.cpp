/*
 * Builds the driving panel's keys, readouts, sounds and mirror views for either of two
 * controllers, with compile-time branches for the parts only the drive has. Each key sends its own
 * name to the controller when clicked, while the texts, plates and sound sources the controller
 * works with are stored in its fields. Key images and captions are also gathered in the fade
 * lists. Widgets are placed from the panel's top edge, so the mirror and key positions depend on
 * one another.
 */
#include "content/scenes/playmode/CockpitPanel.h"

#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "content/scenes/playmode/MirrorView.h"
#include "game/drive/PlayController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Keys are 105 by 50, so a step of 117 leaves 12 between columns and a row step of 58 leaves 8
// between rows.
constexpr glm::vec2 kKeySize{105, 50};
constexpr float kKeyStep = 117.0f;
constexpr float kRowStep = 58.0f;
constexpr float kFirstRow = -112.0f;
constexpr int kKeysPerRow = 5;
constexpr int kEngineSlot = 7;
constexpr glm::vec4 kDark{0.08f, 0.08f, 0.08f, 0.88f};

/// Where the cockpit key in `slot` sits: two rows of five along the top, above the chase view's
/// tractor and clear of the pedals and steering at the bottom corners.
glm::vec2 KeyPosition(int slot) {
  // Column 2 is the middle one, hence the subtraction. Slot 7 is column 2 of row 1, giving x 0 and
  // y -112 - 58 = -170; slot 0 gives x -234 and y -112.
  const int column = slot % kKeysPerRow;
  const int row = slot / kKeysPerRow;
  return {kKeyStep * (static_cast<float>(column) - 2.0f), kFirstRow - kRowStep * static_cast<float>(row)};
}

// Makes the key for a slot, wires it to send its name and enters it for fading. Slots are not
// checked for clashes, and 0 to 9 are all taken below, so a new key needs a third row.
template <class C>
Button& Key(CockpitParts<C>& parts, const std::string& name, const std::string& caption, int slot,
            glm::vec4 colour = look::kButton) {
  Button& button =
      PressBox(*parts.play_panel, name, caption, {0.5f, 1}, {0.5f, 1}, KeyPosition(slot), kKeySize, colour, 15.0f);
  SendsOnClick(button, parts.play, name);
  parts.faded_images.push_back(button.Owner().GetComponent<Image>());
  // PressBox must give every button a child named Text, even with an empty caption. Labels that
  // callers add later are not entered in the fade lists.
  if (Text* text = button.Owner().FindChild("Text")->GetComponent<Text>()) parts.faded_texts.push_back(text);
  return button;
}

/// One of the states a button shows (engine on or off, the lamp setting), filling it.
GameObject& State(GameObject& button, const std::string& name, const std::string& caption, glm::vec4 colour,
                  bool shown) {
  // The plate is as large as the key, so the shown state covers the key's own face. Callers build
  // one state shown and the others hidden.
  Image& plate = Plate(button, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kKeySize, colour);
  Text& text = FillCaption(plate.Owner(), "Text", caption, 15.0f);
  text.SetBold(true);
  plate.Owner().SetActive(shown);
  return plate.Owner();
}

// Gives the object a source with its clip set; nothing is played here.
AudioSource& Sound(GameObject& on, const char* clip) {
  auto& source = on.AddComponent<AudioSource>();
  source.clip = ProceduralClips::Shared().Get(clip);
  return source;
}

template <class C>
void BuildGearAndSwitches(CockpitParts<C>& parts) {
  C& play = parts.play;
  const ProceduralClips& clips = ProceduralClips::Shared();

  Button& drive = Key(parts, "Drive", "", 8, kDark);
  Button& reverse = Key(parts, "Reverse", "", 9, kDark);
  Text& drive_text = FillCaption(drive.Owner(), "DriveText", "DRIVE", 18.0f);
  Text& reverse_text = FillCaption(reverse.Owner(), "ReverseText", "REVERSE", 18.0f);
  drive_text.SetBold(true);
  reverse_text.SetBold(true);
  drive_text.color = glm::vec4(PlayController::kRed, 1.0f);
  play.DriveText = &drive_text;
  play.ReverseText = &reverse_text;
  AudioSource& beeper = Sound(reverse_text.Owner(), "ReverseBeeper");
  beeper.loop = true;

  // The branch is dropped for a controller without kDrive, which therefore needs no such field.
  // The frame is 14 wider and 12 taller than the key and raised by 6, so it shows 7 at each side
  // and 6 above and below. It is built before the key so that it lies behind it.
  if constexpr (CockpitParts<C>::kDrive) {
    // The hint frame sits behind the engine button and shows round it.
    Image& hint = Plate(*parts.play_panel, "EngineArrowIndicator", {0.5f, 1}, {0.5f, 1},
                        KeyPosition(kEngineSlot) + glm::vec2(0, 6), kKeySize + glm::vec2(14, 12),
                        {1.0f, 0.85f, 0.1f, 1.0f});
    hint.Owner().Hide();
    play.EngineArrowIndicator = &hint.Owner();
  }
  Button& engine = Key(parts, "EngineStartOrStop", "", kEngineSlot, kDark);
  play.EngineOff = &State(engine.Owner(), "EngineOff", "ENGINE\nSTART", look::kButtonRed, true);
  play.EngineOn = &State(engine.Owner(), "EngineOn", "ENGINE\nSTOP", {0.12f, 0.45f, 0.15f, 0.95f}, false);

  Button& belt = Key(parts, "SeatBelt", "", 4, kDark);
  // The label spans 33 to 101 of the key's 105, clear of the lamp, which spans 7 to 31.
  Text& belt_text = UiBuilder::Label(belt.Owner(), "BeltText", "SEAT\nBELT", {1, 0.5f}, {1, 0.5f}, {-4, 0}, {68, 46}, 15);
  belt_text.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  belt_text.SetBold(true);
  // Presses on the label must reach the button under it.
  belt_text.raycast_target = false;
  Image& lamp = Plate(belt.Owner(), "SeatbeltImage", {0, 0.5f}, {0, 0.5f}, {7, 0}, {24, 24},
                      glm::vec4(PlayController::kRed, 1.0f));
  play.SeatbeltImage = &lamp;
  // The source starts with the warning clip; both clips are handed over as well, so the controller
  // can switch between them.
  play.SeatBeltAudioSource = &Sound(belt.Owner(), "SeatBeltWarning");
  play.SeatBeltWarning = clips.Get("SeatBeltWarning");
  play.SeatBeltFastened = clips.Get("SeatBeltClick");

  Button& light = Key(parts, "Light", "", 2, kDark);
  play.LightOff = &State(light.Owner(), "LightOff", "LIGHTS\nOFF", kDark, true);
  play.LightLowBeam = &State(light.Owner(), "LightLowBeam", "LOW\nBEAM", look::kButtonWarm, false);
  play.LightHighBeam = &State(light.Owner(), "LightHighBeam", "HIGH\nBEAM", {0.85f, 0.62f, 0.1f, 0.95f}, false);
  Key(parts, "HazardLight", "HAZARD", 3, look::kButtonWarm);

  Button& left = Key(parts, "LeftIndicator", "< SIGNAL", 5);
  Key(parts, "RightIndicator", "SIGNAL >", 6);
  // One source serves both signals; it merely sits on the left key.
  play.IndicatorAudioSource = &Sound(left.Owner(), "IndicatorTick");

  Button& horn = Key(parts, "Horn", "HORN", 0);
  play.HornAudioSource = &Sound(horn.Owner(), "Horn1");
  play.HornClips = {clips.Get("Horn1"), clips.Get("Horn2")};
  Key(parts, "SideMirrors", "MIRRORS", 1);
}

template <class C>
void BuildTopLeft(CockpitParts<C>& parts) {
  C& play = parts.play;
  GameObject& panel = *parts.play_panel;
  if constexpr (CockpitParts<C>::kDrive) {
    Button& pause = PressBox(panel, "OnPause", "II", {0, 1}, {0, 1}, {20, -20}, {70, 70}, kDark, 30.0f);
    SendsOnClick(pause, play, "OnPause");
    // Shown once the job is chosen.
    pause.Owner().Hide();
    play.PauseBtn = &pause.Owner();

    Image& cash = Plate(panel, "CashPlate", {0, 1}, {0, 1}, {100, -28}, {210, 54});
    Caption(cash.Owner(), "CashLabel", "CASH", {0, 0.5f}, {0, 0.5f}, {8, 0}, {64, 40}, 16).color = look::kGold;
    Text& amount = Caption(cash.Owner(), "TotalCashText", "0", {1, 0.5f}, {1, 0.5f}, {-10, 0}, {130, 44}, 26);
    amount.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
    amount.SetBold(true);
    play.TotalCashText.push_back(&amount);
  }

  // Made with PressBox directly, so this button and the weather one stay off the fade lists.
  Button& camera = PressBox(panel, "Camera", "", {0, 1}, {0, 1}, {20, -240}, {110, 64}, kDark);
  SendsOnClick(camera, play, "Camera");
  Caption(camera.Owner(), "CameraLabel", "CAMERA", {0.5f, 1}, {0.5f, 1}, {0, -4}, {104, 26}, 16);
  Text& number = Caption(camera.Owner(), "CameraNumberText", "1/7", {0.5f, 0}, {0.5f, 0}, {0, 4}, {104, 30}, 22);
  number.SetBold(true);
  play.CameraNumberText = &number;

  Button& weather = PressBox(panel, "Weather", "WEATHER", {0, 1}, {0, 1}, {140, -240}, {110, 64}, kDark, 16.0f);
  SendsOnClick(weather, play, "Weather");
  play.WeatherAudioSource = &Sound(weather.Owner(), "Transition");
  play.WeatherMale = ProceduralClips::Shared().Get("Transition");
}

template <class C>
void BuildMirrorViews(CockpitParts<C>& parts) {
  // Each view hangs from 14 to 106 below the top edge, just above the first key row at 112.
  for (const bool left : {true, false}) {
    Image& view = Plate(*parts.play_panel, left ? "SideMirrorLeftView" : "SideMirrorRightView", {0.5f, 1},
                        {0.5f, 1}, {left ? -205.0f : 205.0f, -14}, {170, 92}, {0.25f, 0.32f, 0.38f, 0.9f});
    Caption(view.Owner(), "Text", left ? "LEFT MIRROR" : "RIGHT MIRROR", {0.5f, 0}, {0.5f, 0}, {0, 2}, {166, 22}, 14);
    view.Owner().AddComponent<MirrorView>().left = left;
    view.Owner().Hide();
    (left ? parts.play.SideMirrorLeft : parts.play.SideMirrorRight) = &view.Owner();
  }
}

}  // namespace

template <class C>
void BuildCockpitPanelFor(CockpitParts<C>& parts) {
  BuildGearAndSwitches(parts);
  BuildTopLeft(parts);
  BuildMirrorViews(parts);
}

void BuildCockpitPanel(InterfaceParts& parts) {
  CockpitParts<PlayController> cockpit = DriveCockpit(parts);
  BuildCockpitPanelFor(cockpit);
}

// The template's body is in this source file, so each controller type needs its instantiation here
// or its callers elsewhere will not link.
template void BuildCockpitPanelFor(CockpitParts<PlayController>& parts);
template void BuildCockpitPanelFor(CockpitParts<TruckTutorial>& parts);

}  // namespace fm
