/*
 * Builds the touch controls for driving: three full-panel holders for arrow, wheel and tilt
 * steering, and the gas and brake pedals, which sit on the panel itself and so belong to no
 * steering mode. One template serves both the drive's and the tutorial's controller, and fields
 * that only the drive needs are filled under `kDrive`. The controls' images and captions also go
 * into the shared faded lists as they are made. `play_panel` must be set beforehand, since it is
 * dereferenced at once, and the ControlModeView comes last because it needs all three holders.
 */
#include "content/scenes/playmode/DrivingControls.h"

#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/ArrowIcon.h"
#include "content/scenes/playmode/ControlModeView.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleTouchButton.h"

namespace fm {

namespace {

constexpr glm::vec2 kGasSize{170, 210};
constexpr glm::vec2 kPedalSize{170, 150};
constexpr glm::vec2 kArrowSize{170, 150};
constexpr float kWheelSize = 290.0f;
constexpr glm::vec4 kPedal{0.12f, 0.12f, 0.12f, 0.85f};
constexpr glm::vec4 kGasColour{0.16f, 0.42f, 0.18f, 0.9f};
constexpr glm::vec4 kBrakeColour{0.55f, 0.14f, 0.12f, 0.9f};

/// A held touch control: its image takes the presses, the kit's touch button reads them.
template <class C>
Button& TouchControl(CockpitParts<C>& parts, GameObject& parent, const std::string& name, const std::string& caption,
                     glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec4 colour, TouchButtonRole role) {
  // The anchor doubles as the pivot, so `position` is measured from a corner of the parent to the
  // same corner of the control: gas at {1, 0} with {-50, 25} ends 50 short of the right edge and
  // 25 above the bottom.
  GameObject& object = UiBuilder::Element(parent, name, anchor, anchor, position, size);
  Image& image = object.AddComponent<Image>();
  image.color = colour;
  Button& button = object.AddComponent<Button>();
  object.AddComponent<VehicleTouchButton>().role = role;
  // The faded lists keep raw pointers, so an entry is good only while its widget lives.
  parts.faded_images.push_back(&image);
  // An empty caption makes no text child at all; ArrowControl uses this to get a bare box for its
  // icon.
  if (!caption.empty()) {
    Text& text = FillCaption(object, "Text", caption, 30.0f);
    text.SetBold(true);
    parts.faded_texts.push_back(&text);
  }
  return button;
}

/// A steering arrow: a touch control that shows an arrow instead of a word.
template <class C>
Button& ArrowControl(CockpitParts<C>& parts, GameObject& parent, const std::string& name, bool left, glm::vec2 position,
                     TouchButtonRole role) {
  Button& button = TouchControl(parts, parent, name, "", {0, 0}, position, kArrowSize, kPedal, role);
  // A plate takes no presses, so a touch on the arrow still lands on the button's own image.
  Image& arrow = Plate(button.Owner(), "Arrow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96}, look::kWhite);
  arrow.SetTexture(ArrowIcon::Pointing(left));
  parts.faded_images.push_back(&arrow);
  return button;
}

/// A mode holder filling the panel, with a faint bed under that mode's controls on each side.
GameObject& SidesHolder(GameObject& panel, const std::string& name, const std::string& hint) {
  GameObject& holder = FillPanel(panel, name, true);
  for (const bool left : {true, false}) {
    // `left` also decides which side starts shown: "Left" is active and "Right" hidden, in step
    // with the left-hand starting layout.
    GameObject& side = FillPanel(holder, left ? "Left" : "Right", left);
    // Anchor and offset are mirrored together. The left bed covers x 36 to 460, which holds both
    // arrows (50 to 445), and the right bed lies equally far from the right edge.
    const glm::vec2 anchor{left ? 0.0f : 1.0f, 0.0f};
    if (hint.empty()) {
      Plate(side, "Bed", anchor, anchor, {left ? 36.0f : -36.0f, 14.0f}, {424, 175}, {0.0f, 0.0f, 0.0f, 0.18f});
    } else {
      // Above the pedal that shares this side in tilt mode.
      Image& bed = Plate(side, "Bed", anchor, anchor, {left ? 36.0f : -36.0f, 250.0f}, {424, 56});
      // The bed starts at y 250, while the gas pedal's top is at 25 + 210 = 235, so the hint stays
      // clear of it by 15.
      FillCaption(bed.Owner(), "Hint", hint, 22.0f);
    }
  }
  return holder;
}

template <class C>
void BuildWheel(CockpitParts<C>& parts, GameObject& holder) {
  C& play = parts.play;
  // The pivot is the centre here, not a corner, so {335, 250} is the hub: at a size of 290 the
  // wheel covers x 190 to 480 and y 105 to 395.
  GameObject& object = UiBuilder::Element(holder, "Steering", {0, 0}, {0.5f, 0.5f}, {335, 250},
                                          {kWheelSize, kWheelSize});
  Image& pad = object.AddComponent<Image>();
  pad.color = {0.0f, 0.0f, 0.0f, 0.12f};
  // The rim and spokes turn with the wheel; they leave the presses to the pad.
  GameObject& rim = UiBuilder::Fill(object, "Wheel");
  Image& ring = rim.AddComponent<Image>();
  ring.color = {0.1f, 0.1f, 0.1f, 0.75f};
  ring.raycast_target = false;
  Image& cross = Plate(rim, "Spokes", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kWheelSize - 30, 34},
                       {0.75f, 0.75f, 0.75f, 0.9f});
  // The lower spoke is 290 / 2 - 15 = 130 long and centred 72.5 below the hub, so it runs from 7.5
  // to 137.5 below it: its upper end hides in the cross bar and its lower end stays inside the 145
  // radius.
  Image& column = Plate(rim, "Column", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -kWheelSize / 4}, {34, kWheelSize / 2 - 15},
                        {0.75f, 0.75f, 0.75f, 0.9f});
  Image& top = Plate(rim, "TopMark", {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -6}, {44, 26}, {0.95f, 0.55f, 0.1f, 1.0f});
  auto& wheel = object.AddComponent<SteeringWheelControl>();
  wheel.wheel_image = &rim;
  play.steeringWheelController = &wheel;
  // The branch is discarded for the tutorial, so its controller needs no `Steering` field for this
  // to compile.
  if constexpr (CockpitParts<C>::kDrive) play.Steering = object.GetComponent<RectTransform>();
  for (Image* image : {&pad, &ring, &cross, &column, &top}) parts.faded_images.push_back(image);
}

}  // namespace

