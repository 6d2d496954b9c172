#pragma once

namespace fm {

struct InterfaceParts;

/// The time-of-day and weather pop-up (with the weather report and its own close button) over
/// the driving panel.
void BuildWeatherPopUp(InterfaceParts& parts);
/// The parking bar "ParkingImage" (its image disabled until a job completes) and the loading
/// cover "LoadingPanel" with "LoadingText", shown from the start, over everything else.
void BuildParkingAndLoading(InterfaceParts& parts);

}  // namespace fm
