/*
 * Hands the menu's scene objects, sound clips and object lists to a SceneReferenceList, pairing a
 * member with its own name as text. The body is one straight run of Require calls in the three
 * groups of the class: navigation, showroom, then trailer, start and destination. It changes
 * nothing in the menu; what becomes of an entry is up to the list.
 */
#include "game/menu/GamePlayUIController.h"
#include "platform/core/SceneReferences.h"

namespace fm {

// The compiler does not match the text against the member, so a renamed field needs both halves of
// its line edited. No reference is tested for null before it is passed on.
void GamePlayUIController::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("MedievelBg", MedievelBg);
  list.Require("SoftBg", SoftBg);
  list.Require("BgMusic", BgMusic);
  list.Require("LoadingPanel", LoadingPanel);
  list.Require("MainScreenPanel", MainScreenPanel);
  list.Require("SettingsPanel", SettingsPanel);
  list.Require("FeedbackPanel", FeedbackPanel);
  list.Require("SearchingJobPanel", SearchingJobPanel);
  list.Require("JobSearchObj", JobSearchObj);
  list.Require("LocationPanel", LocationPanel);
  list.Require("DestinationPanel", DestinationPanel);
  list.Require("TrailerSlectionPanel", TrailerSlectionPanel);
  list.Require("VehiclesHolder", VehiclesHolder);
  list.Require("TrailersHolder", TrailersHolder);
  list.Require("LoadingPanelText", LoadingPanelText);
  list.Require("TruckUpgradePanel", TruckUpgradePanel);
  list.Require("Camera360Panel", Camera360Panel);
  list.Require("TimeLineObj", TimeLineObj);
  list.Require("FreeLookCameraObj", FreeLookCameraObj);
  list.Require("FadeCanvas", FadeCanvas);
  list.Require("HornsClips", HornsClips);
  list.Require("HornAudioSource", HornAudioSource);
  list.Require("IntroTruck", IntroTruck);
  list.Require("SkipIntroBtn", SkipIntroBtn);
  list.Require("RotateCamera", RotateCamera);
  list.Require("Camera1", Camera1);
  list.Require("Camera2", Camera2);
  list.Require("BBLoadingPanel", BBLoadingPanel);
  list.Require("MainEnvirnment", MainEnvirnment);
  list.Require("RewardedOrNotPanel", RewardedOrNotPanel);
  list.Require("RewardedOrNotPanelTitleText", RewardedOrNotPanelTitleText);
  list.Require("RewardedOrNotPanelDesText", RewardedOrNotPanelDesText);

  // The per-vehicle number tables (price, weight, speed, torque, rpm, fuel) are not passed on
  // here. The showroom checks its index against their length instead.
  list.Require("NotEnoughCurrenyObj", NotEnoughCurrenyObj);
  list.Require("NotEnoughCurrencyText", NotEnoughCurrencyText);
  list.Require("TotalCashText", TotalCashText);
  // The order counts: an element's position is the vehicle number used for ownership, price and
  // the stored current vehicle.
  list.Require("Trucks", Trucks);
  list.Require("TruckWeightSlider", TruckWeightSlider);
  list.Require("TruckSpeedSlider", TruckSpeedSlider);
  list.Require("TruckTorqueSlider", TruckTorqueSlider);
  list.Require("TruckRpmSlider", TruckRpmSlider);
  list.Require("TruckFuelCapacitySlider", TruckFuelCapacitySlider);
  list.Require("SelectTruckObj", SelectTruckObj);
  list.Require("SelectedTruckObj", SelectedTruckObj);
  list.Require("BuyWithCashObj", BuyWithCashObj);
  list.Require("TruckSpeedText", TruckSpeedText);
  list.Require("TruckTorqueText", TruckTorqueText);
  list.Require("TruckRpmText", TruckRpmText);
  list.Require("TruckFuelCapacityText", TruckFuelCapacityText);
  list.Require("TruckWeightText", TruckWeightText);
  list.Require("CurrentTruckNmbrText", CurrentTruckNmbrText);
  list.Require("FixedCamera", FixedCamera);
  list.Require("Camera360Cam", Camera360Cam);
  list.Require("Camera360CamTarget", Camera360CamTarget);

  list.Require("LocationSelectedBtn", LocationSelectedBtn);
  list.Require("DestinationSelectedBtn", DestinationSelectedBtn);
  // These four lists are searched by object name, so their order is free, but a name must equal
  // the location text exactly.
  list.Require("StartingLocationBtns", StartingLocationBtns);
  list.Require("DestinationLocationBtns", DestinationLocationBtns);
  list.Require("StartingLocationHighlighting", StartingLocationHighlighting);
  list.Require("DestinationLocationHighlighting", DestinationLocationHighlighting);
  // Position plus one is the trailer number in the unlock key, so reordering would move unlocks to
  // other models.
  list.Require("Trailers", Trailers);
  list.Require("TrailerPlayerBtn", TrailerPlayerBtn);
}

}  // namespace fm
