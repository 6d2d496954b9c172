/*
 * Ends a job as completed or lost. Completion stores the fuel, stops the vehicle and books the pay
 * before its first wait, then plays the parking fill. Both endings then cover the screen with the
 * loading panel, show an interstitial, wait for the ads manager to let them go on and open their
 * result panel. The parking image links the two: while it is active and enabled, a game over is
 * refused.
 */
#include <cstdint>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "game/drive/TractorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

void SetNumber(const Ref<Text>& label, int value) {
  if (Text* text = label.Get()) text->SetText(std::to_string(value));
}

}  // namespace

Routine PlayController::OnJobCompleteCo() {
  ++job_complete_calls_;
  SetAutoAdStatus("Stop", false);
  StoreVehicleFuel();
  if (TractorController* vehicle = Vehicle()) {
    vehicle->KillEngine();
    // Kinematic, so that physics no longer pushes the parked vehicle; MakeDynamic undoes this when
    // a drive begins.
    if (vehicle->RigidOrNull() != nullptr) vehicle->Rigid().SetKinematic(true);
  }
  // Booked before any wait: leaving the scene during the panels cannot lose the pay.
  // Summed in 64 bits: scene and content figures near the int limits must not wrap the pay.
  const std::int64_t base64 = std::int64_t{StoppedAtCheckPointReward} + GameController::JobRewardAmount;
  const int base = GameController::CashInRange(base64);
  // Starts from base64, not base, so the range is applied once to the whole sum. With 100 for
  // stops, 500 for the job, an 80 bonus and deductions of 30 and 20, the pay is 630.
  TotalJobGold = GameController::CashInRange(base64 + OnTimeBonus - RecklessDeduction - NotStoppedAtCheckPointReward);
  GameController::Instance().AddToTotalCash(TotalJobGold);
  SetNumber(GoldRewardedText, base);
  SetNumber(RecklessDeductionText, RecklessDeduction);
  SetNumber(OnTimeBonusText, OnTimeBonus);
  SetNumber(TotalJobGoldText, TotalJobGold);
  SetShown(PlayPanel, false);
  // The fill has to restart at zero, or a full image left from before would skip the loop below.
  if (Image* parking = ParkingImage.Get()) {
    parking->fill_amount = 0.0f;
    parking->SetEnabled(true);
    parking->Owner().Show();
  }
  // Steps of 0.01 give about 100 passes. The image is looked up on each pass because it can vanish
  // during a wait; without one the loop ends and the panels still follow.
  while (ParkingImage.Get() != nullptr && ParkingImage->fill_amount < 1.0f) {
    co_await WaitRealSeconds{0.0001};
    if (Image* parking = ParkingImage.Get()) parking->fill_amount += 0.01f;
  }
  co_await WaitRealSeconds{1.0};
  if (Image* parking = ParkingImage.Get()) parking->SetEnabled(false);
  SetShown(LoadingPanel, true);
  co_await WaitRealSeconds{0.5};
  AdsManager::Instance().ShowInterstitial(true);
  co_await WaitUntil{[] { return AdsManager::Instance().MoveOnAfterAd(); }};
  co_await WaitRealSeconds{1.5};
  SetShown(CompletePanel, true);
  SetShown(LoadingPanel, false);
  SetNumber(GoldRewardedText, GameController::JobRewardAmount);
  // Both deductions appear as one negative figure here: 30 and 20 read "-50". The sum is taken in
  // 64 bits so it cannot overflow.
  if (Text* text = RecklessDeductionText.Get()) {
    text->SetText("-" + std::to_string(std::int64_t{RecklessDeduction} + NotStoppedAtCheckPointReward));
  }
  SetNumber(OnTimeBonusText, OnTimeBonus);
  SetNumber(TotalJobGoldText, TotalJobGold);
}

Routine PlayController::OnGameOver() {
  ++game_over_calls_;
  if (game_over_running_) co_return;
  SetAutoAdStatus("Stop", false);
  // A job that has reached the finish cannot be lost any more.
  if (Image* parking = ParkingImage.Get(); parking != nullptr && parking->IsActiveAndEnabled()) co_return;
  // Set before the first wait, so a second call during the panels returns early. Refused calls are
  // still counted above.
  game_over_running_ = true;
  SetShown(PlayPanel, false);
  co_await WaitRealSeconds{1.0};
  SetShown(LoadingPanel, true);
  co_await WaitRealSeconds{0.1};
  AdsManager::Instance().ShowInterstitial(true);
  co_await WaitUntil{[] { return AdsManager::Instance().MoveOnAfterAd(); }};
  co_await WaitRealSeconds{1.5};
  SetShown(LoadingPanel, false);
  SetShown(GameOverPanel, true);
}

void PlayController::ShowGameOverModeSelection() {
  PlayClick();
  SetShown(GameOverHolder, false);
  SetShown(GameOverModeSelection, true);
}

}  // namespace fm
