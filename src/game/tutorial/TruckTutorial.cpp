/*
 * Brings the tutorial drive up, keeps its gauges and indicator sound current, and takes the player
 * out again. StartingCo works behind the loading panel through camera, steering and an ad, then
 * hands over to TruckTutorialWalkThrough; the end of the cards comes back through EndWalkthrough,
 * and Leave loads the next scene. The vehicle is looked up from Truck at each use, so a missing
 * one skips the step. The steering type is a shared setting, borrowed in StartingCo and restored
 * in OnDestroyed.
 */
#include "game/tutorial/TruckTutorial.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/data/PreferenceKeys.h"
#include "game/drive/MiniMapFollower.h"
#include "game/drive/TractorController.h"
#include "game/menu/AudioController.h"
#include "game/tutorial/TruckTutorialWalkThrough.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReferences.h"
#include "platform/core/Shown.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/SteeringWheelControl.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace fm {

void TruckTutorial::OnCreated() {
  LinkVehicle();
  StartRoutine(StartingCo(), "StartingCo");
}

void TruckTutorial::OnFirstFrame() {
  // A vehicle made in the same batch as the tutorial is there only now.
  LinkVehicle();
  const float alpha = InterfaceAlpha();
  if (Text* text = DriveText.Get()) text->color = glm::vec4(kRed, alpha);
  if (Text* text = ReverseText.Get()) text->color = glm::vec4(kWhite, alpha);
  MiniMapFollower* map = miniMapFollower.Get();
  if (map != nullptr && Truck.Get() != nullptr) map->SetPlayer(*Truck.Get());
  if (SteeringWheelControl* wheel = steeringWheelController.Get()) wheel->Init();
}

void TruckTutorial::OnDestroyed() {
  // The wheel is the tutorial's choice, not the player's: the next drive steers as chosen.
  if (controller_taken_) VehicleKitSettings::SetControllerType(controller_before_);
}

void TruckTutorial::LinkVehicle() {
  if (TractorController* vehicle = Vehicle()) {
    // LinkVehicle runs from both OnCreated and OnFirstFrame, so a vehicle already tied to this
    // tutorial is left alone.
    if (vehicle->truckTutorial.Get() != this) vehicle->DriveInTutorial(*this);
  }
}

TractorController* TruckTutorial::Vehicle() const {
  GameObject* truck = Truck.Get();
  return truck != nullptr ? truck->GetComponentInChildren<TractorController>(true) : nullptr;
}

// Prefers the registered player camera and falls back to the first one in the engine. StartingCo
// registers what it finds here, so later calls normally take the first path.
VehicleCamera* TruckTutorial::PlayerCamera() const {
  if (VehicleCamera* camera = VehicleSceneManager::ActivePlayerCamera()) return camera;
  return GetEngine().FindFirstOfType<VehicleCamera>();
}

void TruckTutorial::SetNearClip() const {
  VehicleCamera* camera = PlayerCamera();
  if (Camera* view = camera ? camera->ViewCamera() : nullptr) view->near_clip = kNearClip;
}

float TruckTutorial::InterfaceAlpha() const { return pref::Transparency.Get(); }

void TruckTutorial::PlayClick() { AudioController::Instance().PlaySFX("BtnClick"); }

Routine TruckTutorial::StartingCo() {
  if (Text* text = LoadingText.Get()) text->SetText("LOADING TUTORIAL");
  SetShown(LoadingPanel, true);
  co_await WaitRealSeconds{1.0};

  // Comes after the first wait, under the loading panel, so the player does not see the view jump
  // to the truck.
  if (VehicleCamera* camera = PlayerCamera()) {
    camera->SetTarget(Truck.Get());
    VehicleSceneManager::SetActivePlayerCamera(camera);
  }
  SetNearClip();
  // Saves the player's choice once. If the routine ran again, the steering wheel set below would
  // be saved as that choice and OnDestroyed would restore the wrong type.
  if (!controller_taken_) {
    controller_before_ = VehicleKitSettings::ControllerType();
    controller_taken_ = true;
  }
  VehicleKitSettings::SetControllerType(MobileController::SteeringWheel);
  co_await WaitRealSeconds{1.0};

  ShowMaxSpeed();
  AdsManager::Instance().ShowInterstitial(true);
  // The loading panel stays up until the ad is done with, so the first card does not appear while
  // the ad is still running.
  co_await WaitUntil{[] { return AdsManager::Instance().MoveOnAfterAd(); }};

  SetShown(LoadingPanel, false);
  SetShown(PlayPanel, true);
  SetShown(TempInstructionsHolder, true);
  started_ = true;
  if (auto* walk = Owner().GetComponent<TruckTutorialWalkThrough>()) {
    // started_ is already true by now, so Started() holds when the first card appears.
    walk->ShowFirstInstruction();
  } else {
    // With no walkthrough on this object no card could lead to the closing button, so it is
    // offered straight away.
    EndWalkthrough();
  }
}

