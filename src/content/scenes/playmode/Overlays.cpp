/*
 * Builds the weather pop-ups, the parking bar and the loading cover, and stores the objects the
 * controller needs in its fields. The weather part is a template, so the drive and the tutorial
 * share one layout.
 */
#include "content/scenes/playmode/Overlays.h"

#include <string>

#include "content/scenes/environment/DayWeatherPopUp.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "game/drive/PlayController.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

template <class C>
void BuildWeatherPopUpFor(CockpitParts<C>& parts) {
  // The choice has to exist first, because the report pop-up is built around it.
  DaySeasonWeatherSystem& choice =
      BuildDayWeatherChoice(parts.canvas, *parts.play_panel, "TimeOfDayAndWeatherPopUp", false);
  parts.play.WeatherPopUp = &BuildWeatherReportPopUp(*parts.play_panel, "WeatherPopUp", choice);
}

void BuildWeatherPopUp(InterfaceParts& parts) {
  CockpitParts<PlayController> cockpit = DriveCockpit(parts);
  BuildWeatherPopUpFor(cockpit);
}

// The template's body is visible in this source file alone, so each controller type that uses it
// needs a line here or its callers will not link.
template void BuildWeatherPopUpFor(CockpitParts<PlayController>& parts);
template void BuildWeatherPopUpFor(CockpitParts<TruckTutorial>& parts);

void BuildParkingAndLoading(InterfaceParts& parts) {
  PlayController& play = parts.play;
  Image& parking = Plate(parts.canvas, "ParkingImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {640, 40},
                         {0.25f, 0.85f, 0.3f, 0.95f});
  // The bar starts empty as well as disabled, so enabling it does not flash a full bar.
  parking.fill_amount = 0.0f;
  parking.SetEnabled(false);
  play.ParkingImage = &parking;

  GameObject& loading = FillPanel(parts.canvas, "LoadingPanel", true);
  Image& cover = loading.AddComponent<Image>();
  cover.color = {0.06f, 0.09f, 0.06f, 1.0f};
  Text& text = Caption(loading, "LoadingText", "LOADING JOB", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 70}, 40);
  text.SetBold(true);
  play.LoadingText = &text;
  play.LoadingPanel = &loading;
}

}  // namespace fm
