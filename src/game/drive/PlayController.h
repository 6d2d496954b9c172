#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AdBrake;
class AudioClip;
class Camera;
class GamePlayVehiclesHandler;
class JobDetail;
class MiniMapFollower;
class VehicleCargoSetup;
class AudioSource;
class Button;
class Image;
class RectTransform;
class Slider;
class SteeringWheelControl;
class Text;
class TractorController;
struct SeatBeltReminder;

/// The drive of one job in the play-mode scene: the cockpit's buttons and pedals, the fuel
/// pop-ups, pause and resume, the cash labels, and the end of the job (pay and panel) or of the
/// drive (game over). An empty scene reference skips what it would show; the ones the scene must
/// set are reported when it is built.
class PlayController final : public Component {
 public:
  // --- panels and labels of the drive ---------------------------------------------------------
  Ref<GameObject> PlayPanel;
  Ref<GameObject> PausePanel;
  /// The pause menu's two pages.
  Ref<GameObject> PauseJobDescriptionSection;
  Ref<GameObject> ControlSideSection;
  Ref<GameObject> PauseBtn;
  /// Parent of the finish points, one child per destination named by it.
  Ref<GameObject> FinishPoints;
  Ref<GameObject> LoadingPanel;
  Ref<Text> LoadingText;
  std::vector<Ref<Text>> JobTitleTexts;
  std::vector<Ref<Text>> FromCountryTexts;
  std::vector<Ref<Text>> ToCountryTexts;
  std::vector<Ref<Text>> RewardAmountText;
  /// Every place that shows the player's cash.
  std::vector<Ref<Text>> TotalCashText;
  Ref<AdBrake> _adBrake;
  /// The mini map's base, shown at set-up, and the mini map itself.
  Ref<GameObject> MiniMapBase;
  Ref<MiniMapFollower> miniMapFollower;
  /// Places the player's vehicle at the start.
  Ref<GamePlayVehiclesHandler> _GamePlayVehiclesHandler;
  /// Parent of the trailer points, one child per start location named by it.
  Ref<GameObject> CargoTrailerPositions;
  /// The large map's location markers, each named by its location with a child "Text".
  std::vector<Ref<GameObject>> MiniMapBigLocations;
  /// Distance labels of the job details; left as they are.
  std::vector<Ref<Text>> DistanceBtxCountriesText;

  // --- job, cargo and difficulty --------------------------------------------------------------
  /// The job list in index order.
  std::vector<Ref<JobDetail>> jobDetails;
  /// Confirms the chosen job; children "Unlocked" and "Locked".
  Ref<GameObject> LetsPlayBtn;
  Ref<GameObject> CantSelectAnimalError;
  /// The rewarded advert's result panel.
  Ref<GameObject> RewardedOrNotPanel;
  Ref<Text> RewardedOrNotPanelTitleText;
  Ref<Text> RewardedOrNotPanelDesText;
  /// The chase camera's own camera, switched off while the cargo preview camera shows the trailer.
  Ref<Camera> vehicleCamera;

  // --- cockpit ----------------------------------------------------------------------------------
  Ref<SteeringWheelControl> steeringWheelController;
  /// Drive and Reverse labels; the Reverse label's object carries the reversing beeper.
  Ref<Text> DriveText;
  Ref<Text> ReverseText;
  Ref<Text> ControlSideText;
  /// Has children "Option (1)" and "Option (2)" whose images mark the chosen side.
  Ref<GameObject> ControlSideBg;
  Ref<Button> ArrowsBtn;
  Ref<Button> SteeringBtn;
  Ref<Button> TiltBtn;
  /// Per steering mode, children "Left" and "Right" with that side's controls.
  Ref<GameObject> ArrowsSidesHolder;
  Ref<GameObject> SteeringSidesHolder;
  Ref<GameObject> TiltSidesHolder;
  Ref<GameObject> EngineOn;
  Ref<GameObject> EngineOff;
  /// Points at the engine button when the player presses the gas with the engine off.
  Ref<GameObject> EngineArrowIndicator;
  /// The engine button shows "on": the engine runs or is starting.
  bool isEngineRunning = false;
  Ref<GameObject> SideMirrorLeft;
  Ref<GameObject> SideMirrorRight;
  Ref<GameObject> LightOff;
  Ref<GameObject> LightLowBeam;
  Ref<GameObject> LightHighBeam;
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
  /// The pedals, the steering arrows and the on-screen wheel.
  Ref<RectTransform> Gas;
  Ref<RectTransform> Handbrake;
  Ref<RectTransform> LeftArrow;
  Ref<RectTransform> RightArrow;
  Ref<RectTransform> Steering;
  std::shared_ptr<const AudioClip> HandBrakeClip;
  std::shared_ptr<const AudioClip> HandBrakePressureClip;
  Ref<Slider> EngineRPMSlider;
  Ref<Slider> FuelSlider;
  Ref<Slider> GearSlider;
  Ref<Text> CameraNumberText;
  /// The orbit-view hint icon.
  Ref<Image> Camera360;
  Ref<GameObject> MiniMapBig;
  /// The speed-limit adjuster and its toggle button's icon and label.
  Ref<GameObject> SpeedChangeHolder;
  Ref<Image> SpeedIcon;
  Ref<Text> SpeedText;
  Ref<Text> TruckMaxSpeedText;
  /// The feedback mail and the store page (settings from content).
  std::string SupportEmail;
  std::string StoreHost;
  std::string PackageIdentifier;

