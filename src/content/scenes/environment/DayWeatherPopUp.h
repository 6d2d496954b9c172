#pragma once

#include <string>

namespace fm {

class DaySeasonWeatherSystem;
class GameObject;

/// The time-of-day and weather choice of a scene: the DaySeasonWeatherSystem on a root object of
/// its own, its pop-up `popup_name` under `popup_parent` (hidden; the weather report at its
/// top, a button per choice below) and the two "changing" covers over the whole canvas.
/// `dimmed` lays a dark backdrop over the rest of the screen that also takes its presses; the
/// drive's form goes without, so the pedals stay in reach while it is open.
DaySeasonWeatherSystem& BuildDayWeatherChoice(GameObject& canvas, GameObject& popup_parent,
                                              const std::string& popup_name, bool dimmed = true);
/// A small weather report pop-up `name` (hidden) for the drive: the three icons and the
/// temperature, a CHANGE button that opens `choice`'s pop-up in its place, and a close button.
GameObject& BuildWeatherReportPopUp(GameObject& parent, const std::string& name, DaySeasonWeatherSystem& choice);

}  // namespace fm
