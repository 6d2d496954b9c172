#include "content/scenes/playmode/Overlays.h"

#include <string>

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/data/PreferenceKeys.h"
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
  Image& popup = Plate(*parts.play_panel, "WeatherPopUp", {0.5f, 1}, {0.5f, 1}, {0, -240}, {320, 190}, look::kCover);
  GameObject& box = popup.Owner();
  Caption(box, "Title", "WEATHER REPORT", {0.5f, 1}, {0.5f, 1}, {0, -12}, {250, 36}, 22).SetBold(true);
  Caption(box, "WeatherText", pref::TimeOfDay.Get() + "  -  " + pref::Weather.Get(), {0.5f, 0.5f}, {0.5f, 0.5f},
          {0, -6}, {300, 40}, 20);
  Caption(box, "TemperatureText", "", {0.5f, 0}, {0.5f, 0}, {0, 14}, {300, 36}, 20).color = look::kGold;
  Button& close = PressBox(box, "CloseWeatherPopUp", "X", {1, 1}, {1, 1}, {-8, -8}, {42, 42}, look::kButtonRed, 22);
  close.AddClickListener([popup_object = Ref<GameObject>(box)] {
    if (GameObject* o = popup_object.Get()) o->Hide();
  });
  box.Hide();
  parts.play.WeatherPopUp = &box;
}

void BuildWeatherPopUp(InterfaceParts& parts) {
  CockpitParts<PlayController> cockpit = DriveCockpit(parts);
  BuildWeatherPopUpFor(cockpit);
}

template void BuildWeatherPopUpFor(CockpitParts<PlayController>& parts);
template void BuildWeatherPopUpFor(CockpitParts<TruckTutorial>& parts);

void BuildParkingAndLoading(InterfaceParts& parts) {
  PlayController& play = parts.play;
  Image& parking = Plate(parts.canvas, "ParkingImage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {640, 40},
                         {0.25f, 0.85f, 0.3f, 0.95f});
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