  // --- fuel -------------------------------------------------------------------------------------
  /// The fuel lamp; its object's sound source plays the warning.
  Ref<Image> FuelImage;
  /// The fuel pop-up and its close button (also opened by a fuel station).
  Ref<GameObject> FuelPopUp;
  Ref<GameObject> FuelPopUpCloseBtn;
  Ref<GameObject> FuelRefilledOrNot;
  Ref<Text> FuelRefilledOrNOtText;
  Ref<Text> RefillAmountText;
  int ReFillFuelTankAmount = 100;
  /// The empty-tank pop-up has opened and no refill has answered it yet.
  bool IsFuelPopUpCoCalled = false;

  // --- end of the job ---------------------------------------------------------------------------
  int RecklessDeduction = 0;
  /// Drawn at set-up: 10 to 49.
  int OnTimeBonus = 0;
  int TotalJobGold = 0;
  int StoppedAtCheckPointReward = 0;
  int NotStoppedAtCheckPointReward = 0;
  Ref<Text> GoldRewardedText;
  Ref<Text> RecklessDeductionText;
  Ref<Text> OnTimeBonusText;
  Ref<Text> TotalJobGoldText;
  Ref<GameObject> CompletePanel;
  Ref<GameObject> GameOverPanel;
  /// The game-over panel's main page and its difficulty page.
  Ref<GameObject> GameOverHolder;
  Ref<GameObject> GameOverModeSelection;
  Ref<GameObject> JobCargoSelectionPanel;
  Ref<GameObject> ModeSelectionPanel;
  /// The parking animation at the finish; enabled only while the job completes.
  Ref<Image> ParkingImage;

  /// Bright red, white and green of the lamps and labels.
  static constexpr glm::vec3 kRed{1.0f, 0.0f, 0.0f};
  static constexpr glm::vec3 kWhite{1.0f, 1.0f, 1.0f};
  static constexpr glm::vec3 kGreen{0.0f, 1.0f, 0.0f};
  static constexpr int kCameraViews = 7;
  static constexpr int kMaxSpeedSteps = 3;
  static constexpr float kKmhPerSpeedStep = 3.0f;
  static constexpr int kFreeCash = 50;

  // --- bound operations -------------------------------------------------------------------------
  /// Every cockpit button by name (compared exactly); an unknown name does nothing.
  void OnBtnClick(std::string_view btnname);
  void OnHandBrakeDown();
  void OnHandBrakeUp();
  void OnGasPressedCheckIsEngineStart();
  /// "Arrows", "Steering" or "Tilt"; any other name only lays the controls out again.
  void SetVehicleControl(std::string_view control);
  /// -1 or +1 from the control page's arrows; 0 refreshes.
  void ChangeControlSide(int LeftOrRight);
  /// +1 or -1 from the speed arrows.
  void ChangeTruckSpeed(int value);
  /// Leaves the drive for the named scene.
  void GoToScene(std::string_view SceneName);
  /// Restarts the same job from scratch.
  void IsRestarting();
  void UpdateCash();
  /// Passes the status to the ad break, and restarts its timer when asked.
  void SetAutoAdStatus(std::string_view countdownstatus, bool resettimeornot);
  /// The trailer is coupled and its half-second freeze is over: the route map and the
  /// destination's finish point come up.
  void OnTrailerAttached();
  /// The route map made at coupling, if any.
  GameObject* RouteMap() const { return route_map_.Get(); }
  /// How often the finish and the ground have started their sequence in this drive.
  int JobCompleteCalls() const { return job_complete_calls_; }
  int GameOverCalls() const { return game_over_calls_; }
  /// Sends the job's rating ("Like" or "Dislike") with its title.
  void CargoJobLikeDislikeFeedback(std::string_view LikeOrDislike);
  /// Fills every job label from the chosen job once its cargo is set up; shows the pause button.
  void FillJobDetails();
  /// The result of the "PlayFreeCash" advert.
  void FreeGoldRewardedOrNot(bool isrewarded);
  /// Bound to each job entry with its index.
  void SelectJobCargo(int jobindex);
  /// Bound to the mini map button.
  void MiniMapNearOrFarSwitch();
  /// The environment made at set-up, if any.
  GameObject* GetEnvironment() const { return Environment.Get(); }

