#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Button;
class SkySystem;

/// The player's choice of time of day and weather: stored in the preferences, applied to the
/// scene's sky 2 s after the scene starts (without an advert) and again on every choice from the
/// pop-up's buttons, each of which waits for an interstitial first. Shows the selection pop-up
/// by itself on the very first set-up of an installation.
class DaySeasonWeatherSystem final : public Component {
 public:
  /// Seconds of game time from the first frame to the set-up.
  static constexpr float kSetUpDelay = 2.0f;

  /// Shown at night and in heavy weather; the last applied change decides.
  std::vector<Ref<GameObject>> VehicleLights;
  /// Shown while a change waits for its advert.
  Ref<GameObject> ChangingTimeOfDayPanel;
  Ref<GameObject> ChangingWeatherPanel;
  /// One per choice; each button's object name is its choice string.
  std::vector<Ref<Button>> TimeOfDayBtns;
  std::vector<Ref<Button>> WeatherBtns;
  Ref<GameObject> TimeOfDayAndWeatherPopUp;

  /// "Noon", "Sunset", "Night" or "Sunrise"; anything else changes nothing but the buttons.
  void ChangeDayNight(const std::string& timeofday);
  /// "Clear", "LightClouds", "MediumClouds", "HeavyClouds", "Foggy", "LightRain", "HeavyRain" or
  /// "RainStorm"; anything else changes nothing but the buttons.
  void ChangeWeather(const std::string& weather);
  void OpenClosePopUp(bool IsOpen);
  void PlayBtnSfx();

  Routine ChangeDayNightCo(std::string timeofday);
  Routine ChangeWeatherCo(std::string weather);

  /// The first (automatic) change of each kind has been applied.
  bool IsSetUp() const { return CanShowAdTimeOfDay && CanShowAdWeather; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnFirstFrame() override;

 private:
  enum class Kind { TimeOfDay, Weather };

  void SetUp();
  Routine ChangeCo(Kind kind, std::string choice, bool automatic);
  /// Applies a table row; false (nothing changed) when `choice` is not one.
  bool Apply(Kind kind, const std::string& choice);
  void SetVehicleLights(bool shown);
  void GreyOutChosen(Kind kind, const std::string& choice);
  SkySystem* Sky();

  bool CanShowAdTimeOfDay = false;
  bool CanShowAdWeather = false;
  bool warned_no_sky_ = false;
  bool warned_no_lights_ = false;
};

}  // namespace fm
