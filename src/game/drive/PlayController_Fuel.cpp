/*
 * Handles a low or empty tank: the blinking lamp and its sound, the pop-up, the paid refill and
 * the ad that earns cash for one. IsFuelPopUpCoCalled keeps the pop-up from opening again for the
 * same empty tank until a paid refill clears it. Refill and ad results share one message panel,
 * whose routine is stopped by name and started afresh for each new message.
 */
#include <string>

#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "game/menu/AudioController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

// The sound sits on the lamp's own object; the result is null if either is missing, so callers
// check it.
AudioSource* PlayController::FuelLampSound() const {
  Image* lamp = FuelImage.Get();
  return lamp ? lamp->Owner().GetComponent<AudioSource>() : nullptr;
}

void PlayController::SetFuelLamp(const glm::vec3& colour) {
  if (Image* lamp = FuelImage.Get()) lamp->color = glm::vec4(colour, 1.0f);
}

// Never ends by itself: it blinks once a second until StopRoutine is called with its name, as a
// paid refill does.
Routine PlayController::FuelWarningCo() {
  if (AudioSource* sound = FuelLampSound()) sound->Play();
  while (true) {
    SetFuelLamp(kRed);
    co_await WaitRealSeconds{0.5};
    SetFuelLamp(kWhite);
    co_await WaitRealSeconds{0.5};
  }
}

// The test is for exactly zero, so a tank at 0.01 does not count. The flag is set before the
// routine starts, so repeated calls cannot start a second one.
void PlayController::CheckEmptyTank(TractorController& vehicle) {
  if (vehicle.fuel != 0.0f || IsFuelPopUpCoCalled) return;
  IsFuelPopUpCoCalled = true;
  StartRoutine(FuelPopUpCo(), "FuelPopUpCo");
}

Routine PlayController::FuelPopUpCo() {
  UpdateCash();
  if (AudioSource* sound = FuelLampSound()) sound->Play();
  if (GameObject* popup = FuelPopUp.Get()) popup->Show();
  // Two rounds of half a second red and half a second white take two seconds; then the lamp stays
  // red and the sound stops.
  for (int i = 0; i < 2; ++i) {
    SetFuelLamp(kRed);
    co_await WaitRealSeconds{0.5};
    SetFuelLamp(kWhite);
    co_await WaitRealSeconds{0.5};
  }
  SetFuelLamp(kRed);
  if (AudioSource* sound = FuelLampSound()) sound->Stop();
}

void PlayController::RefillFuelTank() {
  AudioController& audio = AudioController::Instance();
  audio.PlaySFX("BtnClick");
  // A refused payment leaves the tank, the pop-up, the lamp and the flag as they were, and only
  // the message changes.
  if (!GameController::Instance().SpendTotalCash(ReFillFuelTankAmount)) {
    audio.PlaySFX("Error");
    ShowFuelMessage("NOT ENOUGH CASH.\nWATCH VIDEO AD TO EARN CASH");
  } else {
    UpdateCash();
    if (TractorController* vehicle = Vehicle()) vehicle->RefillFuelTank();
    ShowFuelMessage("FUEL TANK REFILLED");
    audio.PlaySFX("Achievement");
    if (GameObject* popup = FuelPopUp.Get()) popup->Hide();
    SetFuelLamp(kWhite);
    if (AudioSource* sound = FuelLampSound()) sound->Stop();
    IsFuelPopUpCoCalled = false;
    StopRoutine("FuelWarningCo");
  }
  // Without the stop, a message at 0 s followed by another at 1.5 s would be hidden at 2 s by the
  // first timer instead of at 3.5 s.
  StopRoutine("FuelRefilledOrNotCo");
  StartRoutine(FuelRefilledOrNotCo(), "FuelRefilledOrNotCo");
}

void PlayController::ShowFuelMessage(std::string_view message) {
  if (Text* text = FuelRefilledOrNOtText.Get()) text->SetText(std::string(message));
}

Routine PlayController::FuelRefilledOrNotCo() {
  if (GameObject* panel = FuelRefilledOrNot.Get()) panel->Show();
  co_await WaitRealSeconds{2.0};
  // Fetched again because the panel may have gone during the wait.
  if (GameObject* panel = FuelRefilledOrNot.Get()) panel->Hide();
}

void PlayController::WatchVideoAd() {
  PlayClick();
  PlayClick();
  AdsManager& ads = AdsManager::Instance();
  ads.RewardedAdFor = "PlayFreeCash";
  ads.ShowRewardedVideoAd(true);
}

void PlayController::FreeGoldRewardedOrNot(bool isrewarded) {
  AudioController& audio = AudioController::Instance();
  if (isrewarded) {
    audio.PlaySFX("Achievement");
    GameController::Instance().AddToTotalCash(kFreeCash);
    UpdateCash();
    ShowFuelMessage("50 IN-GAME CASH ADDED");
  } else {
    audio.PlaySFX("Error");
    ShowFuelMessage("AD SKIPPED OR NOT AVAILABLE");
  }
  // The tag is cleared after either outcome, so this reward does not stay pending.
  AdsManager::Instance().RewardedAdFor = "";
  StopRoutine("FuelRefilledOrNotCo");
  StartRoutine(FuelRefilledOrNotCo(), "FuelRefilledOrNotCo");
}

void PlayController::CloseFuelPopUp() {
  PlayClick();
  // Closing leaves IsFuelPopUpCoCalled set, so CheckEmptyTank does not bring the pop-up straight
  // back.
  if (GameObject* popup = FuelPopUp.Get()) popup->Hide();
}

}  // namespace fm
