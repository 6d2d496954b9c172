/*
 * Runs the garage: paging through the vehicle models, showing their figures, selecting or buying
 * one, and paying out free cash. TruckShowing is the shared state; it indexes the models and the
 * number tables alike, and a model must be hidden before it changes and shown after. Ownership,
 * cash and the current vehicle live in GameController, so the labels and buttons here are only a
 * picture of it and are refreshed after a change. Rewarded cash takes two steps: FreeCash asks for
 * the video and FreeGoldRewardedOrNot handles its result.
 */
#include <charconv>
#include <string>

#include "game/ads/AdsManager.h"
#include "game/data/GameController.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/camera/OrbitCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

/// The shortest text that reads back as the same float: "2500", "12.5".
std::string FloatText(float value) {
  // to_chars writes no terminating zero, so the string is built from the range up to end. It
  // ignores the locale, so the decimal sign is a point everywhere.
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

// An index outside the table reads as 0: with five vehicles and four weights, the fifth shows 0.
float At(const std::vector<float>& values, int index) {
  return index >= 0 && index < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(index)] : 0.0f;
}

// Either target may be an empty Ref, which skips that half; TruckProperties uses this to write
// texts and bars separately.
void ShowProperty(const Ref<Text>& label, const Ref<Slider>& slider, float value) {
  if (Text* text = label.Get()) text->SetText(FloatText(value));
  if (Slider* bar = slider.Get()) bar->SetValue(value);
}

}  // namespace

void GamePlayUIController::TruckProperties() {
  // Texts first, then the bars, each in the order weight, speed, torque, rpm, fuel.
  const float weight = At(TruckWeight, TruckShowing);
  const float speed = At(TruckSpeed, TruckShowing);
  const float torque = At(TruckTorque, TruckShowing);
  const float rpm = At(TruckRpm, TruckShowing);
  const float fuel = At(TruckFuelCapacity, TruckShowing);
  ShowProperty(TruckWeightText, {}, weight);
  ShowProperty(TruckSpeedText, {}, speed);
  ShowProperty(TruckTorqueText, {}, torque);
  ShowProperty(TruckRpmText, {}, rpm);
  ShowProperty(TruckFuelCapacityText, {}, fuel);
  ShowProperty({}, TruckWeightSlider, weight);
  ShowProperty({}, TruckSpeedSlider, speed);
  ShowProperty({}, TruckTorqueSlider, torque);
  ShowProperty({}, TruckRpmSlider, rpm);
  ShowProperty({}, TruckFuelCapacitySlider, fuel);
}

// Does nothing for a number outside the showroom, so it can be called before TruckShowing has been
// put right.
void GamePlayUIController::ShowTruckModel(bool shown) {
  if (TruckShowing >= 0 && TruckShowing < VehicleCount()) SetShown(Trucks[static_cast<std::size_t>(TruckShowing)], shown);
}

void GamePlayUIController::SetTruckTitle() {
  // Players count from 1: index 0 reads "TRACTOR # 1".
  if (Text* title = CurrentTruckNmbrText.Get()) title->SetText("TRACTOR # " + std::to_string(TruckShowing + 1));
}

void GamePlayUIController::TViewTrucks(int LeftOrRight) {
  PlaySfx("BtnClick");
  if (VehicleCount() == 0) return;
  ShowTruckModel(false);
  TruckShowing += LeftOrRight;
  // With 10 vehicles, going back from 0 gives -1 and lands on 9; going on from 9 gives 10 and
  // lands on 0.
  if (TruckShowing < 0) TruckShowing = VehicleCount() - 1;
  if (TruckShowing >= VehicleCount()) TruckShowing = 0;
  ShowTruckModel(true);
  SetTruckTitle();
  TruckProperties();
  GameController& data = GameController::Instance();
  if (data.GetThisTruckUnlockedOrNot(TruckShowing)) {
    // An owned vehicle offers either the select button or the selected mark, depending on whether
    // it is the stored current one.
    const bool current = TruckShowing == StoredCurrentTruck();
    SetShown(SelectTruckObj, !current);
    SetShown(SelectedTruckObj, current);
    SetShown(BuyWithCashObj, false);
    return;
  }
  if (GameObject* buy = BuyWithCashObj.Get()) {
    if (Text* price = buy->GetComponentInChildren<Text>(true)) {
      const auto index = static_cast<std::size_t>(TruckShowing);
      // Set before the button appears, so the last vehicle's price is not seen. A vehicle without
      // a price entry shows 0, and TPurchaseThisTruckWithCash turns it down.
      price->SetText(std::to_string(index < TruckUnlockedCashPrice.size() ? TruckUnlockedCashPrice[index] : 0));
    }
    buy->Show();
  }
}

void GamePlayUIController::TSelectThisTruck() {
  // Ownership is not tested here; the purchase and UnlockAllTrucks both grant it before they call
  // this.
  GameController::Instance().SetCurrentTruck(TruckShowing);
  SetShown(SelectTruckObj, false);
  SetShown(SelectedTruckObj, true);
}

