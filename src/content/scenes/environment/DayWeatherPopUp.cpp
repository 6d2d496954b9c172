/*
 * Builds the panels for choosing the time of day and the weather, and a small report that leads to
 * them. BuildDayWeatherChoice creates the DaySeasonWeatherSystem, lays out one button per choice
 * and hands the system its buttons, pop-up and covers; a press goes back to the system through a
 * Ref that is checked first. BuildReport makes the row of icons for both the full pop-up and the
 * small one, with PopUpLook scaling the same full-size numbers.
 */
#include "content/scenes/environment/DayWeatherPopUp.h"

#include <algorithm>
#include <string>

#include "content/scenes/environment/WeatherIcons.h"
#include "content/scenes/playmode/InterfaceKit.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "game/environment/SkyChoices.h"
#include "game/environment/WeatherReport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

/// Sizes of the full pop-up; the compact one is these scaled down.
struct PopUpLook {
  float scale = 1.0f;
  glm::vec2 Size(glm::vec2 full) const { return full * scale; }
  // Text shrinks only to half size, however small the layout gets. At scale 0.4 a font of 52
  // becomes 26, not 20.8.
  float Font(float full) const { return full * std::max(scale, 0.5f); }
};
constexpr glm::vec2 kPopUpSize{820, 520};
// Four of these with three gaps take 4 * 180 + 3 * 12 = 756, which leaves 32 on either side of the
// 820 wide pop-up.
constexpr glm::vec2 kChoiceSize{180, 58};
constexpr float kGap = 12.0f;

// Choices made of two words need their space put in by hand, so they are listed. Other choices are
// just upper-cased: "Fog" becomes "FOG". A new two-word choice left out of the list would show as
// one word.
std::string CaptionOf(std::string_view choice) {
  if (choice == "LightClouds") return "LIGHT CLOUDS";
  if (choice == "MediumClouds") return "MEDIUM CLOUDS";
  if (choice == "HeavyClouds") return "HEAVY CLOUDS";
  if (choice == "LightRain") return "LIGHT RAIN";
  if (choice == "HeavyRain") return "HEAVY RAIN";
  if (choice == "RainStorm") return "RAIN STORM";
  std::string upper(choice);
  // Only a to z are changed; other characters pass through untouched, whatever the locale.
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

// Ties a button to one of the system's change methods with a fixed choice. The listener owns its
// copy of the text and holds the system by Ref, so a press after the system is gone does nothing.
void OnPress(Button& button, DaySeasonWeatherSystem& system, void (DaySeasonWeatherSystem::*change)(const std::string&),
             std::string choice) {
  button.AddClickListener([target = Ref<DaySeasonWeatherSystem>(system), change, choice = std::move(choice)] {
    if (DaySeasonWeatherSystem* s = target.Get()) {
      s->PlayBtnSfx();
      (s->*change)(choice);
    }
  });
}

GameObject& ChangingCover(GameObject& canvas, const std::string& name, const std::string& text) {
  GameObject& cover = FillPanel(canvas, name, false);
  cover.AddComponent<Image>().color = look::kCover;
  Caption(cover, "Text", text, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 70}, 40).SetBold(true);
  return cover;
}