// Reached through the "LoadingHome" button name, which the walkthrough sends after its last card;
// the scene changes later, when LetsGo is pressed.
void TruckTutorial::EndWalkthrough() {
  SetShown(TempInstructionsHolder, false);
  pref::IsTruckTutorial.Set("No");
  SetShown(LetsGo, true);
}

void TruckTutorial::Leave() {
  PlayClick();
  SetShown(PlayPanel, false);
  if (Text* text = LoadingText.Get()) text->SetText("LOADING HOME");
  SetShown(LoadingPanel, true);
  GetEngine().Scenes().Load("GamePlay");
}

void TruckTutorial::OnFrame() {
  // UpdateIndicatorSound uses the active vehicle without a null check of its own and relies on
  // this one.
  if (VehicleSceneManager::ActivePlayerVehicle() != nullptr) UpdateIndicatorSound();
}

void TruckTutorial::UpdateIndicatorSound() {
  VehicleController* vehicle = VehicleSceneManager::ActivePlayerVehicle();
  AudioSource* sound = IndicatorAudioSource.Get();
  if (vehicle->indicator_state == IndicatorState::Off) {
    // Starting from zero lets the next indicator press begin with a full blink and its tick.
    vehicle->indicator_timer = 0.0f;
    if (sound != nullptr && sound->IsPlaying()) sound->Stop();
    return;
  }
  // One tick at the start of each blink: the lamps are lit for the first half second.
  if (sound != nullptr) {
    if (vehicle->indicator_timer >= 0.5f) {
      if (sound->IsPlaying()) sound->Stop();
    } else if (!sound->IsPlaying() && vehicle->indicator_timer <= 0.05f) {
      // Starts a tick within the first 0.05 seconds of a blink and not later: a short clip that
      // has ended by 0.3 seconds is not played a second time in the same blink.
      sound->Play();
    }
  }
  // A blink lasts one second, with the sound stopped from 0.5 on; going back to zero opens the
  // window for the next tick.
  if (vehicle->indicator_timer >= 1.0f) vehicle->indicator_timer = 0.0f;
}

void TruckTutorial::ShowEngineState(bool running) {
  SetShown(EngineOff, !running);
  SetShown(EngineOn, running);
  isEngineRunning = running;
}

void TruckTutorial::ShowEngineRpm(float rpm, float max_rpm) {
  Slider* gauge = EngineRPMSlider.Get();
  if (gauge == nullptr) return;
  // The range follows the engine's maximum and is set before the value, so the needle is placed on
  // the right scale.
  if (gauge->MaxValue() != max_rpm) gauge->SetRange(0.0f, max_rpm);
  gauge->SetValue(rpm);
}

void TruckTutorial::DeclareSceneReferences(SceneReferenceList& list) const {
  list.Require("LetsGo", LetsGo);
  list.Require("TempInstructionsHolder", TempInstructionsHolder);
  list.Require("Truck", Truck);
  list.Require("PlayPanel", PlayPanel);
  list.Require("LoadingPanel", LoadingPanel);
  list.Require("LoadingText", LoadingText);
  list.Require("DriveText", DriveText);
  list.Require("ReverseText", ReverseText);
  list.Require("CameraNumberText", CameraNumberText);
  list.Require("WheelCameraPosition", WheelCameraPosition);
}

}  // namespace fm