template <class C>
void BuildDrivingControlsFor(CockpitParts<C>& parts) {
  C& play = parts.play;
  GameObject& panel = *parts.play_panel;

  GameObject& arrows = SidesHolder(panel, "ArrowsSidesHolder", "");
  GameObject& steering = SidesHolder(panel, "SteeringSidesHolder", "");
  GameObject& tilt = SidesHolder(panel, "TiltSidesHolder", "TILT THE SCREEN TO STEER");
  if constexpr (CockpitParts<C>::kDrive) {
    play.ArrowsSidesHolder = &arrows;
    play.SteeringSidesHolder = &steering;
    play.TiltSidesHolder = &tilt;
  }

  // The left-hand layout (steering on the left, pedals on the right) until the controller
  // applies the stored side.
  Button& left = ArrowControl(parts, arrows, "LeftArrow", true, {50, 25}, TouchButtonRole::Left);
  // The left arrow ends at 50 + 170 = 220, which leaves a gap of 55 before this one.
  Button& right = ArrowControl(parts, arrows, "RightArrow", false, {275, 25}, TouchButtonRole::Right);
  if constexpr (CockpitParts<C>::kDrive) {
    play.LeftArrow = left.Owner().GetComponent<RectTransform>();
    play.RightArrow = right.Owner().GetComponent<RectTransform>();
  }
  BuildWheel(parts, steering);

  Button& gas = TouchControl(parts, panel, "Gas", "GAS", {1, 0}, {-50, 25}, kGasSize, kGasColour,
                             TouchButtonRole::Gas);
  // The listener holds a Ref, not a plain pointer: a press that comes after the controller is gone
  // finds null and does nothing.
  gas.AddPointerDownListener([drive = Ref<C>(play)] {
    if (C* p = drive.Get()) p->OnGasPressedCheckIsEngineStart();
  });
  Button& brake = TouchControl(parts, panel, "Handbrake", "BRAKE", {1, 0}, {-255, 25}, kPedalSize, kBrakeColour,
                               TouchButtonRole::Brake);
  brake.AddPointerDownListener([drive = Ref<C>(play)] {
    if (C* p = drive.Get()) p->OnHandBrakeDown();
  });
  // The brake is reported on both press and release, so the controller can tell how long it is
  // held; the gas listener reports only the press.
  brake.AddPointerUpListener([drive = Ref<C>(play)] {
    if (C* p = drive.Get()) p->OnHandBrakeUp();
  });
  if constexpr (CockpitParts<C>::kDrive) {
    play.Gas = gas.Owner().GetComponent<RectTransform>();
    play.Handbrake = brake.Owner().GetComponent<RectTransform>();
  }
  // The source lives on the pedal's object. The controller gets it together with both clips, and
  // the handbrake clip is the one loaded at the start.
  auto& brake_sound = brake.Owner().AddComponent<AudioSource>();
  play.TruckBrakeAudioSource = &brake_sound;
  play.HandBrakeClip = ProceduralClips::Shared().Get("HandBrake");
  play.HandBrakePressureClip = ProceduralClips::Shared().Get("BrakePressure");
  brake_sound.clip = play.HandBrakeClip;

  auto& view = panel.AddComponent<ControlModeView>();
  view.arrows = &arrows;
  view.steering = &steering;
  view.tilt = &tilt;
  // Called only after the three holders are assigned, as they are what the view works on.
  view.Apply();
}

void BuildDrivingControls(InterfaceParts& parts) {
  // `cockpit` is a short-lived view: it copies the panel pointer but refers to the lists in
  // `parts`, so the widgets added through it remain listed there after it goes out of scope.
  CockpitParts<PlayController> cockpit = DriveCockpit(parts);
  BuildDrivingControlsFor(cockpit);
}

// The template's body is in this source file, so each controller type used elsewhere has to be
// instantiated here; a new one without such a line fails to link.
template void BuildDrivingControlsFor(CockpitParts<PlayController>& parts);
template void BuildDrivingControlsFor(CockpitParts<TruckTutorial>& parts);

}  // namespace fm