  // --- timed routines ---------------------------------------------------------------------------
  Routine PauseCo();
  Routine ApplyBreakCo();
  Routine ReverseLightCo();
  /// Started by the vehicle when the level first drops to 1 or below.
  Routine FuelWarningCo();
  Routine FuelPopUpCo();
  Routine FuelRefilledOrNotCo();
  /// Started by the vehicle at the finish point.
  Routine OnJobCompleteCo();
  /// Started by the ground's first cargo contact; a second start while one runs does nothing.
  Routine OnGameOver();
  /// The drive's set-up after the first frame: environment, trailer, vehicle, controls, sky.
  Routine StartingCo();
  /// The result of the "UnlockCargoItem" advert.
  Routine UnlockCargoItemOrNot(bool isrewarded);

  // --- internal steps, public for the vehicle and the scene -------------------------------------
  void SetControlSides();
  void SetControlBtnsPositions();
  void SetControlBtns(bool arrows, bool steering, bool tilt);
  void FixedCamera(int number);
  void WeatherPopUpF();
  void OffCamera360icon();
  /// The belt's lamp and warning, working on this drive's fields.
  SeatBeltReminder SeatBelt();
  /// The open-belt warning: starts when above the belt speed, stops (lamp red) when back under.
  void StartSeatBeltWarning();
  void StopSeatBeltWarning();

  /// The player's tractor, when it is this game's controller.
  TractorController* Vehicle() const;
  /// The cockpit's state, for the interface and for tests.
  const std::string& GetLightState() const { return LightState; }
  const std::string& GetSideMirrorState() const { return SideMirrorState; }
  int GetCameraNumber() const { return CameraNumber; }
  int GetMaxSpeedStep() const { return MaxSpeedStep; }
  int GetCurrentControlSide() const { return CurrentControlSide; }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Resume();
  void LightCycle();
  void MirrorCycle();
  void CameraCycle();
  void ShowCamera360Fading();
  void SetIndicators(int state);
  void DriveGear();
  void ReverseGear();
  void FastenSeatBelt();
  void ToggleMiniMapBig();
  void ToggleSpeedChangeHolder();
  void ShowMaxSpeed();
  void OpenFeedbackMail();
  void OpenStorePage();
  void PlayHorn();
  void PlayWeather();
  void ShowControlPage(bool control);
  void UpdateIndicatorSound(TractorController& vehicle);
  void CheckEmptyTank(TractorController& vehicle);
  void RefillFuelTank();
  void WatchVideoAd();
  void CloseFuelPopUp();
  void SetFuelLamp(const glm::vec3& colour);
  AudioSource* FuelLampSound() const;
  void ShowFuelMessage(std::string_view message);
  /// The short notice that "Tilt" found no motion sensor and the arrows steer.
  void SayNoMotionSensor();
  void ShowGameOverModeSelection();
  /// The job, cargo and difficulty choice: each button's step, partly done where it needs the
  /// job list and the trailer's cargo set-up.
  void OpenJobCargoSelection();
  void ConfirmJob();
  void ChooseDifficulty(std::string_view mode);
  void RestartWithDifficulty(std::string_view mode);
  /// Loads the chosen job's cargo on the trailer; false while there is no job list and cargo
  /// set-up to take it from.
  bool SetUpJobCargo();
  /// The trailer's cargo set-up, remembered at set-up or found in the scene; null without one.
  VehicleCargoSetup* CargoSetup();
  /// The entry of `CurrentJobIndex`; null when the list has none at that index.
  JobDetail* CurrentJob() const;
  /// The chosen trailer at the start location's trailer point, raised by its own height.
  void PlaceTrailer();
  /// Clock, season and weather from the stored choices; unknown ones change nothing.
  void ApplyStoredSky();
  /// The chase camera's own camera: the scene's, or the active player camera's.
  Camera* ChaseCamera() const;
  void ShowLetsPlayLock(bool unlocked);
  void StoreVehicleFuel() const;
  float InterfaceAlpha() const;
  static void PlayClick();
  static void Colour(const Ref<Text>& text, const glm::vec3& colour, float alpha);

  std::string LightState = "Off";
  std::string SideMirrorState = "Off";
  int CameraNumber = 1;
  int MaxSpeedStep = 0;
  int CurrentControlSide = 1;
  Ref<GameObject> Environment;
  Ref<VehicleCargoSetup> vehicleCargoSetup;
  Ref<GameObject> route_map_;
  bool game_over_running_ = false;
  int job_complete_calls_ = 0;
  int game_over_calls_ = 0;
};

}  // namespace fm
