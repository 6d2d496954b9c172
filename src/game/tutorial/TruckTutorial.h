#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/drive/TutorialCockpit.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleKitSettings.h"

namespace fm {

class AudioClip;
class AudioSource;
class Image;
class MiniMapFollower;
class Slider;
class SteeringWheelControl;
class Text;
class TractorController;
struct SeatBeltReminder;
class VehicleCamera;

/// The tutorial's controller: its start-up (loading cover, camera, on-screen wheel, an
/// interstitial, then the first card), the cockpit's buttons as the drive has them with the
/// tutorial's differences, and the indicator tick. The vehicle drives freely throughout; there is
/// no job, no cargo, no fuel rule and no pause. An empty scene reference skips what it would show.
class TruckTutorial final : public Component, public TutorialCockpit {
 public:
  // --- panels -----------------------------------------------------------------------------------
  /// The closing button, shown once the last card is dismissed.
  Ref<GameObject> LetsGo;
  /// Holds the instruction cards.
  Ref<GameObject> TempInstructionsHolder;
  /// The tutorial vehicle.
  Ref<GameObject> Truck;
  Ref<GameObject> PlayPanel;
  Ref<GameObject> LoadingPanel;
  Ref<Text> LoadingText;
  /// The mini map, given the tutorial vehicle to follow.
  Ref<MiniMapFollower> miniMapFollower;

  // --- cockpit ----------------------------------------------------------------------------------
  Ref<Text> DriveText;
  /// Its object carries the beeper that sounds while reversing.
  Ref<Text> ReverseText;
  Ref<GameObject> SideMirrorLeft;
  Ref<GameObject> SideMirrorRight;
  Ref<GameObject> LightOff;
  Ref<GameObject> LightHighBeam;
  Ref<GameObject> LightLowBeam;
  Ref<GameObject> EngineOn;
  Ref<GameObject> EngineOff;
  /// The engine button shows "on": the engine runs or is starting.
  bool isEngineRunning = false;
  Ref<GameObject> WeatherPopUp;
  std::shared_ptr<const AudioClip> WeatherMale;
  std::vector<std::shared_ptr<const AudioClip>> HornClips;
  Ref<AudioSource> HornAudioSource;
  Ref<AudioSource> WeatherAudioSource;
  Ref<AudioSource> SeatBeltAudioSource;
  Ref<AudioSource> TruckBrakeAudioSource;
  Ref<AudioSource> IndicatorAudioSource;
  std::shared_ptr<const AudioClip> SeatBeltWarning;
  std::shared_ptr<const AudioClip> SeatBeltFastened;
  Ref<Image> SeatbeltImage;
  bool IsSeatBeltFastened = false;
  /// The open-belt warning is running.
  bool IsCheckingSeatBelt = false;
  /// Released; pressed at speed.
  std::shared_ptr<const AudioClip> HandBrakePressureClip;
  std::shared_ptr<const AudioClip> HandBrakeClip;
  Ref<Slider> EngineRPMSlider;
  Ref<Text> CameraNumberText;
  /// The orbit-view hint icon, shown briefly when the chase view comes back.
  Ref<Image> Camera360;
  Ref<GameObject> SpeedChangeHolder;
  Ref<Text> TruckMaxSpeedText;
  Ref<Image> SpeedIcon;
  Ref<Text> SpeedText;
  Ref<SteeringWheelControl> steeringWheelController;
  /// Where views 3 to 7 put the wheel-mode camera point (local position and rotation copied).
  Ref<GameObject> OldWheelcamPos;
  Ref<GameObject> FrontCameraPosition;
  Ref<GameObject> RightSideCameraPoition;
  Ref<GameObject> LeftSideCameraPosition;
  Ref<GameObject> TopCameraPosition;
  /// The point the vehicle camera's wheel mode follows.
  Ref<GameObject> WheelCameraPosition;
  /// Linear damping added per step while the hand brake is held.
  float dragvalue = 0.011f;

  /// The tutorial's scene, as the menu opens it.
  static constexpr const char* kSceneName = "Tutorial";

  static constexpr glm::vec3 kRed{1.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
  static constexpr glm::vec3 kGreen{0.0f, 1.0f, 0.0f};
  static constexpr int kCameraViews = 7;
  static constexpr int kMaxSpeedSteps = 5;
  static constexpr float kKmhPerSpeedStep = 10.0f;
  /// The near clip plane of every view the tutorial switches to: close enough for the cab.
  static constexpr float kNearClip = 0.1f;
  /// Linear damping of a free-rolling vehicle.
  static constexpr float kFreeDamping = 0.05f;

  // --- bound operations -------------------------------------------------------------------------
  /// The cockpit's buttons by name (compared exactly); a name the tutorial lacks does nothing.
  void OnBtnClick(std::string_view btnname);
  /// +1 or -1 from the adjuster's arrows.
  void ChangeTruckSpeed(int value);
  void OnHandBrakeDown();
  void OnHandBrakeUp();
  /// Bound as in the drive; the tutorial has no fuel to warn about, so it does nothing.
  void OnGasPressedCheckIsEngineStart() {}

  // --- timed routines ---------------------------------------------------------------------------
  Routine StartingCo();
  Routine ApplyBreakCo();

  void WeatherPopUpF();
  void OffCamera360icon();
  void FixedCamera(int number);

  // --- what the vehicle switches here (TutorialCockpit) -----------------------------------------
  void ShowEngineState(bool running) override;
  void CheckSeatBelt(float speed) override;
  void ShowEngineRpm(float rpm, float max_rpm) override;

  /// The tutorial vehicle's controller, when it is this game's.
  TractorController* Vehicle() const;
  /// The cockpit's state, for the interface and for tests.
  const std::string& GetLightState() const { return LightState; }
  const std::string& GetSideMirrorState() const { return SideMirrorState; }
  int GetCameraNumber() const { return CameraNumber; }
  int GetMaxSpeedStep() const { return MaxSpeedStep; }
  /// The start-up has shown the interface and the first card.
  bool Started() const { return started_; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void LinkVehicle();
  void LightCycle();
  void MirrorCycle();
  void CameraCycle();
  void ShowCamera360Fading();
  void SetIndicators(int state);
  void DriveGear();
  void ReverseGear();
  void FastenSeatBelt();
  void StartSeatBeltWarning();
  void StopSeatBeltWarning();
  SeatBeltReminder SeatBelt();
  void ToggleSpeedChangeHolder();
  void ShowMaxSpeed();
  void PlayHorn();
  void PlayWeather();
  void EndWalkthrough();
  void Leave();
  void UpdateIndicatorSound();
  VehicleCamera* PlayerCamera() const;
  void SetNearClip() const;
  float InterfaceAlpha() const;
  static void PlayClick();

  std::string LightState = "Off";
  std::string SideMirrorState = "Off";
  int CameraNumber = 1;
  int MaxSpeedStep = 0;
  bool started_ = false;
  /// The player's own steering choice, given back when the tutorial ends.
  MobileController controller_before_ = MobileController::TouchScreen;
  bool controller_taken_ = false;
};

}  // namespace fm
