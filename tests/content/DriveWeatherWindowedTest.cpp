/*
 * Drives the play scene in a real window and judges the chosen time of day, weather, season and
 * lamps from captured pixels. Preferences are stored first, since Open then hands over to the
 * drive and loads the scene that reads them. Shoot lets the weather run, waits out lightning,
 * saves a PNG for people to look at and returns the pixels for the test. One test compares the lit
 * and unlit ground in a night storm, the other compares each pair of pictures across the choices.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/scenes/DriveHandOver.h"
#include "content/scenes/PlayModeScene.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "game/environment/SkyChoices.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "support/GameHarness.h"
#include "support/WindowedHarness.h"

namespace fm {
namespace {

// Average of red + green + blue per pixel, so the result lies between 0 and 765. The right and
// bottom edges are exclusive, and an empty rectangle gives 0 instead of dividing by zero.
double Mean(const RgbaImage& image, int x0, int y0, int x1, int y1) {
  double sum = 0.0;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Pixels are stored row by row, four bytes each; the fourth is left out of the sum.
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4;
      sum += image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
      ++count;
    }
  }
  return count > 0 ? sum / count : 0.0;
}

std::filesystem::path OutputFolder() {
  const char* chosen = std::getenv("FURROWMARK_TEST_OUTPUT");
  // An unset or empty variable falls back to a folder under the current directory.
  std::filesystem::path folder = chosen && *chosen ? std::filesystem::path(chosen) : std::filesystem::current_path() / "test-output";
  folder /= "DriveWeatherWindowed";
  std::filesystem::create_directories(folder);
  return folder;
}

/// The drive at GreenMeadow as the player chose it: the stored time of day, weather and eagle.
class DriveWeatherWindowed : public ::testing::Test {
 protected:
  void Open() {
    game.AddPresentation();
    windowed = WindowedHarness::Open(game);
    if (!windowed) GTEST_SKIP() << "no window with OpenGL 3.3 (the test script runs Xvfb)";
    game.AddPhysics();
    game.RegisterContent();
    // The route and trailer are static state, set before the hand-over and the scene load so that
    // the drive starts with them.
    GameController::StartingLocation = "GreenMeadow";
    GameController::DestinationLocation = "RiverBend";
    GameController::CurrentTrailer = 1;
    HandOverToTheDrive(GameContent::Load(FURROWMARK_CONTENT_DIR));
    game.LoadScene(kPlayModeSceneName);
    game.RunSeconds(3.5);
    // The play screen's widgets would cover parts of the picture and look the same in each shot,
    // hiding real differences.
    if (GameObject* canvas = game.Find("PlayCanvas")) canvas->Hide();
    sky = game.GetEngine().FindFirstOfType<SkySystem>();
    choice = game.GetEngine().FindFirstOfType<DaySeasonWeatherSystem>();
  }
  // The static choices outlive the fixture, so they are cleared here to keep them from the next
  // test.
  ~DriveWeatherWindowed() override { GameController::ResetCrossSceneState(); }

  /// Between lightning flashes, so pictures of a storm compare.
  RgbaImage Shoot(const std::string& name, double seconds = 1.0) {
    game.RunSeconds(seconds);
    // Waits at most 100 frames, which at 1/20 second each is 5 simulated seconds. A flash
    // brightens the whole picture and would upset a comparison with a calm one.
    for (int frame = 0; frame < 100 && sky != nullptr && sky->Flash() > 0.0f; ++frame) game.RunFrames(1);
    EXPECT_TRUE(windowed->Renderer().SaveScreenshot((OutputFolder() / (name + ".png")).string()));
    return windowed->Renderer().Capture();
  }

  // Coarse frames: the pictures need the weather to settle, not smooth motion.
  GameHarness game{1.0 / 20.0};
  // Opened on the game and declared after it, so it is destroyed first.
  std::unique_ptr<WindowedHarness> windowed;
  SkySystem* sky = nullptr;
  DaySeasonWeatherSystem* choice = nullptr;
};

TEST_F(DriveWeatherWindowed, ANightStormChosenBeforeTheDriveHasTheLampsOnTheRainAndTheEagle) {
  pref::TimeOfDay.Set("Night");
  pref::Weather.Set("RainStorm");
  pref::OneTimeDWPopUp.Set("No");
  pref::EagleOnOff.Set("On");
  // The four preferences have to be stored by now, because Open runs the scene for 3.5 seconds
  // with them.
  Open();
  ASSERT_NE(sky, nullptr);
  ASSERT_NE(choice, nullptr);
  EXPECT_NEAR(sky->HourOfDay(), 0.0f, 1e-3f);
  EXPECT_EQ(sky->CurrentWeatherName(), "Storm");
  GameObject* lights = game.Find("Vehicle/VehicleLights");
  ASSERT_NE(lights, nullptr) << "the lamps are on";
  GameObject* eagle = game.Find("Vehicle/MyEagle/Eagle");
  ASSERT_NE(eagle, nullptr) << "the eagle flies along";
  EXPECT_GT(eagle->GetTransform().WorldPosition().y, game.Find("Vehicle")->GetTransform().WorldPosition().y + 2.0f);
  EXPECT_TRUE(sky->Falling().Rain()->IsPlaying());
  const RgbaImage on = Shoot("night-storm-lamps-on");
  // Hiding the lamps is the one change made between the two pictures, so extra light on the ground
  // can be put down to them.
  lights->Hide();
  const RgbaImage off = Shoot("night-storm-lamps-off");
  // The ground round the tractor's front, left and right of its body.
  const double lit = Mean(on, 330, 400, 480, 450) + Mean(on, 800, 400, 950, 450);
  // The same two patches of 150 by 50 pixels as in the lit picture. If they add up to 100 here,
  // the lit ones must exceed 150.
  const double unlit = Mean(off, 330, 400, 480, 450) + Mean(off, 800, 400, 950, 450);
  EXPECT_GT(lit, unlit * 1.5) << lit << " vs " << unlit;
}

TEST_F(DriveWeatherWindowed, EveryChoiceIsPlainInAPicture) {
  pref::OneTimeDWPopUp.Set("No");
  Open();
  ASSERT_NE(choice, nullptr);
  // Without a blend, each weather change takes hold at once and the short waits before the shots
  // are enough.
  sky->weather_blend_seconds = 0.0f;
  std::vector<RgbaImage> shots;
  ASSERT_EQ(choice->VehicleLights.size(), 1u) << "the drive hands the vehicle's lamps to the choice";
  GameObject* lights = choice->VehicleLights[0].Get();
  ASSERT_NE(lights, nullptr);
  // Each as the choice's tables have it, lamps and all; the adverts before them are tested elsewhere.
  for (std::string_view timeofday : TimeOfDayChoices()) {
    const SkyClockChoice clock = *TimeOfDayClock(timeofday);
    sky->SetClock(2021, 1, clock.hour, clock.minute, 0);
    lights->SetActive(LightsAtTimeOfDay(timeofday));
    shots.push_back(Shoot("time-" + std::string(timeofday), 0.3));
  }
  // Back to noon with the lamps off, so the weather pictures differ by weather and not by the last
  // time of day.
  sky->SetClock(2021, 1, 12, 0, 0);
  lights->Hide();
  // "Clear" at noon is the first picture already.
  for (std::string_view weather : WeatherChoices().subspan(1)) {
    sky->ChangeWeather(*WeatherPresetOf(weather));
    lights->SetActive(WeatherNeedsLights(weather));
    shots.push_back(Shoot("weather-" + std::string(weather), 1.0));
  }
  lights->Hide();
  // Light rain is paired with winter here, while spring is taken under a clear sky, so each
  // season's picture has its own weather.
  sky->ChangeWeather("Light Rain");
  sky->ChangeSeason(Season::Winter);
  shots.push_back(Shoot("season-winter-light-rain", 1.0));
  sky->ChangeWeather("Clear Sky");
  sky->ChangeSeason(Season::Spring);
  shots.push_back(Shoot("season-spring", 0.3));
  // Told apart at a glance: no two pictures are near the same.
  for (std::size_t i = 0; i < shots.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a picture with itself.
    for (std::size_t k = i + 1; k < shots.size(); ++k) {
      double difference = 0.0;
      for (std::size_t p = 0; p < shots[i].rgba.size(); p += 4) {
        for (std::size_t c = 0; c < 3; ++c) difference += std::abs(int(shots[i].rgba[p + c]) - int(shots[k].rgba[p + c]));
      }
      // Gives the mean absolute difference per pixel, summed over three channels. A shift of 2 in
      // each channel comes to exactly 6.0, which is still too close to pass.
      difference /= static_cast<double>(shots[i].rgba.size() / 4);
      EXPECT_GT(difference, 6.0) << "pictures " << i << " and " << k;
    }
  }
}

}  // namespace
}  // namespace fm
