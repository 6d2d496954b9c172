/*
 * Follows the drive's set-up through its three seconds of real time, from the loading cover to the
 * driving panel. The fixture stops before the first frame, so each test can store its preferences
 * first and then run part of the set-up, or all of it with `kSetUpSeconds`. What the set-up did is
 * read from the labels, the map markers, the camera and the sky. Tests with several cases repeat
 * the set-up in the same scene through `StartSetUp`, and put back whatever the previous round
 * changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/builders/UiBuilder.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/DriveFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleCamera.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// The drive's set-up from its first frame on; the large map has markers for three locations
/// and the scene has a sky that runs by itself until the set-up takes it over.
class DriveSetUpTest : public DriveFixture {
 protected:
  // Static because it is called for the base constructor's argument, before this object's own
  // members exist.
  static Setup BeforeTheFirstFrame() {
    Setup setup;
    setup.finish_setup = false;
    return setup;
  }

  // Runs no frame: the locations, the markers and the sky must be in place when the first frame
  // starts the set-up.
  DriveSetUpTest() : DriveFixture(BeforeTheFirstFrame()) {
    GameController::StartingLocation = "Farm";
    GameController::DestinationLocation = "Mill";
    GameObject& map = *drive->MiniMapBig.Get();
    // Hidden and reading "?", a marker the set-up never touched can be told from one it wrote.
    // Lake is neither end of the job and must stay that way.
    for (const char* name : {"Farm", "Mill", "Lake"}) {
      GameObject& marker = map.CreateChild(name);
      marker.Hide();
      UiBuilder::Label(marker, "Text", "?", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 30});
      drive->MiniMapBigLocations.emplace_back(&marker);
    }
    // Everything starts different from what the set-up should leave: the sky runs by itself, and
    // neither half past ten nor "Cloudy 1" occurs among the values the table test expects.
    sky = &game.GetEngine().CreateObject("Sky").AddComponent<SkySystem>();
    sky->time_progression = SkySystem::TimeProgression::Realtime;
    sky->automatic_weather = true;
    sky->SetClock(2021, 1, 10, 30, 0);
    sky->ChangeWeather("Cloudy 1");
    sky->ChangeSeason(Season::Autumn);
    sky->automatic_season = false;
  }

  // The index follows the order of creation: 0 is Farm, 1 is Mill, 2 is Lake.
  std::string MarkerText(std::size_t i) {
    GameObject* label = drive->MiniMapBigLocations[i]->FindChild("Text");
    return label->GetComponent<Text>()->String();
  }

  /// The first time the first frame starts the set-up; later drives run it again.
  void StartSetUp() {
    // Starting the routine at the first call as well would have two set-ups running at once.
    if (started_) drive->StartRoutine(drive->StartingCo(), "StartingCo");
    started_ = true;
  }

  SkySystem* sky = nullptr;

 private:
  bool started_ = false;
};

TEST_F(DriveSetUpTest, LoadingCoverShowsTheJobThenTheGameAssetsAndTheMarkersReadStartAndFinish) {
  game.RunFrames(1);
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(TextOf("LoadingText"), "LOADING JOB");
  EXPECT_EQ(MarkerText(0), "?") << "the markers wait for the set-up's end";

  // One frame and 2.9 seconds fall just short of the end and 0.15 seconds more pass it, which pins
  // the length of the set-up to about three seconds.
  game.RunSeconds(2.9);
  EXPECT_TRUE(Shown("LoadingPanel"));
  EXPECT_EQ(TextOf("LoadingText"), "LOADING JOB");

  game.RunSeconds(0.15);
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_TRUE(Shown("PlayPanel"));
  // The label keeps its last text after the cover is hidden, so the second message can still be
  // read here.
  EXPECT_EQ(TextOf("LoadingText"), "LOADING GAME ASSETS");
  EXPECT_TRUE(drive->MiniMapBigLocations[0]->ActiveSelf());
  EXPECT_EQ(MarkerText(0), "START");
  EXPECT_TRUE(drive->MiniMapBigLocations[1]->ActiveSelf());
  EXPECT_EQ(MarkerText(1), "FINISH");
  EXPECT_FALSE(drive->MiniMapBigLocations[2]->ActiveSelf()) << "neither start nor destination";
  EXPECT_EQ(MarkerText(2), "?");
}

// The bonus has no single expected value, so only its range of 10 to 49 is checked.
TEST_F(DriveSetUpTest, ControlsCashAndBonusAreSetAfterTheFirstSecond) {
  pref::ControlSide.Set("Right");
  pref::SteeringControl.Set("Steering");
  game.RunSeconds(1.1);
  EXPECT_EQ(drive->GetCurrentControlSide(), 2);
  EXPECT_EQ(TextOf("RefillAmountText"), "REFILL WITH 100 CASH");
  EXPECT_EQ(TextOf("CashText"), "500");
  EXPECT_GE(drive->OnTimeBonus, 10);
  EXPECT_LE(drive->OnTimeBonus, 49);
}

TEST_F(DriveSetUpTest, EachDriveTakesTheStoredViewDistanceForItsCamera) {
  for (const auto& [stored, metres] : {std::pair{"800m", 800.0f}, std::pair{"600m", 600.0f}, std::pair{"400m", 400.0f}}) {
    pref::CameraFar.Set(stored);
    // 1000 is none of the three distances, so a round that set nothing cannot pass on an old
    // value.
    camera->ViewCamera()->far_clip = 1000.0f;
    StartSetUp();
    game.RunSeconds(kSetUpSeconds);
    EXPECT_FLOAT_EQ(camera->ViewCamera()->far_clip, metres) << stored;
  }
}

// The first frame starts the set-up at normal speed, then game time stops; a wait counted in game
// time would never end and the cover would stay.
TEST_F(DriveSetUpTest, TheSetUpFinishesWhileTheGameStandsStill) {
  game.RunFrames(1);
  game.GetEngine().GetTime().SetScale(0.0f);
  game.RunSeconds(kSetUpSeconds);
  EXPECT_FALSE(Shown("LoadingPanel"));
  EXPECT_TRUE(Shown("PlayPanel"));
  EXPECT_EQ(TextOf("LoadingText"), "LOADING GAME ASSETS");
  EXPECT_EQ(MarkerText(0), "START");
}

TEST_F(DriveSetUpTest, TheSpeedAdjusterOpensByItselfOnlyAtTheFirstDrive) {
  struct Case {
    const char* stored;
    bool opens;
  };
  for (const Case& c : {Case{"Yes", true}, Case{"No", false}}) {
    SCOPED_TRACE(c.stored);
    pref::IsSpeedChangeHolderFirstTime.Set(c.stored);
    // The holder starts in the opposite state, so the set-up has to act in both cases: open a
    // hidden one at the first drive and hide an open one at later drives.
    drive->SpeedChangeHolder->SetActive(!c.opens);
    drive->TruckMaxSpeedText->SetText("");
    StartSetUp();
    game.RunSeconds(kSetUpSeconds);
    EXPECT_EQ(drive->SpeedChangeHolder->ActiveSelf(), c.opens);
    EXPECT_EQ(pref::IsSpeedChangeHolderFirstTime.Get(), "No");
    EXPECT_EQ(TextOf("TruckMaxSpeedText"), c.opens ? "26\nKm/h" : "") << "the drive's top speed";
  }
}

TEST_F(DriveSetUpTest, TheSkyTakesTheStoredTimeOfDayWeatherAndSeason) {
  // Hours are fractions, so 17.75 is a quarter to six in the evening. Spring and Winter reach the
  // sky, while the stored Summer leaves it in the Autumn set before each row.
  struct Case {
    const char* timeofday;
    const char* weather;
    const char* season;
    float hour;
    const char* preset;
    Season expected_season;
  };
  const Case cases[] = {
      {"Noon", "Clear", "Spring", 12.0f, "Clear Sky", Season::Spring},
      {"Sunset", "HeavyRain", "Winter", 17.75f, "Heavy Rain", Season::Winter},
      {"Night", "RainStorm", "", 0.0f, "Storm", Season::Autumn},
      {"Sunrise", "Foggy", "Summer", 8.0f, "Foggy 1", Season::Autumn},
      {"Sunset", "LightClouds", "", 17.75f, "Cloudy 2", Season::Autumn},
      {"Noon", "MediumClouds", "", 12.0f, "Cloudy 3", Season::Autumn},
      {"Noon", "HeavyClouds", "", 12.0f, "Cloudy 4", Season::Autumn},
      {"Noon", "LightRain", "", 12.0f, "Light Rain", Season::Autumn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.timeofday) + " " + c.weather + " " + c.season);
    sky->ChangeSeason(Season::Autumn);
    pref::TimeOfDay.Set(c.timeofday);
    pref::Weather.Set(c.weather);
    pref::Season.Set(c.season);
    StartSetUp();
    game.RunSeconds(1.1);
    EXPECT_EQ(sky->time_progression, SkySystem::TimeProgression::None);
    EXPECT_FALSE(sky->automatic_weather);
    EXPECT_FALSE(sky->automatic_season);
    EXPECT_NEAR(sky->HourOfDay(), c.hour, 0.01f);
    EXPECT_EQ(sky->CurrentWeatherName(), c.preset);
    EXPECT_EQ(sky->CurrentSeason(), c.expected_season);
    // Brings the round to 3.1 seconds, past the end of this set-up, before the next row starts
    // another.
    game.RunSeconds(2.0);
  }
}

// The names are matched with their case: "clear" is refused although "Clear" is a choice. The
// clock still reads 10.5, the half past ten of the fixture; the tolerance of 0.01 hours is 36
// seconds, more than the set-up takes.
TEST_F(DriveSetUpTest, StoredChoicesOutsideTheTablesLeaveTheSkyAsTheSceneSetIt) {
  LogCapture log;
  pref::TimeOfDay.Set("Dusk");
  pref::Weather.Set("clear");
  pref::Season.Set("Monsoon");
  game.RunSeconds(kSetUpSeconds);
  EXPECT_NEAR(sky->HourOfDay(), 10.5f, 0.01f);
  EXPECT_EQ(sky->CurrentWeatherName(), "Cloudy 1");
  EXPECT_EQ(sky->CurrentSeason(), Season::Autumn);
  EXPECT_TRUE(log.Contains("Dusk"));
  EXPECT_TRUE(log.Contains("clear"));
  EXPECT_FALSE(Shown("LoadingPanel")) << "the set-up goes on";
}

}  // namespace
}  // namespace fm
