#pragma once

namespace fm {

struct InterfaceParts;
template <class Controller>
struct CockpitParts;

/// The time-of-day and weather pop-up (with the weather report and its own close button) over
/// the driving panel.
void BuildWeatherPopUp(InterfaceParts& parts);
/// The same for the drive's or the tutorial's controller.
template <class Controller>
void BuildWeatherPopUpFor(CockpitParts<Controller>& parts);
/// The parking bar "ParkingImage" (its image disabled until a job completes) and the loading
/// cover "LoadingPanel" with "LoadingText", shown from the start, over everything else.
void BuildParkingAndLoading(InterfaceParts& parts);

}  // namespace fm
