#include "content/scenes/environment/DayWeatherPopUp.h"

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
#include "platform/ui/Text.h"

namespace fm {

namespace {

constexpr glm::vec2 kPopUpSize{820, 520};
constexpr glm::vec2 kChoiceSize{180, 58};

std::string CaptionOf(std::string_view choice) {
  if (choice == "LightClouds") return "LIGHT CLOUDS";
  if (choice == "MediumClouds") return "MEDIUM CLOUDS";
  if (choice == "HeavyClouds") return "HEAVY CLOUDS";
  if (choice == "LightRain") return "LIGHT RAIN";
  if (choice == "HeavyRain") return "HEAVY RAIN";
  if (choice == "RainStorm") return "RAIN STORM";
  std::string upper(choice);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return upper;
}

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

void BuildReport(GameObject& box) {
  GameObject& row = Plate(box, "WeatherReport", {0.5f, 1}, {0.5f, 1}, {0, -64}, {760, 120}, look::kPlate).Owner();
  auto& report = row.AddComponent<WeatherReport>();
  const auto slot = [&](const char* name, WeatherIcon icon, float x) {
    GameObject& holder = WeatherIconImage(row, name, icon, {0, 0.5f}, {0, 0.5f}, {x, 0}, {96, 96});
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
  Text& temperature = Caption(row, "TemperatureText", "--", {1, 0.5f}, {1, 0.5f}, {-30, 0}, {260, 90}, 52);
  temperature.SetBold(true);
  temperature.color = look::kGold;
  report.TemperatureText = &temperature;
}

}  // namespace

DaySeasonWeatherSystem& BuildDayWeatherChoice(GameObject& canvas, GameObject& popup_parent,
                                              const std::string& popup_name) {
  auto& system = canvas.CreateChild("DaySeasonWeatherSystem").AddComponent<DaySeasonWeatherSystem>();

  GameObject& popup = FillPanel(popup_parent, popup_name, false);
  popup.AddComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.45f};
  GameObject& box = Plate(popup, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kPopUpSize, look::kCover).Owner();
  Caption(box, "Title", "TIME OF DAY AND WEATHER", {0.5f, 1}, {0.5f, 1}, {0, -10}, {700, 44}, 28).SetBold(true);
  BuildReport(box);

  Caption(box, "TimeOfDayTitle", "TIME OF DAY", {0.5f, 1}, {0.5f, 1}, {0, -196}, {400, 32}, 22).color = look::kGold;
  float x = -3.0f * (kChoiceSize.x + 12.0f) / 2.0f;
  for (std::string_view choice : TimeOfDayChoices()) {
    Button& button = PressBox(box, std::string(choice), CaptionOf(choice), {0.5f, 1}, {0.5f, 1}, {x, -232}, kChoiceSize,
                              look::kButton, 18);
    OnPress(button, system, &DaySeasonWeatherSystem::ChangeDayNight, std::string(choice));
    system.TimeOfDayBtns.push_back(&button);
    x += kChoiceSize.x + 12.0f;
  }
  Caption(box, "WeatherTitle", "WEATHER", {0.5f, 1}, {0.5f, 1}, {0, -300}, {400, 32}, 22).color = look::kGold;
  int index = 0;
  for (std::string_view choice : WeatherChoices()) {
    const float column = static_cast<float>(index % 4) - 1.5f;
    const float y = index < 4 ? -336.0f : -404.0f;
    Button& button = PressBox(box, std::string(choice), CaptionOf(choice), {0.5f, 1}, {0.5f, 1},
                              {column * (kChoiceSize.x + 12.0f), y}, kChoiceSize, look::kButton, 17);
    OnPress(button, system, &DaySeasonWeatherSystem::ChangeWeather, std::string(choice));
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
  system.TimeOfDayAndWeatherPopUp = &popup;
  system.ChangingTimeOfDayPanel = &ChangingCover(canvas, "ChangingTimeOfDayPanel", "CHANGING TIME OF DAY...");
  system.ChangingWeatherPanel = &ChangingCover(canvas, "ChangingWeatherPanel", "CHANGING WEATHER...");
  return system;
}

}  // namespace fm
