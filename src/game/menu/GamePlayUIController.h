#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fm {

class AudioClip;
class AudioSource;
class Button;
class CPInterstitialAd;
class Slider;
class Text;

/// The menu between drives: its screens and the moves between them, the intro, the pacing of
/// its small interstitials and the road into a drive; the garage's showroom with purchases and
/// the cash labels; the trailer, start-location and destination choice handed to the drive.
class GamePlayUIController final : public Component {
 public:
  // --- navigation -------------------------------------------------------------------------------
  std::shared_ptr<const AudioClip> MedievelBg;
  std::shared_ptr<const AudioClip> SoftBg;
  Ref<AudioSource> BgMusic;
  Ref<GameObject> LoadingPanel;
  Ref<GameObject> MainScreenPanel;
  Ref<GameObject> SettingsPanel;
  Ref<GameObject> FeedbackPanel;
  Ref<GameObject> SearchingJobPanel;
  /// The job-search map animation on the job-search screen.
  Ref<GameObject> JobSearchObj;
  Ref<GameObject> LocationPanel;
  Ref<GameObject> DestinationPanel;
  Ref<GameObject> TrailerSlectionPanel;
  /// Parents of the showroom's vehicle models and of its trailer models.
  Ref<GameObject> VehiclesHolder;
  Ref<GameObject> TrailersHolder;
  Ref<Text> LoadingPanelText;
  Ref<GameObject> TruckUpgradePanel;
  Ref<GameObject> Camera360Panel;
  /// The intro: a timeline with its own cameras; it calls TimeLineOnFrontCanvas at its end.
  Ref<GameObject> TimeLineObj;
  Ref<GameObject> FreeLookCameraObj;
  Ref<GameObject> FadeCanvas;
  std::vector<std::shared_ptr<const AudioClip>> HornsClips;
  Ref<AudioSource> HornAudioSource;
  int CurrentHorn = 0;
  /// The cross-promotion's full-screen promotion, shown on the way back from a drive.
  Ref<CPInterstitialAd> cpInterstitialAd;
  /// The vehicle model the first-ever intro shows.
  Ref<GameObject> IntroTruck;
  Ref<GameObject> SkipIntroBtn;
  Ref<GameObject> RotateCamera;
  Ref<GameObject> Camera1;
  Ref<GameObject> Camera2;
  /// Small-interstitial requests since the last small interstitial, over the whole run.
  static inline int miniadinterval = 0;
  /// The "PLAY IN" countdown shown before a drive while ads are not removed.
  Ref<GameObject> BBLoadingPanel;
  /// The menu's 3D scene; destroyed before the drive is loaded.
  Ref<GameObject> MainEnvirnment;
  /// Result pop-up of the menu's rewarded adverts.
  Ref<GameObject> RewardedOrNotPanel;
  Ref<Text> RewardedOrNotPanelTitleText;
  Ref<Text> RewardedOrNotPanelDesText;
  /// The feedback mail and the store page (settings from content).
  std::string SupportEmail;
  std::string StoreHost;
  std::string PackageIdentifier;

  // --- showroom ---------------------------------------------------------------------------------
  Ref<GameObject> NotEnoughCurrenyObj;
  Ref<Text> NotEnoughCurrencyText;
  /// Every label of the menu that shows the cash.
  std::vector<Ref<Text>> TotalCashText;
  /// One model per vehicle; the index is the vehicle number everywhere.
  std::vector<Ref<GameObject>> Trucks;
  std::vector<bool> TrucksUnlockedOrNot;
  std::vector<int> TruckUnlockedCashPrice;
  std::vector<float> TruckWeight;
  std::vector<float> TruckSpeed;
  std::vector<float> TruckTorque;
  std::vector<float> TruckRpm;
  std::vector<float> TruckFuelCapacity;
  Ref<Slider> TruckWeightSlider;
  Ref<Slider> TruckSpeedSlider;
  Ref<Slider> TruckTorqueSlider;
  Ref<Slider> TruckRpmSlider;
  Ref<Slider> TruckFuelCapacitySlider;
  Ref<GameObject> SelectTruckObj;
  Ref<GameObject> SelectedTruckObj;
  /// The buy button; the first text among its children shows the price.
  Ref<GameObject> BuyWithCashObj;
  Ref<Text> TruckSpeedText;
  Ref<Text> TruckTorqueText;
  Ref<Text> TruckRpmText;
  Ref<Text> TruckFuelCapacityText;
  Ref<Text> TruckWeightText;
  Ref<Text> CurrentTruckNmbrText;
  int TruckShowing = 0;
  Ref<GameObject> FixedCamera;
  Ref<GameObject> Camera360Cam;
  /// What the orbit camera circles.
  Ref<GameObject> Camera360CamTarget;
  /// "Vehicles", "Main" or "Trailers": the screen that opened the 360-degree view.
  std::string Camera360callFrom = "None";
  int hiddentap = 0;

