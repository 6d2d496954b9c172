/*
 * Checks the system that sets the time of day and the weather, switches the vehicle lamps and runs
 * the choice pop-up. Two seconds after the first frame it applies the stored choices without an
 * advert. A later change by the player first shows a panel, waits for an interstitial to close if
 * there is one, and then updates the sky, the preferences and the buttons. The fixture builds the
 * scene with Build, so stored preferences that a test wants in place from the start are set before
 * that call, and SetUp2s then runs past the delay.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/builders/UiBuilder.h"
#include "content/scenes/environment/DayWeatherPopUp.h"
#include "game/ads/AdsFixture.h"
#include "game/data/PreferenceKeys.h"
#include "game/environment/DaySeasonWeatherSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Button.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// A scene with a sky, two vehicle lamps and the choice pop-up as the scenes build it, beside a
/// started ads manager whose interstitials the simulated network shows.
class DaySeasonWeatherSystemTest : public AdsFixture {
 protected:
  void Build() {
    Engine& engine = game.GetEngine();
    Started();
    sky = &engine.CreateObject("Sky").AddComponent<SkySystem>();
    // The sky starts with its clock running and season and weather automatic, so the tests can see
    // the set-up switch these off.
    sky->time_progression = SkySystem::TimeProgression::Realtime;
    sky->automatic_season = true;
    sky->automatic_weather = true;
    // 15:30 matches none of the times the tests apply, so an hour of 15.5 later means that the
    // clock was left alone.
    sky->SetClock(2021, 100, 15, 30, 0);
    engine.BeginCreationBatch();
    head_lamps = &engine.CreateObject("HeadLamps");
    work_lamps = &engine.CreateObject("WorkLamps");
    GameObject& canvas = UiBuilder::Canvas(engine, "Canvas");
    system = &BuildDayWeatherChoice(canvas, canvas, "TimeOfDayAndWeatherPopUp");
    // The lamps are assigned before the batch ends, so the list is already filled when the system
    // starts.
    system->VehicleLights = {head_lamps, work_lamps};
    engine.EndCreationBatch();
  }
  /// Past the set-up, 2 s of game time after the first frame.
  void SetUp2s() { game.RunSeconds(DaySeasonWeatherSystem::kSetUpDelay + 0.1); }
  bool LightsShown() const { return head_lamps->ActiveSelf() && work_lamps->ActiveSelf(); }
  // This is not the negation of LightsShown: with one lamp on and one off both are false, which is
  // how a half-switched pair is caught.
  bool LightsHidden() const { return !head_lamps->ActiveSelf() && !work_lamps->ActiveSelf(); }
  bool PopUpShown() const { return system->TimeOfDayAndWeatherPopUp->ActiveSelf(); }
  std::size_t Shows() const { return network->Record().shows.size(); }
  Button& ButtonNamed(const std::string& name) {
    GameObject* object = game.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<Button>();
  }
  /// A change by the player through its button: advert, then application.
  void ChooseAndWatch(const std::string& choice) {
    ASSERT_TRUE(game.Press(choice)) << choice;
    // The advert appears some time after the press, so this polls for up to 300 frames and stops
    // as soon as an overlay is up.
    for (int frame = 0; frame < 300 && network->ShowingOverlay() == AdOverlayKind::None; ++frame) game.RunFrames(1);
    ASSERT_NE(network->ShowingOverlay(), AdOverlayKind::None) << "no advert before " << choice;
    game.RunSeconds(1.1);
    network->CloseShownAd();
    // The panel stays for half a second after the change is applied, so 0.7 s also sees it closed
    // before the next press.
    game.RunSeconds(0.7);
  }

  SkySystem* sky = nullptr;
  GameObject* head_lamps = nullptr;
  GameObject* work_lamps = nullptr;
  DaySeasonWeatherSystem* system = nullptr;
};

TEST_F(DaySeasonWeatherSystemTest, AFreshInstallShowsNoonAndClearAfterTwoSecondsWithoutAnAdvertAndThePopUpOnce) {
  Build();
  // 1.5 s is still short of the delay. The 2.1 s that SetUp2s adds bring the total to 3.6 s, well
  // past it.
  game.RunSeconds(1.5);
  EXPECT_FALSE(system->IsSetUp()) << "the set-up waits 2 s";
  EXPECT_FALSE(pref::TimeOfDay.Exists());
  SetUp2s();

  EXPECT_TRUE(system->IsSetUp());
  EXPECT_EQ(sky->time_progression, SkySystem::TimeProgression::None);
  EXPECT_FALSE(sky->automatic_season);
  EXPECT_FALSE(sky->automatic_weather);
  EXPECT_NEAR(sky->HourOfDay(), 12.0f, 1e-3f);
  EXPECT_EQ(sky->CurrentWeatherName(), "Clear Sky");
  EXPECT_EQ(pref::TimeOfDay.Get(), "Noon");
  EXPECT_EQ(pref::Weather.Get(), "Clear");
  EXPECT_EQ(Shows(), 0u) << "the automatic apply shows no advert";
  EXPECT_FALSE(system->ChangingTimeOfDayPanel->ActiveSelf());
  EXPECT_TRUE(LightsHidden());
  EXPECT_TRUE(PopUpShown());
  // The pop-up's single showing is remembered by this value; the next test stores it beforehand
  // and the pop-up stays closed.
  EXPECT_EQ(pref::OneTimeDWPopUp.Get(), "No");
  EXPECT_FALSE(ButtonNamed("Noon").Interactable()) << "the current choice is greyed out";
  EXPECT_TRUE(ButtonNamed("Night").Interactable());
  EXPECT_FALSE(ButtonNamed("Clear").Interactable());
}

TEST_F(DaySeasonWeatherSystemTest, TheStoredChoiceIsAppliedAtSetUpAndThePopUpStaysClosedOnLaterStarts) {
  // These are stored before the scene is built, as if left by an earlier session.
  pref::TimeOfDay.Set("Night");
  pref::Weather.Set("Foggy");
  pref::OneTimeDWPopUp.Set("No");
  Build();
  SetUp2s();
  // "Night" is hour 24: midnight of the next day, not of day 1.
  EXPECT_NEAR(sky->HourOfDay(), 0.0f, 1e-3f);
  EXPECT_EQ(sky->Clock().Day(), 2);
  EXPECT_EQ(sky->CurrentWeatherName(), "Foggy 1");
  EXPECT_TRUE(LightsShown());
  EXPECT_FALSE(PopUpShown());
  EXPECT_EQ(Shows(), 0u);
}

TEST_F(DaySeasonWeatherSystemTest, AChangeByThePlayerWaitsBehindItsPanelForTheInterstitial) {
  Build();
  SetUp2s();
  ASSERT_TRUE(game.Press("Sunset"));
  GameObject* panel = system->ChangingTimeOfDayPanel.Get();
  EXPECT_TRUE(panel->ActiveSelf());
  game.RunSeconds(0.5);
  EXPECT_EQ(pref::TimeOfDay.Get(), "Noon") << "nothing changes before the advert";
  for (int frame = 0; frame < 300 && network->ShowingOverlay() == AdOverlayKind::None; ++frame) game.RunFrames(1);
  ASSERT_NE(network->ShowingOverlay(), AdOverlayKind::None);
  // Three seconds is longer than the one second a change takes without an advert, so the change
  // must be waiting for the advert to close and not for a timer.
  game.RunSeconds(3.0);
  EXPECT_EQ(pref::TimeOfDay.Get(), "Noon") << "the change waits while the advert is on screen";
  EXPECT_NEAR(sky->HourOfDay(), 12.0f, 1e-3f);
  network->CloseShownAd();
  game.RunFrames(2);
  EXPECT_EQ(pref::TimeOfDay.Get(), "Sunset");
  // Sunset is 17:45, which is 17.75 as a decimal hour.
  EXPECT_NEAR(sky->HourOfDay(), 17.75f, 1e-3f);
  EXPECT_TRUE(panel->ActiveSelf()) << "the panel stays half a second";
  game.RunSeconds(0.6);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(ButtonNamed("Sunset").Interactable());
  EXPECT_TRUE(ButtonNamed("Noon").Interactable());
  ASSERT_EQ(Shows(), 1u);
  EXPECT_EQ(network->Record().shows[0].unit_id, content.ads.interstitial) << "the normal unit, not the special";
}

TEST_F(DaySeasonWeatherSystemTest, WithoutAnAdvertToShowTheChangeGoesOnAtOnce) {
  Build();
  SetUp2s();
  Offline();
  system->ChangeWeather("LightRain");
  // Without an advert the change is applied one second after the call, so 1.1 s is just enough.
  game.RunSeconds(1.1);
  EXPECT_EQ(pref::Weather.Get(), "LightRain");
  EXPECT_EQ(sky->CurrentWeatherName(), "Light Rain");
  EXPECT_EQ(Shows(), 0u);
}

TEST_F(DaySeasonWeatherSystemTest, TheLastAppliedChangeDecidesTheVehicleLights) {
  Build();
  SetUp2s();
  Offline();  // no adverts: each change applies a second after its press
  struct Step {
    const char* timeofday;
    const char* weather;
    bool lights;
  };
  // Each row starts from the lamps as the previous row left them. HeavyRain switches them on and
  // Sunrise off. Clear is expected to leave them on after HeavyClouds, and Foggy to leave them off
  // after Sunrise, so the result of those two depends on the row before; reordering the table
  // changes what it expects.
  const Step steps[] = {
      {nullptr, "HeavyRain", true},     {"Sunrise", nullptr, false}, {nullptr, "HeavyClouds", true},
      {nullptr, "Clear", true},         {"Noon", nullptr, false},    {"Night", nullptr, true},
      {nullptr, "MediumClouds", true},  {"Sunset", nullptr, false},  {nullptr, "RainStorm", true},
      {nullptr, "LightRain", true},     {"Sunrise", nullptr, false}, {nullptr, "Foggy", false},
  };
  for (const Step& step : steps) {
    if (step.timeofday) system->ChangeDayNight(step.timeofday);
    if (step.weather) system->ChangeWeather(step.weather);
    // One second for the change and half a second for the panel make 1.5 s, so each step is
    // finished before the next begins.
    game.RunSeconds(1.7);
    EXPECT_EQ(LightsShown(), step.lights) << (step.timeofday ? step.timeofday : step.weather);
    // Both lamps must agree; a mixed pair fails here.
    EXPECT_TRUE(LightsShown() || LightsHidden());
  }
}

TEST_F(DaySeasonWeatherSystemTest, AChoiceOutsideTheTablesChangesNothingButTheButtons) {
  Build();
  SetUp2s();
  Offline();
  LogCapture log;
  // "noon" differs from the valid "Noon" only in case, which shows that names are matched exactly.
  for (const char* choice : {"Midnight", "noon", "", "Storm"}) {
    system->ChangeDayNight(choice);
    system->ChangeWeather(choice);
  }
  game.RunSeconds(2.0);
  EXPECT_EQ(pref::TimeOfDay.Get(), "Noon");
  EXPECT_EQ(pref::Weather.Get(), "Clear");
  EXPECT_NEAR(sky->HourOfDay(), 12.0f, 1e-3f);
  EXPECT_EQ(sky->CurrentWeatherName(), "Clear Sky");
  EXPECT_TRUE(LightsHidden());
  // The buttons follow the requested name even when it is rejected, so the button of the choice
  // still in force becomes pressable again.
  EXPECT_TRUE(ButtonNamed("Noon").Interactable()) << "no button matches, so all are pressable";
  EXPECT_TRUE(ButtonNamed("Clear").Interactable());
  EXPECT_TRUE(log.Contains("\"Midnight\" is not a time of day"));
}

TEST_F(DaySeasonWeatherSystemTest, StoredValuesOutsideTheTablesKeepTheSkyAsTheSceneSetIt) {
  pref::TimeOfDay.Set("Dusk");
  pref::Weather.Set("Hail");
  Build();
  LogCapture log;
  SetUp2s();
  // Real-time progress over the 2.1 s of the set-up would move the clock by only about 0.0006
  // hours, which is inside the tolerance.
  EXPECT_NEAR(sky->HourOfDay(), 15.5f, 1e-3f);
  EXPECT_EQ(sky->CurrentWeatherName(), "Clear Sky");
  EXPECT_EQ(pref::TimeOfDay.Get(), "Dusk") << "nothing is written over the stored value";
  EXPECT_TRUE(system->IsSetUp()) << "the next change by the player is advertised";
  EXPECT_TRUE(log.Contains("\"Hail\" is not a weather"));
}

TEST_F(DaySeasonWeatherSystemTest, APressBeforeTheSetUpDoesNotMakeTheAutomaticApplyShowAnAdvert) {
  Build();
  game.RunSeconds(0.5);
  // This press comes 1.5 s before the set-up. Its choice has to win over the default, yet it must
  // not count as an advertised change.
  system->ChangeDayNight("Sunset");
  SetUp2s();
  // The extra time would let a late advert or panel appear before the checks.
  game.RunSeconds(3.0);
  EXPECT_EQ(Shows(), 0u);
  EXPECT_FALSE(system->ChangingTimeOfDayPanel->ActiveSelf());
  EXPECT_EQ(pref::TimeOfDay.Get(), "Sunset");
  EXPECT_NEAR(sky->HourOfDay(), 17.75f, 1e-3f);
}

TEST_F(DaySeasonWeatherSystemTest, TheWholeRoadFromThePopUpButtonsToANightStorm) {
  Build();
  SetUp2s();
  ChooseAndWatch("Night");
  ChooseAndWatch("RainStorm");
  // The weather change that follows must leave the hour alone, so midnight from the first choice
  // still stands.
  EXPECT_NEAR(sky->HourOfDay(), 0.0f, 1e-3f);
  EXPECT_EQ(sky->CurrentWeatherName(), "Storm");
  EXPECT_TRUE(LightsShown());
  // Each of the two choices went through its own interstitial.
  EXPECT_EQ(Shows(), 2u);
  ASSERT_TRUE(game.Press("CloseDayWeatherPopUp"));
  EXPECT_FALSE(PopUpShown());
}

TEST_F(DaySeasonWeatherSystemTest, AMissingLightListSkipsTheLightsWithALogLine) {
  Build();
  // The list is emptied after the build but before the delay ends, so the set-up meets it empty.
  system->VehicleLights.clear();
  LogCapture log;
  // The stored choice is read when the set-up runs, so setting it after Build still works here.
  // "Night" is used because it needs the lamps.
  pref::TimeOfDay.Set("Night");
  SetUp2s();
  EXPECT_NEAR(sky->HourOfDay(), 0.0f, 1e-3f);
  EXPECT_TRUE(log.Contains("no vehicle lights"));
}

}  // namespace
}  // namespace fm
