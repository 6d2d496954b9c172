#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class Text;

/// The weather report on its pop-up: whenever the pop-up is shown, one icon for day or night,
/// one for the sky's weather and one for its season, and the temperature; all icons hidden and
/// "--" while it is hidden.
class WeatherReport final : public Component {
 public:
  Ref<GameObject> TimeOfDay_Day, TimeOfDay_Night;
  Ref<GameObject> Weather_ClearSky, Weather_Clouds, Weather_Fog, Weather_Snow, Weather_Rain, Weather_Storm;
  Ref<GameObject> Season_Spring, Season_Summer, Season_Winter, Season_Autumn;
  Ref<Text> TemperatureText;

  /// The weather icon of a sky preset name; null for names it has no icon for.
  const Ref<GameObject>* WeatherIconOf(std::string_view preset_name) const;

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Clear();
  void Report();
};

}  // namespace fm
