/*
 * Checks how the sky's state reaches the player's eye, first in the weather pop-up's icons and
 * temperature, then in the cloud offsets. The report tests set the clock, weather and season on
 * the sky, show the pop-up and read which icon objects are active; hiding the pop-up clears the
 * report again. The cloud test checks the offset calculation on its own with worked values, then
 * lets the component write the same results into a sky during one frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/builders/UiBuilder.h"
#include "content/scenes/environment/DayWeatherPopUp.h"
#include "game/environment/CloudsAnimateWithTime.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "game/environment/WeatherReport.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Text.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// Builds the real pop-up next to a sky and finds the report inside it. The sky is created first,
// ahead of the batch that builds the menu.
class WeatherReportTest : public ::testing::Test {
 protected:
  WeatherReportTest() {
    game.AddPresentation();
    Engine& engine = game.GetEngine();
    sky = &engine.CreateObject("Sky").AddComponent<SkySystem>();
    // With this off the season stays as `ChangeSeason` sets it, so a case can pair any season with
    // the same date.
    sky->automatic_season = false;
    engine.BeginCreationBatch();
    GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
    system = &BuildDayWeatherChoice(canvas, canvas, "TimeOfDayAndWeatherPopUp");
    engine.EndCreationBatch();
    popup = system->TimeOfDayAndWeatherPopUp.Get();
    report = popup->GetComponentInChildren<WeatherReport>(true);
  }
  /// Shows the pop-up and lists the icons it shows.
  std::vector<std::string> Shown() {
    popup->Show();
    std::vector<std::string> names;
    // The order here is time of day, weather, season. Vectors compare element by element, so the
    // expected lists must keep the same order, and a second icon from one group would show up as
    // an extra name.
    for (const Ref<GameObject>* icon :
         {&report->TimeOfDay_Day, &report->TimeOfDay_Night, &report->Weather_ClearSky, &report->Weather_Clouds,
          &report->Weather_Fog, &report->Weather_Snow, &report->Weather_Rain, &report->Weather_Storm,
          &report->Season_Spring, &report->Season_Summer, &report->Season_Winter, &report->Season_Autumn}) {
      if ((*icon)->ActiveSelf()) names.push_back((*icon)->Name());
    }
    return names;
  }
  std::string Temperature() { return report->TemperatureText->String(); }

  GameHarness game;
  SkySystem* sky = nullptr;
  DaySeasonWeatherSystem* system = nullptr;
  GameObject* popup = nullptr;
  WeatherReport* report = nullptr;
};

TEST_F(WeatherReportTest, TheIconsFollowTheSkysHourPresetAndSeason) {
  struct Case {
    int hour, minute;
    const char* preset;
    Season season;
    std::vector<std::string> icons;
  };
  // Day includes both of its ends: 6:00 and 18:00 are day, while 5:59 and 18:01 are night, and
  // hour 24 counts as night. Several presets share an icon, such as "Light Rain" and "Heavy Rain".
  const Case cases[] = {
      {18, 0, "Clear Sky", Season::Summer, {"TimeOfDay_Day", "Weather_ClearSky", "Season_Summer"}},
      {18, 1, "Cloudy 1", Season::Winter, {"TimeOfDay_Night", "Weather_Clouds", "Season_Winter"}},
      {6, 0, "Cloudy 4", Season::Spring, {"TimeOfDay_Day", "Weather_Clouds", "Season_Spring"}},
      {5, 59, "Foggy 1", Season::Autumn, {"TimeOfDay_Night", "Weather_Fog", "Season_Autumn"}},
      {24, 0, "Light Rain", Season::Summer, {"TimeOfDay_Night", "Weather_Rain", "Season_Summer"}},
      {12, 0, "Heavy Rain", Season::Summer, {"TimeOfDay_Day", "Weather_Rain", "Season_Summer"}},
      {12, 0, "Heavy Snow", Season::Winter, {"TimeOfDay_Day", "Weather_Snow", "Season_Winter"}},
      {12, 0, "Light Snow", Season::Winter, {"TimeOfDay_Day", "Weather_Snow", "Season_Winter"}},
      {12, 0, "Storm", Season::Summer, {"TimeOfDay_Day", "Weather_Storm", "Season_Summer"}},
  };
  for (const Case& c : cases) {
    sky->SetClock(2021, 1, c.hour, c.minute, 0);
    sky->ChangeWeather(c.preset);
    sky->ChangeSeason(c.season);
    EXPECT_EQ(Shown(), c.icons) << c.hour << ":" << c.minute << " " << c.preset;
    EXPECT_EQ(Temperature(), sky->TemperatureText());
    // Guards the comparison above, which would also hold if the sky itself returned the
    // placeholder.
    EXPECT_NE(Temperature(), "--");
    // Hiding between cases makes each `Show` start from a cleared report, so no icon can carry
    // over from the case before.
    popup->Hide();
    EXPECT_EQ(Temperature(), "--") << "hiding clears the report";
  }
}

TEST_F(WeatherReportTest, AHiddenReportShowsNothingAndAPresetWithoutAnIconShowsNone) {
  WeatherReport loose;
  // The lookup needs neither an engine nor a sky. It returns the address of the report's own
  // field, or null when no icon matches, and it is case-sensitive: "clear sky" finds nothing.
  EXPECT_EQ(loose.WeatherIconOf("Cloudy 5"), nullptr);
  EXPECT_EQ(loose.WeatherIconOf("clear sky"), nullptr);
  EXPECT_EQ(loose.WeatherIconOf("Storm"), &loose.Weather_Storm);
  sky->ChangeWeather("Storm");
  // Three means one icon each for time of day, weather and season.
  EXPECT_EQ(Shown().size(), 3u);
  popup->Hide();
  EXPECT_EQ(Shown().size(), 3u) << "showing again reports afresh";
}

TEST(CloudsAnimateWithTime, OffsetsFollowTheHourTheDaysAndTheWind) {
  struct Case {
    float hour;
    int days;
    glm::vec2 wind;
    glm::vec3 scaled;
    glm::vec2 unscaled;
  };
  // With f = hour / 12 - 1, the scaled offset is (wind.x * f, -f, wind.y * f); the unscaled one is
  // wind * (hour + 24 * days). For the last case f = 0.5, giving (0.25, -0.5, -0.5), and 18 + 48 =
  // 66 hours give (33, -66).
  const Case cases[] = {
      {0.0f, 0, {1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {0.0f, 0.0f}},
      {12.0f, 0, {0.8f, 0.6f}, {0.0f, 0.0f, 0.0f}, {9.6f, 7.2f}},
      {18.0f, 2, {0.5f, -1.0f}, {0.25f, -0.5f, -0.5f}, {33.0f, -66.0f}},
  };
  for (const Case& c : cases) {
    glm::vec3 scaled;
    glm::vec2 unscaled;
    CloudsAnimateWithTime::Offsets(c.hour, c.days, c.wind, scaled, unscaled);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(scaled[i], c.scaled[i], 1e-5f) << c.hour << " axis " << i;
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(unscaled[i], c.unscaled[i], 1e-4f) << c.hour << " axis " << i;
  }

  GameHarness game;
  GameObject& object = game.GetEngine().CreateObject("Sky");
  auto& sky = object.AddComponent<SkySystem>();
  object.AddComponent<CloudsAnimateWithTime>();
  sky.cloud_wind_direction = {1.0f, 0.0f};
  sky.SetClock(2021, 1, 18, 0, 0);
  game.RunFrames(1);
  EXPECT_NEAR(sky.cloud_offset_scaled.y, -0.5f, 1e-4f);
  // The wind is (1, 0), so 18 means that only the hour counted: this date adds no days, as each
  // would have added 24.
  EXPECT_NEAR(sky.cloud_offset_unscaled.x, 18.0f, 1e-3f);
}

}  // namespace
}  // namespace fm
