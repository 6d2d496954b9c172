/*
 * Registers the controller's scene references by handing the list a name and a member for each, in
 * groups that follow the stages of a drive. Each name is spelled exactly like its member, so
 * renaming a member means changing both. Nothing is assigned or looked up here, and methods that
 * use the references still test them for null.
 */
#include "game/drive/PlayController.h"
#include "platform/core/SceneReferences.h"

namespace fm {

// vehicleCamera is not in the list; ChaseCamera copes with an unset one by using the active player
// rig.
void PlayController::DeclareSceneReferences(SceneReferenceList& list) const {
  // The drive and its labels.
  list.Require("PlayPanel", PlayPanel);
  list.Require("PausePanel", PausePanel);
  list.Require("PauseJobDescriptionSection", PauseJobDescriptionSection);
  list.Require("ControlSideSection", ControlSideSection);
  list.Require("PauseBtn", PauseBtn);
  list.Require("FinishPoints", FinishPoints);
  // Both job endings show this panel around the interstitial and hide it again when the result
  // panel opens.
  list.Require("LoadingPanel", LoadingPanel);
  list.Require("LoadingText", LoadingText);
  list.Require("JobTitleTexts", JobTitleTexts);
  list.Require("FromCountryTexts", FromCountryTexts);
  list.Require("ToCountryTexts", ToCountryTexts);
  list.Require("RewardAmountText", RewardAmountText);
  list.Require("TotalCashText", TotalCashText);
  // TODO(merge): list.Require("_adBrake", _adBrake); once the drive places its ad break.
  list.Require("MiniMapBase", MiniMapBase);
  list.Require("miniMapFollower", miniMapFollower);
  list.Require("_GamePlayVehiclesHandler", _GamePlayVehiclesHandler);
  list.Require("CargoTrailerPositions", CargoTrailerPositions);
  list.Require("MiniMapBigLocations", MiniMapBigLocations);

  // Job, cargo and difficulty.
  list.Require("jobDetails", jobDetails);
  // The reference alone is not enough: ShowLetsPlayLock looks for direct children named "Unlocked"
  // and "Locked" and skips those it cannot find.
  list.Require("LetsPlayBtn", LetsPlayBtn);
  list.Require("CantSelectAnimalError", CantSelectAnimalError);
  // Shows the result of a cargo unlock for two seconds; the cash ad reports through
  // FuelRefilledOrNot instead.
  list.Require("RewardedOrNotPanel", RewardedOrNotPanel);
  list.Require("RewardedOrNotPanelTitleText", RewardedOrNotPanelTitleText);
  list.Require("RewardedOrNotPanelDesText", RewardedOrNotPanelDesText);

  // Cockpit.
  list.Require("steeringWheelController", steeringWheelController);
  list.Require("DriveText", DriveText);
  list.Require("ReverseText", ReverseText);
  list.Require("ControlSideText", ControlSideText);
  // Needs children named "Option (1)" and "Option (2)", each with an Image, for the chosen side to
  // be coloured.
  list.Require("ControlSideBg", ControlSideBg);
  list.Require("ArrowsBtn", ArrowsBtn);
  list.Require("SteeringBtn", SteeringBtn);
  list.Require("TiltBtn", TiltBtn);
  list.Require("ArrowsSidesHolder", ArrowsSidesHolder);
  list.Require("SteeringSidesHolder", SteeringSidesHolder);
  list.Require("TiltSidesHolder", TiltSidesHolder);
  list.Require("EngineOn", EngineOn);
  list.Require("EngineOff", EngineOff);
  list.Require("EngineArrowIndicator", EngineArrowIndicator);
  list.Require("SideMirrorLeft", SideMirrorLeft);
  list.Require("SideMirrorRight", SideMirrorRight);
  list.Require("LightOff", LightOff);
  list.Require("LightLowBeam", LightLowBeam);
  list.Require("LightHighBeam", LightHighBeam);
  list.Require("WeatherPopUp", WeatherPopUp);
  list.Require("WeatherMale", WeatherMale);
  list.Require("HornClips", HornClips);
  list.Require("HornAudioSource", HornAudioSource);
  list.Require("WeatherAudioSource", WeatherAudioSource);
  list.Require("SeatBeltAudioSource", SeatBeltAudioSource);
  list.Require("TruckBrakeAudioSource", TruckBrakeAudioSource);
  list.Require("IndicatorAudioSource", IndicatorAudioSource);
  list.Require("SeatBeltWarning", SeatBeltWarning);
  list.Require("SeatBeltFastened", SeatBeltFastened);
  list.Require("SeatbeltImage", SeatbeltImage);
  // This and the next four are the controls that SetControlBtnsPositions moves, so their placement
  // in the scene lasts only until a layout is applied.
  list.Require("Gas", Gas);
  list.Require("Handbrake", Handbrake);
  list.Require("LeftArrow", LeftArrow);
  list.Require("RightArrow", RightArrow);
  list.Require("Steering", Steering);
  list.Require("HandBrakeClip", HandBrakeClip);
  list.Require("HandBrakePressureClip", HandBrakePressureClip);
  list.Require("EngineRPMSlider", EngineRPMSlider);
  list.Require("FuelSlider", FuelSlider);
  list.Require("GearSlider", GearSlider);
  list.Require("CameraNumberText", CameraNumberText);
  list.Require("Camera360", Camera360);
  list.Require("MiniMapBig", MiniMapBig);
  list.Require("SpeedChangeHolder", SpeedChangeHolder);
  list.Require("SpeedIcon", SpeedIcon);
  list.Require("SpeedText", SpeedText);
  list.Require("TruckMaxSpeedText", TruckMaxSpeedText);

  // Fuel.
  list.Require("FuelImage", FuelImage);
  list.Require("FuelPopUp", FuelPopUp);
  list.Require("FuelPopUpCloseBtn", FuelPopUpCloseBtn);
  // Besides refill results, this panel carries the cash ad's outcome and the notice about a
  // missing motion sensor, so a newer message replaces an older one.
  list.Require("FuelRefilledOrNot", FuelRefilledOrNot);
  list.Require("FuelRefilledOrNOtText", FuelRefilledOrNOtText);
  list.Require("RefillAmountText", RefillAmountText);

  // End of the job.
  list.Require("GoldRewardedText", GoldRewardedText);
  // Filled twice at the end of a job: first with the reckless deduction alone, then with both
  // deductions and a minus sign.
  list.Require("RecklessDeductionText", RecklessDeductionText);
  list.Require("OnTimeBonusText", OnTimeBonusText);
  list.Require("TotalJobGoldText", TotalJobGoldText);
  list.Require("CompletePanel", CompletePanel);
  list.Require("GameOverPanel", GameOverPanel);
  // This and GameOverModeSelection trade places when the player goes on to pick a difficulty after
  // losing.
  list.Require("GameOverHolder", GameOverHolder);
  list.Require("GameOverModeSelection", GameOverModeSelection);
  // Gives way to ModeSelectionPanel once a job is confirmed, which in turn gives way to PlayPanel.
  list.Require("JobCargoSelectionPanel", JobCargoSelectionPanel);
  list.Require("ModeSelectionPanel", ModeSelectionPanel);
  // Serves as the finish animation and as the sign that the job is won. Without it the fill is
  // skipped and OnGameOver has no finish to notice.
  list.Require("ParkingImage", ParkingImage);
}

}  // namespace fm
