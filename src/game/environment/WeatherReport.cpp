/*
 * Fills the report from the scene's sky when it is enabled and blanks it when it is disabled.
 * Report takes a single snapshot, so a change of weather while the pop-up is open does not appear.
 * Report also only turns icons on: it relies on the Clear run at creation or at the last disable
 * to have hidden the earlier ones.
 */
#include "game/environment/WeatherReport.h"

#include "game/menu/AudioController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/render/Camera.h"
#include "platform/render/SunLight.h"
#include "platform/sky/SkySystem.h"
#include "platform/ui/Text.h"

namespace fm {

void WeatherReport::OnCreated() { Clear(); }

void WeatherReport::OnEnabled() {
  // Enabling comes right after creation too; an object created hidden is reported when shown.
  if (Owner().ActiveInHierarchy()) Report();
}

void WeatherReport::OnDisabled() { Clear(); }

void WeatherReport::Clear() {
  // An icon added to the class needs an entry here too, or it would stay lit beside the next
  // report's icons.
  for (const Ref<GameObject>* icon :
       {&TimeOfDay_Day, &TimeOfDay_Night, &Weather_ClearSky, &Weather_Clouds, &Weather_Fog, &Weather_Snow, &Weather_Rain,
        &Weather_Storm, &Season_Spring, &Season_Summer, &Season_Winter, &Season_Autumn}) {
    SetShown(*icon, false);
  }
  if (Text* text = TemperatureText.Get()) text->SetText("--");
}

// Matches the sky's preset names, not the pop-up's choice strings: "Cloudy 3" finds the clouds
// icon, "MediumClouds" finds nothing. The result points at a member, so it must not outlive this
// component.
const Ref<GameObject>* WeatherReport::WeatherIconOf(std::string_view name) const {
  if (name == "Clear Sky") return &Weather_ClearSky;
  if (name == "Cloudy 1" || name == "Cloudy 2" || name == "Cloudy 3" || name == "Cloudy 4") return &Weather_Clouds;
  if (name == "Foggy 1") return &Weather_Fog;
  if (name == "Heavy Rain" || name == "Light Rain") return &Weather_Rain;
  if (name == "Heavy Snow" || name == "Light Snow") return &Weather_Snow;
  if (name == "Storm") return &Weather_Storm;
  return nullptr;
}

void WeatherReport::Report() {
  AudioController::Instance().PlaySFX("Transition");
  // Looked up on each report rather than kept, so no pointer to a sky can go stale between
  // showings.
  const SkySystem* sky = GetEngine().FindFirstOfType<SkySystem>();
  if (sky == nullptr) {
    Log::Warning("WeatherReport: no sky in this scene; the report stays empty");
    return;
  }
  const float hour = sky->HourOfDay();
  // Both ends count as day: 6.0 and 18.0 show the day icon, 5.9 and 18.1 the night one.
  SetShown(hour >= 6.0f && hour <= 18.0f ? TimeOfDay_Day : TimeOfDay_Night, true);
  if (const Ref<GameObject>* icon = WeatherIconOf(sky->CurrentWeatherName())) SetShown(*icon, true);
  switch (sky->CurrentSeason()) {
    case Season::Spring: SetShown(Season_Spring, true); break;
    case Season::Summer: SetShown(Season_Summer, true); break;
    case Season::Autumn: SetShown(Season_Autumn, true); break;
    case Season::Winter: SetShown(Season_Winter, true); break;
  }
  if (Text* text = TemperatureText.Get()) text->SetText(sky->TemperatureText());
}

void WeatherReport::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("TimeOfDay_Day", TimeOfDay_Day);
  list.Require("TimeOfDay_Night", TimeOfDay_Night);
  list.Require("Weather_ClearSky", Weather_ClearSky);
  list.Require("Weather_Clouds", Weather_Clouds);
  list.Require("Weather_Fog", Weather_Fog);
  list.Require("Weather_Snow", Weather_Snow);
  list.Require("Weather_Rain", Weather_Rain);
  list.Require("Weather_Storm", Weather_Storm);
  list.Require("Season_Spring", Season_Spring);
  list.Require("Season_Summer", Season_Summer);
  list.Require("Season_Winter", Season_Winter);
  list.Require("Season_Autumn", Season_Autumn);
  list.Require("TemperatureText", TemperatureText);
}

}  // namespace fm