// Icons given the same x share one spot: two for the time of day, six for the weather, four for
// the season. They start hidden, and two of a group shown at once would overlap. At full size the
// last group ends at 320 + 96 = 416, and the temperature text begins at 760 - 30 - 260 = 470.
GameObject& BuildReport(GameObject& box, const PopUpLook& s) {
  GameObject& row = Plate(box, "WeatherReport", {0.5f, 1}, {0.5f, 1}, s.Size({0, -64}), s.Size({760, 120}), look::kPlate).Owner();
  auto& report = row.AddComponent<WeatherReport>();
  const auto slot = [&](const char* name, WeatherIcon icon, float x) {
    GameObject& holder = WeatherIconImage(row, name, icon, {0, 0.5f}, {0, 0.5f}, s.Size({x, 0}), s.Size({96, 96}));
    holder.Hide();
    return Ref<GameObject>(holder);
  };
  report.TimeOfDay_Day = slot("TimeOfDay_Day", WeatherIcon::Sun, 40);
  report.TimeOfDay_Night = slot("TimeOfDay_Night", WeatherIcon::Moon, 40);
  report.Weather_ClearSky = slot("Weather_ClearSky", WeatherIcon::ClearSky, 180);
  report.Weather_Clouds = slot("Weather_Clouds", WeatherIcon::Clouds, 180);
  report.Weather_Fog = slot("Weather_Fog", WeatherIcon::Fog, 180);
  report.Weather_Snow = slot("Weather_Snow", WeatherIcon::Snow, 180);
  report.Weather_Rain = slot("Weather_Rain", WeatherIcon::Rain, 180);
  report.Weather_Storm = slot("Weather_Storm", WeatherIcon::Storm, 180);
  report.Season_Spring = slot("Season_Spring", WeatherIcon::Spring, 320);
  report.Season_Summer = slot("Season_Summer", WeatherIcon::Summer, 320);
  report.Season_Winter = slot("Season_Winter", WeatherIcon::Winter, 320);
  report.Season_Autumn = slot("Season_Autumn", WeatherIcon::Autumn, 320);
  Text& temperature =
      Caption(row, "TemperatureText", "--", {1, 0.5f}, {1, 0.5f}, s.Size({-30, 0}), s.Size({260, 90}), s.Font(52));
  temperature.SetBold(true);
  temperature.color = look::kGold;
  report.TemperatureText = &temperature;
  return row;
}

}  // namespace

DaySeasonWeatherSystem& BuildDayWeatherChoice(GameObject& canvas, GameObject& popup_parent,
                                              const std::string& popup_name, bool dimmed) {
  // Its own root: hiding the interface (pausing, a screenshot) must not end its routines.
  auto& system = canvas.GetEngine().CreateObject("DaySeasonWeatherSystem").AddComponent<DaySeasonWeatherSystem>();
  const PopUpLook s{1.0f};

  // `popup` is what the system shows and hides; `box` holds the title, report and buttons. With a
  // backdrop they are two objects, the box inside the backdrop; without one they are the same.
  GameObject* box_object = nullptr;
  GameObject* popup_object = nullptr;
  if (dimmed) {
    popup_object = &FillPanel(popup_parent, popup_name, false);
    popup_object->AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.45f};
    box_object = &Plate(*popup_object, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPopUpSize, look::kCover).Owner();
  } else {
    popup_object = box_object = &Plate(popup_parent, popup_name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, kPopUpSize,
                                       look::kCover).Owner();
    // The backdrop of the other branch is already created hidden by FillPanel; a plate has to be
    // hidden here.
    popup_object->Hide();
  }
  GameObject& popup = *popup_object;
  GameObject& box = *box_object;
  Caption(box, "Title", "TIME OF DAY AND WEATHER", {0.5f, 1}, {0.5f, 1}, s.Size({0, -10}), s.Size({700, 44}), s.Font(28))
      .SetBold(true);
  BuildReport(box, s);

  Caption(box, "TimeOfDayTitle", "TIME OF DAY", {0.5f, 1}, {0.5f, 1}, s.Size({0, -196}), s.Size({400, 32}), s.Font(22))
      .color = look::kGold;
  const float step = kChoiceSize.x + kGap;
  // Centres a row of four: with a step of 192 the buttons stand at -288, -96, 96 and 288. A fifth
  // would be centred at 480, outside the box, whose half width is 410.
  float x = -1.5f * step;
  for (std::string_view choice : TimeOfDayChoices()) {
    Button& button = PressBox(box, std::string(choice), CaptionOf(choice), {0.5f, 1}, {0.5f, 1}, s.Size({x, -232}),
                              s.Size(kChoiceSize), look::kButton, s.Font(18));
    OnPress(button, system, &DaySeasonWeatherSystem::ChangeDayNight, std::string(choice));
    system.TimeOfDayBtns.push_back(&button);
    x += step;
  }
  Caption(box, "WeatherTitle", "WEATHER", {0.5f, 1}, {0.5f, 1}, s.Size({0, -300}), s.Size({400, 32}), s.Font(22)).color =
      look::kGold;
  int index = 0;
  for (std::string_view choice : WeatherChoices()) {
    // Fills rows of four. Index 5 gives column 1 - 1.5 = -0.5, so x is -96, and y is -404 on the
    // second row. There are only two rows: an index of 8 would land on top of index 4.
    const float column = static_cast<float>(index % 4) - 1.5f;
    const float y = index < 4 ? -336.0f : -404.0f;
    Button& button = PressBox(box, std::string(choice), CaptionOf(choice), {0.5f, 1}, {0.5f, 1}, s.Size({column * step, y}),
                              s.Size(kChoiceSize), look::kButton, s.Font(17));
    OnPress(button, system, &DaySeasonWeatherSystem::ChangeWeather, std::string(choice));
    // The buttons are stored in the order of the choices, so a position in this list is also the
    // position of its choice.
    system.WeatherBtns.push_back(&button);
    ++index;
  }
  Button& close = PressBox(box, "CloseDayWeatherPopUp", "X", {1, 1}, {1, 1}, {-8, -8}, {46, 46}, look::kButtonRed, 24);
  close.AddClickListener([target = Ref<DaySeasonWeatherSystem>(system)] {
    if (DaySeasonWeatherSystem* s = target.Get()) {
      s->PlayBtnSfx();
      s->OpenClosePopUp(false);
    }
  });
  // The system gets its panels only now, after they are built; nothing in this function calls it
  // before that.
  system.TimeOfDayAndWeatherPopUp = &popup;
  system.ChangingTimeOfDayPanel = &ChangingCover(canvas, "ChangingTimeOfDayPanel", "CHANGING TIME OF DAY...");
  system.ChangingWeatherPanel = &ChangingCover(canvas, "ChangingWeatherPanel", "CHANGING WEATHER...");
  return system;
}