  // --- trailer, start and destination -----------------------------------------------------------
  /// The confirm buttons have the children "Unlocked" and "Locked".
  Ref<GameObject> LocationSelectedBtn;
  Ref<GameObject> DestinationSelectedBtn;
  /// Location buttons, each named by the location it passes.
  std::vector<Ref<Button>> StartingLocationBtns;
  std::vector<Ref<Button>> DestinationLocationBtns;
  std::vector<Ref<GameObject>> StartingLocationHighlighting;
  /// Each has a child "StartOrFinishText".
  std::vector<Ref<GameObject>> DestinationLocationHighlighting;
  std::string StartingLocation = "None";
  std::string DestinationLocation = "None";
  /// Trailer n is element n - 1.
  std::vector<Ref<GameObject>> Trailers;
  int CurrentTrailer = 1;
  /// Go button of the trailer screen; children "Unlocked" and "Locked".
  Ref<GameObject> TrailerPlayerBtn;

  static constexpr int kFreeCash = 50;
  static constexpr int kHiddenCash = 150000;
  static constexpr int kHiddenTaps = 15;
  static constexpr int kMiniAdEvery = 4;

  // --- navigation operations --------------------------------------------------------------------
  Routine LoadGameAssets();
  void TimeLineOnFrontCanvas();
  void SkipIntro();
  Routine ShowInterCo();
  Routine ShowInterAdCoMini();
  void OnSettingsClick();
  void OnFeedbackClick();
  void OnGarageClick();
  /// Leaves the menu for the driving tutorial.
  void OnTutorialClick();
  void OnNextClick();
  /// Closes the named screen (compared exactly); an unknown name only clicks.
  void BackFrom(std::string_view name);
  void LetsPlay();
  Routine GoingInPlayModeCo();
  void LoadPlayModeScene();
  void BackToMain();
  void QuitGame();
  void GiveFeedback();
  void OpenMail();
  void PlayHorn();

  // --- showroom operations ----------------------------------------------------------------------
  /// +1 next, -1 previous; wraps at both ends.
  void TViewTrucks(int LeftOrRight);
  void TruckProperties();
  void TSelectThisTruck();
  void TPurchaseThisTruckWithCash();
  void NotEnoughCurrency(std::string_view message);
  /// Owns every vehicle and selects the one on show.
  void UnlockAllTrucks();
  void UpdateCash();
  /// "Vehicles", "Main" or "Trailers".
  void Show360Camera(std::string_view callfrom);
  void TTakeScreenshotOfTruck();
  void FreeCash();
  Routine FreeGoldRewardedOrNot(bool isrewarded);
  void HiddenGold();

  // --- trailer, start and destination operations ------------------------------------------------
  /// +1 next, -1 previous; wraps at both ends.
  void SelectTrailer(int leftright);
  void TrailerUnlockStatus();
  void SelectTrailerAndGo();
  Routine TrailerUnlockedOrNot(bool isrewarded);
  void SelectLocation(std::string_view obj);
  void LocationSelected();
  Routine LocationUnlockedOrNot(bool isrewarded);
  void SelectDestination(std::string_view obj);
  void DestinationSelected();

  /// The number of vehicles in the showroom.
  int VehicleCount() const { return static_cast<int>(Trucks.size()); }

  void DeclareSceneReferences(SceneReferenceList& list) const override;

 protected:
  void OnCreated() override;

 private:
  void PlaySfx(std::string_view name) const;
  void StartMiniAdRequest();
  /// Shows exactly the model at `TruckShowing` among the vehicle models.
  void ShowTruckModel(bool shown);
  void SetTruckTitle();
  /// Points the showroom back at the stored current vehicle.
  void ShowCurrentTruck();
  /// The result pop-up for 2 s of real time.
  Routine ShowRewardedResult(std::string title, std::string description);
  /// The stored current vehicle, or 0 when the stored index is outside the showroom.
  int StoredCurrentTruck() const;
};

}  // namespace fm
