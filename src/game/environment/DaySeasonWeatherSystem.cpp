/*
 * Runs a choice of time of day or weather through one shared routine, ChangeCo, which may show an
 * advert, applies and stores the choice, and then updates the buttons. Set-up stops the sky's own
 * progression and replays both stored choices; button presses enter the same routine through
 * ChangeDayNight and ChangeWeather. One flag per kind records that a first change has gone
 * through, and from then on changes that are not automatic wait for an advert. Sky and lights may
 * both be absent: the choice is still stored and a single message is logged for each.
 */
#include "game/environment/DaySeasonWeatherSystem.h"

#include <optional>

#include "game/ads/AdsManager.h"
#include "game/data/PreferenceKeys.h"
#include "game/environment/SkyChoices.h"
#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Button.h"

namespace fm {

void DaySeasonWeatherSystem::OnFirstFrame() {
  Invoke("SetUp", kSetUpDelay, [this] { SetUp(); });
}

void DaySeasonWeatherSystem::SetUp() {
  // With progression and automatic changes off, the sky holds the chosen state instead of drifting
  // away from it.
  if (SkySystem* sky = Sky()) {
    sky->time_progression = SkySystem::TimeProgression::None;
    sky->automatic_season = false;
    sky->automatic_weather = false;
  }
  pref::TimeOfDay.WriteDefaultIfMissing();
  pref::Weather.WriteDefaultIfMissing();
  // The automatic apply never waits for an advert, even when a button was pressed before it.
  StartRoutine(ChangeCo(Kind::TimeOfDay, pref::TimeOfDay.Get(), true), "ChangeDayNightCo");
  StartRoutine(ChangeCo(Kind::Weather, pref::Weather.Get(), true), "ChangeWeatherCo");
  pref::OneTimeDWPopUp.WriteDefaultIfMissing();
  if (pref::OneTimeDWPopUp.Is("Yes")) {
    // Cleared before the pop-up shows, so later starts skip it.
    pref::OneTimeDWPopUp.Set("No");
    SetShown(TimeOfDayAndWeatherPopUp, true);
  }
}

void DaySeasonWeatherSystem::ChangeDayNight(const std::string& timeofday) {
  StartRoutine(ChangeDayNightCo(timeofday), "ChangeDayNightCo");
}

void DaySeasonWeatherSystem::ChangeWeather(const std::string& weather) {
  StartRoutine(ChangeWeatherCo(weather), "ChangeWeatherCo");
}

Routine DaySeasonWeatherSystem::ChangeDayNightCo(std::string timeofday) {
  // Not a coroutine itself: the string is moved into ChangeCo's by-value parameter, which keeps it
  // alive across the waits.
  return ChangeCo(Kind::TimeOfDay, std::move(timeofday), false);
}

Routine DaySeasonWeatherSystem::ChangeWeatherCo(std::string weather) {
  return ChangeCo(Kind::Weather, std::move(weather), false);
}

Routine DaySeasonWeatherSystem::ChangeCo(Kind kind, std::string choice, bool automatic) {
  bool& can_show_ad = kind == Kind::TimeOfDay ? CanShowAdTimeOfDay : CanShowAdWeather;
  const Ref<GameObject>& panel = kind == Kind::TimeOfDay ? ChangingTimeOfDayPanel : ChangingWeatherPanel;
  // Fixed before any wait: the flag is a reference to a member that another running change may set
  // meanwhile, and the panel must be hidden exactly when this run showed it.
  const bool advertise = can_show_ad && !automatic;
  if (advertise) {
    SetShown(panel, true);
    co_await WaitRealSeconds{1.0};
    AdsManager::Instance().ShowInterstitial(false);
    co_await WaitUntil{[] { return AdsManager::Instance().MoveOnAfterAd(); }};
  }
  Apply(kind, choice);
  // Runs even if Apply refused the choice; an unknown name matches no button, so all of them
  // become clickable.
  GreyOutChosen(kind, choice);
  // The first change of a kind shows no panel and only arms the adverts. If a button press came
  // before set-up, it took this path, and the automatic change then leaves at the next check.
  if (!can_show_ad) {
    can_show_ad = true;
    co_return;
  }
  if (!advertise) co_return;
  co_await WaitRealSeconds{0.5};
  SetShown(panel, false);
}

bool DaySeasonWeatherSystem::Apply(Kind kind, const std::string& choice) {
  if (kind == Kind::TimeOfDay) {
    const std::optional<SkyClockChoice> clock = TimeOfDayClock(choice);
    if (!clock) {
      Log::Warning("DaySeasonWeatherSystem: \"", choice, "\" is not a time of day; nothing changes");
      return false;
    }
    pref::TimeOfDay.Set(choice);
    if (SkySystem* sky = Sky()) sky->SetClock(2021, 1, clock->hour, clock->minute, 0);
    SetVehicleLights(LightsAtTimeOfDay(choice));
    return true;
  }
  const std::optional<std::string_view> preset = WeatherPresetOf(choice);
  if (!preset) {
    Log::Warning("DaySeasonWeatherSystem: \"", choice, "\" is not a weather; nothing changes");
    return false;
  }
  pref::Weather.Set(choice);
  if (SkySystem* sky = Sky()) sky->ChangeWeather(*preset);
  // Weather can turn the lights on but not off, so choosing clear weather at night leaves them
  // lit.
  if (WeatherNeedsLights(choice)) SetVehicleLights(true);
  return true;
}

void DaySeasonWeatherSystem::SetVehicleLights(bool shown) {
  if (VehicleLights.empty()) {
    if (!warned_no_lights_) Log::Info("DaySeasonWeatherSystem: no vehicle lights in this scene; none are switched");
    warned_no_lights_ = true;
    return;
  }
  for (const Ref<GameObject>& light : VehicleLights) SetShown(light, shown);
}

void DaySeasonWeatherSystem::GreyOutChosen(Kind kind, const std::string& choice) {
  for (const Ref<Button>& ref : kind == Kind::TimeOfDay ? TimeOfDayBtns : WeatherBtns) {
    if (Button* button = ref.Get()) button->SetInteractable(button->Owner().Name() != choice);
  }
}

void DaySeasonWeatherSystem::OpenClosePopUp(bool IsOpen) { SetShown(TimeOfDayAndWeatherPopUp, IsOpen); }

void DaySeasonWeatherSystem::PlayBtnSfx() { AudioController::Instance().PlaySFX("BtnClick"); }

SkySystem* DaySeasonWeatherSystem::Sky() {
  SkySystem* sky = GetEngine().FindFirstOfType<SkySystem>();
  if (sky == nullptr && !warned_no_sky_) {
    Log::Warning("DaySeasonWeatherSystem: no sky in this scene; choices are stored but not shown");
    warned_no_sky_ = true;
  }
  return sky;
}

// VehicleLights is not listed here; SetVehicleLights accepts an empty list.
void DaySeasonWeatherSystem::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("ChangingTimeOfDayPanel", ChangingTimeOfDayPanel);
  list.Require("ChangingWeatherPanel", ChangingWeatherPanel);
  list.Require("TimeOfDayBtns", TimeOfDayBtns);
  list.Require("WeatherBtns", WeatherBtns);
  list.Require("TimeOfDayAndWeatherPopUp", TimeOfDayAndWeatherPopUp);
}

}  // namespace fm
