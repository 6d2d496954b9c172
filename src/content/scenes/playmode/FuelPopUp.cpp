/*
 * Builds the fuel pop-up and the message that tells how a refill went, and stores the parts the
 * controller needs. The three buttons send their names to the controller's dispatcher. The message
 * is a sibling of the pop-up on the canvas, not its child, so either can be shown without the
 * other; both start hidden.
 */
#include "content/scenes/playmode/FuelPopUp.h"

#include "content/scenes/playmode/InterfaceKit.h"
#include "game/drive/PlayController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

void BuildFuelPopUp(InterfaceParts& parts) {
  PlayController& play = parts.play;
  // High on the screen: the gas pedal, which also closes it, stays free.
  Image& popup = Plate(parts.canvas, "FuelPopUp", {0.5f, 1}, {0.5f, 1}, {0, -24}, {500, 270}, look::kCover);
  // Plate switches presses off; they are switched on again so that a touch between the buttons
  // stops at the box instead of reaching what lies behind it.
  popup.raycast_target = true;
  GameObject& box = popup.Owner();
  Caption(box, "Title", "FUEL", {0.5f, 1}, {0.5f, 1}, {0, -10}, {300, 40}, 30).SetBold(true);
  Text& cash = Caption(box, "TotalCashText", "0", {0, 1}, {0, 1}, {16, -14}, {130, 32}, 20);
  cash.color = look::kGold;
  cash.SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
  play.TotalCashText.push_back(&cash);

  Button& refill = PressBox(box, "RefillFuelTank", "", {0.5f, 1}, {0.5f, 1}, {0, -66}, {420, 64}, look::kButton);
  SendsOnClick(refill, play, "RefillFuelTank");
  // The button's own caption was left empty, so this second label is its only visible text, and
  // the controller can reach it.
  Text& price = FillCaption(refill.Owner(), "RefillAmountText", "REFILL WITH 100 CASH", 22);
  price.SetBold(true);
  play.RefillAmountText = &price;
  Button& advert = PressBox(box, "WatchVideoAd", "WATCH A VIDEO FOR 50 CASH", {0.5f, 1}, {0.5f, 1}, {0, -146},
                            {420, 64}, look::kButtonWarm, 20);
  SendsOnClick(advert, play, "WatchVideoAd");
  Button& close = PressBox(box, "CloseFuelPopUp", "X", {1, 1}, {1, 1}, {-10, -10}, {48, 48}, look::kButtonRed, 24);
  SendsOnClick(close, play, "CloseFuelPopUp");
  play.FuelPopUpCloseBtn = &close.Owner();
  box.Hide();
  play.FuelPopUp = &box;

  // Over the pop-up's lower edge, taking no presses.
  Image& message = Plate(parts.canvas, "FuelRefilledOrNot", {0.5f, 1}, {0.5f, 1}, {0, -286}, {500, 56},
                         {0.1f, 0.1f, 0.1f, 0.95f});
  // The pop-up ends 24 + 270 = 294 below the screen's top and the message begins at 286, an
  // overlap of 8.
  Text& text = FillCaption(message.Owner(), "FuelRefilledOrNOtText", "", 20);
  text.SetBold(true);
  play.FuelRefilledOrNOtText = &text;
  message.Owner().Hide();
  play.FuelRefilledOrNot = &message.Owner();
}

}  // namespace fm
