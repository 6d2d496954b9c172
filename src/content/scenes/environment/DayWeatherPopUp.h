#pragma once

#include <string>

namespace fm {

class DaySeasonWeatherSystem;
class GameObject;

/// The time-of-day and weather choice of a scene: the DaySeasonWeatherSystem on a holder under
/// `canvas`, its pop-up `popup_name` under `popup_parent` (hidden; the weather report at its
/// top, a button per choice below) and the two "changing" covers over the whole canvas.
DaySeasonWeatherSystem& BuildDayWeatherChoice(GameObject& canvas, GameObject& popup_parent,
                                              const std::string& popup_name);

}  // namespace fm
