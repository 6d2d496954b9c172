/*
 * Builds the read-outs on the driving panel: gauge rows, the speed figure and the hint for the
 * orbit view. The gauges are sliders closed to input and stored in the controller, while the speed
 * figure carries a SpeedReadout component instead of being stored there. The tutorial gets the
 * engine speed row alone, on a shorter plate.
 */
#include "content/scenes/playmode/GaugesAndLamps.h"

#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "content/scenes/playmode/SpeedReadout.h"
#include "game/drive/PlayController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

/// A gauge row: its name and a slider that only shows a value.
Slider& Gauge(GameObject& plate, const std::string& name, const std::string& label, int row) {
  // Rows are 38 apart, at -12, -50 and -88. The slider sits 5 lower than its caption because (28 -
  // 18) / 2 = 5 centres it on the text.
  const float y = -12.0f - 38.0f * static_cast<float>(row);
  Text& caption = Caption(plate, name + "Label", label, {0, 1}, {0, 1}, {10, y}, {80, 28}, 15);
  caption.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  Slider& slider = UiBuilder::HorizontalSlider(plate, name, {0, 1}, {0, 1}, {92, y - 5}, {190, 18});
  slider.SetInteractable(false);
  // Closing the slider to input does not make its image transparent to touches, so that is
  // switched off separately. This relies on the slider's own object having an Image.
  slider.Owner().GetComponent<Image>()->raycast_target = false;
  return slider;
}

}  // namespace

template <class C>
void BuildGaugesAndLampsFor(CockpitParts<C>& parts) {
  C& play = parts.play;
  GameObject& panel = *parts.play_panel;

  constexpr bool kDrive = CockpitParts<C>::kDrive;
  // The height follows the rows: the third ends at 88 + 28 = 116 of 124 and a lone one at 12 + 28
  // = 40 of 48, which leaves 8 below in both cases.
  Image& gauges = Plate(panel, "Gauges", {0, 1}, {0, 1}, {20, -100}, {330, kDrive ? 124.0f : 48.0f});
  play.EngineRPMSlider = &Gauge(gauges.Owner(), "EngineRPMSlider", "RPM", 0);
  if constexpr (kDrive) {
    play.FuelSlider = &Gauge(gauges.Owner(), "FuelSlider", "FUEL", 1);
    play.GearSlider = &Gauge(gauges.Owner(), "GearSlider", "CLUTCH", 2);
    // The lamp stands at the end of the fuel row, 10 past the slider, which ends at 92 + 190 =
    // 282.
    Image& fuel_lamp = Plate(gauges.Owner(), "FuelImage", {0, 1}, {0, 1}, {292, -48}, {28, 28}, look::kWhite);
    play.FuelImage = &fuel_lamp;
    auto& warning = fuel_lamp.Owner().AddComponent<AudioSource>();
    warning.clip = ProceduralClips::Shared().Get("Alert");
    // Looped, so once started the warning sounds until it is stopped.
    warning.loop = true;
  }

  Image& speed = Plate(panel, "SpeedPlate", {0.5f, 1}, {0.5f, 1}, {0, -14}, {200, 76});
  Text& figure = Caption(speed.Owner(), "SpeedReadout", "0", {0.5f, 1}, {0.5f, 1}, {0, -2}, {196, 48}, 40);
  figure.SetBold(true);
  figure.Owner().AddComponent<SpeedReadout>();
  Caption(speed.Owner(), "SpeedUnit", "km/h", {0.5f, 0}, {0.5f, 0}, {0, 2}, {196, 24}, 16);

  // Shown and faded out by the drive controller when the chase view comes back.
  Image& icon = Plate(panel, "Camera360", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {140, 46}, look::kWhite);
  Text& hint = FillCaption(icon.Owner(), "Text", "360 VIEW", 20.0f);
  hint.color = {0.1f, 0.1f, 0.1f, 1.0f};
  icon.Owner().Hide();
  play.Camera360 = &icon;
}

void BuildGaugesAndLamps(InterfaceParts& parts) {
  CockpitParts<PlayController> cockpit = DriveCockpit(parts);
  BuildGaugesAndLampsFor(cockpit);
}

template void BuildGaugesAndLampsFor(CockpitParts<PlayController>& parts);
template void BuildGaugesAndLampsFor(CockpitParts<TruckTutorial>& parts);

}  // namespace fm
