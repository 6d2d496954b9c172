#pragma once

#include <array>
#include <string_view>

#include "game/data/PreferenceKey.h"

/// Every preference key of the game: its text, type, default and the component that writes the
/// default. Code reads and writes keys only through these.
namespace fm::pref {

// Settings.
inline const StringKey SteeringControl{"SteeringControl", "Arrows", KeyOwner::GameController};
inline const StringKey Graphics{"Graphics", "Low", KeyOwner::GameController};
inline const StringKey Shadows{"Shadows", "Off", KeyOwner::GameController};
inline const StringKey AntiAliasing{"AntiAliasing", "Off", KeyOwner::GameController};
inline const StringKey CameraFar{"CameraFar", "400m", KeyOwner::GameController};
inline const StringKey Effects{"Effects", "Off", KeyOwner::GameController};
inline const StringKey TextureQuality{"TextureQuality", "Full", KeyOwner::GameController};
inline const StringKey ControlSide{"ControlSide", "Left", KeyOwner::GameController};
inline const StringKey VehicleControl{"VehicleControl", "Arrows", KeyOwner::GameController};
/// Mixer levels in decibels.
inline const FloatKey MasterVolume{"MasterVolume", 0.0f, KeyOwner::GameController};
inline const FloatKey MusicVolume{"MusicVolume", -15.0f, KeyOwner::GameController};
inline const FloatKey SfxVolume{"SfxVolume", 0.0f, KeyOwner::GameController};
/// Opacity of the driving interface, 0 to 1.
inline const FloatKey Transparency{"Transparency", 1.0f, KeyOwner::GameController};
inline const StringKey TransparencyFirstTime{"TransparencyFirstTime", "No", KeyOwner::GameController};

// Flow and first-time flags.
inline const StringKey IsPrivacyAccepted{"IsPrivacyAccepted", "No", KeyOwner::ConsentScreen};
/// Which engine-start sound the welcome screen plays (1 or 2); alternates every launch.
inline const IntKey EngineStartSound{"Engine", 1, KeyOwner::WelcomeScreen};
inline const StringKey IsAboutUsTold{"IsAboutUsTold", "No", KeyOwner::WelcomeScreen};
inline const StringKey IsOneTime{"IsOneTime", "Yes", KeyOwner::GameController};
inline const IntKey BgMusicNumber{"BgMusicNumber", 1, KeyOwner::GameController};
inline const StringKey IsTruckTutorial{"IsTruckTutorial", "No", KeyOwner::GameController};
// The key's spelling is what stored data holds; keep it.
inline const StringKey IsMainTurtorial{"IsMainTurtorial", "Yes", KeyOwner::GameController};
/// Read with the default "Yes"; the drive controller writes it.
inline const StringKey IsSpeedChangeHolderFirstTime{"IsSpeedChangeHolderFirstTime", "Yes", KeyOwner::DriveController};
inline const StringKey OneTimeDWPopUp{"OneTimeDWPopUp", "Yes", KeyOwner::DayAndWeather};
inline const IntKey TotalTruckUnlocked{"TotalTruckUnlocked", 0, KeyOwner::None};

// Environment and companion.
inline const StringKey TimeOfDay{"TimeOfDay", "Noon", KeyOwner::DayAndWeather};
inline const StringKey Weather{"Weather", "Clear", KeyOwner::DayAndWeather};
/// Never written by the game; "Spring" and "Winter" act at a drive start.
inline const StringKey Season{"Season", "", KeyOwner::None};
inline const StringKey IsEagleUnlocked{"IsEagleUnlocked", "No", KeyOwner::Eagle};
inline const StringKey EagleOnOff{"EagleOnOff", "Off", KeyOwner::Eagle};
inline const IntKey EagleAdsRemaining{"EagleAdsRemaining", 3, KeyOwner::Eagle};

// Advertising.
inline const StringKey IsOffline{"IsOffline", "No", KeyOwner::AdsManager};
/// Online play seconds counted toward the offline play mode.
inline const IntKey GameplayTime{"GameplayTime", 0, KeyOwner::AdsManager};
inline const StringKey IsAdRemoved{"IsAdRemoved", "No", KeyOwner::AdsManager};
inline const StringKey IsWatchAdClicked{"IsWatchAdClicked", "No", KeyOwner::AdUnlocks};
inline const StringKey IsAllVehiclesUnlocked{"IsAllVehiclesUnlocked", "No", KeyOwner::AdUnlocks};
inline const IntKey NoOfRemainingAdsToUnlockAllVehicles{"NoOfRemainingAdsToUnlockAllVehicles", 20, KeyOwner::AdUnlocks};
inline const StringKey IsWatchAdClickedForVehicles{"IsWatchAdClickedForVehicles", "No", KeyOwner::AdUnlocks};

// Families: a prefix, a number or name from the scene, and a suffix.

/// Remaining fuel of vehicle `vehicle` (from 0); the menu writes `capacity` when missing.
FloatKey TractorCurrentFuel(int vehicle, float capacity);
/// Trailer `trailer` (from 1) is open; trailer 1 starts open.
StringKey TrailerIsUnlocked(int trailer);
/// Start location `location` is open; "GreenMeadow" starts open.
StringKey LocationIsUnlocked(std::string_view location);
/// Cargo kind `cargo` is open; "Pig" and "WoodBarrel" start open.
StringKey CargoItemIsUnlocked(std::string_view cargo);

/// The defaults the game controller writes at its creation, in the order it writes them.
inline const std::array<const PreferenceKey*, 18> kGameControllerDefaults{
    &SteeringControl, &Graphics, &Shadows, &AntiAliasing, &CameraFar, &Effects,
    &TextureQuality, &ControlSide, &VehicleControl, &SfxVolume, &MusicVolume, &MasterVolume,
    &IsOneTime, &Transparency, &TransparencyFirstTime, &IsTruckTutorial, &IsMainTurtorial, &BgMusicNumber,
};

}  // namespace fm::pref