void GamePlayUIController::TPurchaseThisTruckWithCash() {
  // A negative number becomes a huge unsigned one, so the single comparison below catches both
  // ends.
  const auto index = static_cast<std::size_t>(TruckShowing);
  if (index >= TruckUnlockedCashPrice.size()) return;
  GameController& data = GameController::Instance();
  const int price = TruckUnlockedCashPrice[index];
  // Cash equal to the price is enough: 500 buys a vehicle for 500.
  if (data.GetTotalCash() < price) {
    PlaySfx("Error");
    NotEnoughCurrency("NOT ENOUGH CASH");
    return;
  }
  PlaySfx("Achievement");
  data.SetUnlockThisTruck(TruckShowing);
  data.SpendTotalCash(price);
  SetShown(BuyWithCashObj, false);
  TSelectThisTruck();
  // Comes after the spending, because the labels are filled from the stored total.
  UpdateCash();
}

void GamePlayUIController::NotEnoughCurrency(std::string_view message) {
  if (Text* text = NotEnoughCurrencyText.Get()) text->SetText(std::string(message));
  SetShown(NotEnoughCurrenyObj, true);
}

void GamePlayUIController::UnlockAllTrucks() {
  GameController::Instance().UnlockAllTrucks();
  SetShown(BuyWithCashObj, false);
  TSelectThisTruck();
}

void GamePlayUIController::UpdateCash() {
  for (const Ref<Text>& label : TotalCashText) {
    if (Text* text = label.Get()) text->SetText(std::to_string(GameController::Instance().GetTotalCash()));
  }
}

void GamePlayUIController::ShowCurrentTruck() {
  // Must come first: it hides the model under the old number, which the next line overwrites.
  ShowTruckModel(false);
  TruckShowing = StoredCurrentTruck();
  SetTruckTitle();
  SetShown(SelectTruckObj, false);
  SetShown(SelectedTruckObj, true);
  SetShown(BuyWithCashObj, false);
  ShowTruckModel(true);
  TruckProperties();
}

void GamePlayUIController::Show360Camera(std::string_view callfrom) {
  if (callfrom == "Vehicles") {
    Camera360callFrom = callfrom;
    SetShown(TruckUpgradePanel, false);
  } else if (callfrom == "Main") {
    Camera360callFrom = callfrom;
    SetShown(MainScreenPanel, false);
  } else if (callfrom == "Trailers") {
    Camera360callFrom = callfrom;
    SetShown(TrailerSlectionPanel, false);
  }
  // An unknown caller name still opens the view, but hides no screen and leaves the remembered
  // caller as it was.
  SetShown(Camera360Panel, true);
  // The fixed camera goes off before the orbit camera comes on, so the two are never active
  // together.
  SetShown(FixedCamera, false);
  SetShown(Camera360Cam, true);
  if (GameObject* camera = Camera360Cam.Get()) {
    if (auto* orbit = camera->GetComponent<OrbitCamera>()) orbit->SetTarget(Camera360CamTarget.Get());
  }
}

void GamePlayUIController::TTakeScreenshotOfTruck() { PlaySfx("BtnClick"); }

// Pays nothing itself; the cash is added once the result reaches FreeGoldRewardedOrNot.
void GamePlayUIController::FreeCash() {
  PlaySfx("BtnClick");
  AdsManager& ads = AdsManager::Instance();
  ads.RewardedAdFor = "MainFreeCash";
  ads.ShowRewardedVideoAd(true);
}

Routine GamePlayUIController::FreeGoldRewardedOrNot(bool isrewarded) {
  if (isrewarded) {
    PlaySfx("Achievement");
    GameController& data = GameController::Instance();
    data.AddToTotalCash(kFreeCash);
    UpdateCash();
    // The 50 in the text is typed in and does not follow kFreeCash, so change both together.
    return ShowRewardedResult("CONGRATULATIONS", "50 IN-GAME CASH REWARDED");
  }
  PlaySfx("Error");
  return ShowRewardedResult("ERROR", "- AD SKIPPED OR NOT AVAILABLE\n- CHECK INTERNET CONNECTION");
}

void GamePlayUIController::HiddenGold() {
  // Pays on the 15th tap only: taps 1 to 14 and those from 16 on return here. The count belongs to
  // this component and starts again with a new one.
  if (++hiddentap != kHiddenTaps) return;
  GameController& data = GameController::Instance();
  data.AddToTotalCash(kHiddenCash);
  UpdateCash();
}

// The strings are taken by value so that the coroutine owns them and does not depend on the
// caller's.
Routine GamePlayUIController::ShowRewardedResult(std::string title, std::string description) {
  if (Text* text = RewardedOrNotPanelTitleText.Get()) text->SetText(title);
  if (Text* text = RewardedOrNotPanelDesText.Get()) text->SetText(description);
  // Success and failure both pass through here, so the tag is cleared after either.
  AdsManager::Instance().RewardedAdFor = "";
  SetShown(RewardedOrNotPanel, true);
  co_await WaitRealSeconds{2.0};
  SetShown(RewardedOrNotPanel, false);
}

}  // namespace fm
