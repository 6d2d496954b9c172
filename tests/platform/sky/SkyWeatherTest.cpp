/*
 * Covers how the sky takes a weather preset by name, blends to it, picks presets on its own, and
 * turns season, hour and weather into a temperature. A change reports its new name at once, but
 * the values shown move there over the blend time if the sky has started, and jump there if it has
 * not. Expected values come from WeatherPresets, so retuning a preset need not break these tests,
 * while renaming, adding or removing one does.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/sky/SkyTemperature.h"
#include "support/LogCapture.h"
#include "SkyFixture.h"

namespace fm {
namespace {

// The names the game passes, written out here so a renamed preset fails.
const char* const kPresetNames[] = {"Clear Sky",  "Cloudy 1",   "Cloudy 2", "Cloudy 3",   "Cloudy 4",  "Foggy 1",
                                    "Light Rain", "Heavy Rain", "Storm",    "Light Snow", "Heavy Snow"};

using SkyWeather = SkyFixture;

TEST_F(SkyWeather, EveryPresetNameIsAcceptedAndReported) {
  EXPECT_EQ(sky.CurrentWeatherName(), "Clear Sky");
  for (const char* name : kPresetNames) {
    EXPECT_TRUE(sky.ChangeWeather(name)) << name;
    EXPECT_EQ(sky.CurrentWeatherName(), name);
  }
  // The loop proves that each listed name exists; the equal count makes a preset added without
  // being listed here fail too.
  EXPECT_EQ(WeatherPresets::All().size(), std::size(kPresetNames));
}

TEST_F(SkyWeather, UnknownNamesAreLoggedAndChangeNothing) {
  // Not the default preset, so a rejected name that reset the sky to "Clear Sky" would be noticed.
  sky.ChangeWeather("Cloudy 3");
  for (const char* bad : {"Sunny", "clear sky", "Cloudy 5", ""}) {
    // A fresh capture for each name, so a message about an earlier one cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(sky.ChangeWeather(bad));
    EXPECT_EQ(sky.CurrentWeatherName(), "Cloudy 3");
    EXPECT_TRUE(log.Contains("\"" + std::string(bad) + "\"")) << bad;
  }
}

TEST_F(SkyWeather, AChangeBlendsInOverTheBlendTimeOnceTheSkyRuns) {
  StartWithCamera();
  const float clear = RenderScene::Get().fog.density;
  sky.ChangeWeather("Foggy 1");
  EXPECT_EQ(sky.CurrentWeatherName(), "Foggy 1") << "the name changes at once";
  const float foggy = WeatherPresets::Find("Foggy 1")->params.fog_density;

  // The band leaves the shape of the blend open: with clear at 0 and foggy at 1, anything between
  // 0.2 and 0.8 passes.
  RunSeconds(sky.weather_blend_seconds / 2.0);
  const float halfway = RenderScene::Get().fog.density;
  EXPECT_GT(halfway, clear + 0.2f * (foggy - clear));
  EXPECT_LT(halfway, foggy - 0.2f * (foggy - clear));

  // The extra 0.1 s, six frames, covers rounding to whole frames. By then the blend must have
  // landed on the preset's value, not merely come close.
  RunSeconds(sky.weather_blend_seconds / 2.0 + 0.1);
  EXPECT_FLOAT_EQ(RenderScene::Get().fog.density, foggy);
}

TEST_F(SkyWeather, BeforeTheSkyStartsAChangeAppliesAtOnce) {
  sky.ChangeWeather("Storm");
  EXPECT_FLOAT_EQ(sky.ShownWeather().cloud_cover, WeatherPresets::Find("Storm")->params.cloud_cover);
  // No frame runs after this, so starting the sky must itself put the storm's density into the
  // fog.
  StartWithCamera();
  EXPECT_FLOAT_EQ(RenderScene::Get().fog.density, WeatherPresets::Find("Storm")->params.fog_density);
}

// Each run has an engine of its own, so this one is not in the fixture, whose engine would be a second.
TEST(SkyAutomaticWeather, FollowsItsSeedAndHonoursTheSeason) {
  // Plays 800 frames of 0.25 s, 200 s in all, and lists the weather names in order, adding one
  // only when it differs from the last.
  const auto record = [](std::uint32_t seed, Season season) {
    Engine engine(std::make_unique<VirtualClock>(0.25));
    auto& sky = engine.CreateObject("Sky").AddComponent<SkySystem>();
    sky.automatic_season = false;
    sky.ChangeSeason(season);
    sky.automatic_weather = true;
    sky.automatic_weather_interval = 10.0f;
    sky.automatic_weather_seed = seed;
    std::vector<std::string> names;
    for (int frame = 0; frame < 800; ++frame) {
      engine.RunFrame();
      // The empty test has to come first, as back() on an empty vector is undefined.
      if (names.empty() || names.back() != sky.CurrentWeatherName()) names.emplace_back(sky.CurrentWeatherName());
    }
    return names;
  };
  const std::vector<std::string> summer = record(7, Season::Summer);
  // 200 s at 10 s each makes 20 changes, plus the name seen on the first frame. A pick that
  // repeated the current preset would go unrecorded and shorten the list.
  EXPECT_EQ(summer.size(), 21u) << "a change every 10 s for 200 s, each to another preset";
  EXPECT_EQ(record(7, Season::Summer), summer);
  EXPECT_NE(record(8, Season::Summer), summer);
  for (const std::string& name : summer) EXPECT_EQ(name.find("Snow"), std::string::npos) << name;
  for (const std::string& name : record(7, Season::Winter)) {
    EXPECT_EQ(name.find("Rain"), std::string::npos) << name;
    // Storm is a rain weather too, but the search for "Rain" in the name would miss it.
    EXPECT_NE(name, "Storm");
  }
}

TEST_F(SkyWeather, AutomaticWeatherOffKeepsThePreset) {
  sky.ChangeWeather("Cloudy 2");
  // Five intervals pass in the run below. automatic_weather is not touched, so this also relies on
  // it being off by default.
  sky.automatic_weather_interval = 1.0f;
  RunSeconds(5.0);
  EXPECT_EQ(sky.CurrentWeatherName(), "Cloudy 2");
}

TEST_F(SkyWeather, TemperatureTextReadsAsWholeDegreesAndIsStable) {
  sky.automatic_season = false;
  sky.ChangeSeason(Season::Winter);
  sky.SetClock(2021, 1, 24, 0, 0);
  sky.ChangeWeather("Heavy Snow");
  const std::string winter_night = sky.TemperatureText();
  EXPECT_TRUE(std::regex_match(winter_night, std::regex("-?[0-9]+\u00B0C"))) << winter_night;
  EXPECT_EQ(sky.TemperatureText(), winter_night);
  // A clock set to 24:00 must read as hour 0 here.
  EXPECT_EQ(SkyTemperature::Text(Season::Winter, 0.0f, WeatherPresets::Find("Heavy Snow")->params), winter_night);

  sky.ChangeSeason(Season::Summer);
  sky.SetClock(2021, 1, 12, 0, 0);
  sky.ChangeWeather("Clear Sky");
  const std::string summer_noon = sky.TemperatureText();
  // stoi stops at the degree sign, so only the number is compared: a winter night of -5 needs a
  // summer noon above 10.
  EXPECT_LT(std::stoi(winter_night), std::stoi(summer_noon) - 15) << winter_night << " vs " << summer_noon;
}

TEST(SkyTemperature, FollowsSeasonHourAndWeatherInTheRightDirection) {
  const WeatherParams& clear = WeatherPresets::Find("Clear Sky")->params;
  const WeatherParams& rain = WeatherPresets::Find("Heavy Rain")->params;
  const WeatherParams& snow = WeatherPresets::Find("Light Snow")->params;
  for (Season season : {Season::Spring, Season::Summer, Season::Autumn, Season::Winter}) {
    EXPECT_GT(SkyTemperature::Celsius(season, 15.0f, clear), SkyTemperature::Celsius(season, 3.0f, clear));
    EXPECT_GT(SkyTemperature::Celsius(season, 12.0f, clear), SkyTemperature::Celsius(season, 12.0f, rain));
    // The cap holds in each season, even for snow on a summer afternoon.
    EXPECT_LE(SkyTemperature::Celsius(season, 15.0f, snow), 1) << "snow never falls in warm air";
  }
  EXPECT_GT(SkyTemperature::Celsius(Season::Summer, 12.0f, clear), SkyTemperature::Celsius(Season::Spring, 12.0f, clear));
  EXPECT_GT(SkyTemperature::Celsius(Season::Autumn, 12.0f, clear), SkyTemperature::Celsius(Season::Winter, 12.0f, clear));
}

}  // namespace
}  // namespace fm