GameObject& BuildWeatherReportPopUp(GameObject& parent, const std::string& name, DaySeasonWeatherSystem& choice) {
  // Scales the 760 by 120 report row to 304 by 48, which fits the 320 wide plate.
  const PopUpLook s{0.4f};
  Image& plate = Plate(parent, name, {0.5f, 1}, {0.5f, 1}, {0, -240}, {320, 190}, look::kCover);
  GameObject& box = plate.Owner();
  Caption(box, "Title", "WEATHER REPORT", {0.5f, 1}, {0.5f, 1}, {0, -10}, {250, 32}, 20).SetBold(true);
  GameObject& row = BuildReport(box, s);
  // The scaled position would be -25.6, on top of the title, which reaches from -10 to -42. This
  // moves the row just below it.
  row.GetComponent<RectTransform>()->anchored_position = {0, -46};
  Button& change = PressBox(box, "ChangeDayWeather", "CHANGE", {0.5f, 0}, {0.5f, 0}, {0, 12}, {150, 44}, look::kButtonWarm, 18);
  // The two Refs are checked separately, so the report still closes if the system no longer
  // exists.
  change.AddClickListener([target = Ref<DaySeasonWeatherSystem>(choice), report = Ref<GameObject>(box)] {
    if (DaySeasonWeatherSystem* s = target.Get()) {
      s->PlayBtnSfx();
      s->OpenClosePopUp(true);
    }
    if (GameObject* r = report.Get()) r->Hide();
  });
  Button& close = PressBox(box, "CloseWeatherPopUp", "X", {1, 1}, {1, 1}, {-8, -8}, {42, 42}, look::kButtonRed, 22);
  close.AddClickListener([report = Ref<GameObject>(box)] {
    if (GameObject* r = report.Get()) r->Hide();
  });
  box.Hide();
  return box;
}

}  // namespace fm
