#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/ads/AdsFixture.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/drive/TruckPlayer.h"

namespace fm {

class AudioController;
class AudioSource;
class Image;
class Slider;
class Text;
class VehicleCamera;

/// A drive without the country: a flat yard, a small tractor with this game's controller and
/// its truck player, a camera following it, and the drive controller with every panel, label,
/// gauge, lamp and sound source it switches. Ads are online with the simulated network, not yet
/// started (an interstitial then completes at once); `Started()` makes them show.
class DriveFixture : public AdsFixture {
 protected:
  /// Tank capacity and top speed the menu hands over, the stored level of vehicle 0 and the cash.
  struct Setup {
    float capacity = 50.0f;
    float top_speed = 26.0f;
    float stored_fuel = 40.0f;
    int cash = 500;
    bool tutorial = false;
    /// The speed adjuster has not yet opened by itself on this device.
    bool first_drive = false;
    /// Runs the first frame and the drive's whole set-up in the constructor; off, the test
    /// starts the first frame itself (to set preferences or a sky first).
    bool finish_setup = true;
  };
  /// Real seconds the drive's set-up takes, with a frame to spare.
  static constexpr double kSetUpSeconds = 3.05;

  DriveFixture() : DriveFixture(Setup{}) {}
  explicit DriveFixture(const Setup& setup);
  ~DriveFixture() override;

  /// Builds the tractor (again, for a next drive) at the yard's start, in an open creation batch
  /// or not; the drive's references and the camera follow the new one.
  TractorController& AddTractor();
  void Click(std::string_view button) { drive->OnBtnClick(button); }
  /// Lets the engine start and the belt check come on (both take their time).
  void StartEngine();
  void Pedals(float gas, float brake, float steer = 0.0f);
  /// Runs until `done` or `seconds` of game time; true when done.
  bool RunUntil(const std::function<bool()>& done, double seconds);
  int Cash();
  bool Shown(std::string_view name);
  std::string TextOf(std::string_view name);
  glm::vec4 ColourOf(std::string_view name);
  /// The effect sound the audio controller last played ("" before any).
  std::string LastEffect() const;

  PlayController* drive = nullptr;
  TractorController* tractor = nullptr;
  TruckPlayer* truck = nullptr;
  VehicleCamera* camera = nullptr;
  AudioController* audio = nullptr;
  AudioSource* indicator_sound = nullptr;
  AudioSource* belt_sound = nullptr;
  AudioSource* fuel_sound = nullptr;
  AudioSource* beeper = nullptr;
};

}  // namespace fm
