/*
 * Builds the garage, where the player steps through the tractors, reads their figures and selects
 * or buys one, and the bare screen used while orbiting the camera. The builders create elements
 * and store them in the menu controller, which the buttons then call back into. The tractor list
 * is read here just to scale the property bars; the texts start with placeholder values. Both
 * screens start hidden, and so does the pop-up for missing currency.
 */
#include <algorithm>

#include "content/GameContent.h"
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Ties a row's labels to the controller fields that receive its widgets and to the tractor figure
// it shows. The member pointers let one loop build each row, so a new property needs one more
// table entry, two controller fields and room on the plate.
struct PropertyRow {
  const char* name;
  const char* caption;
  Ref<Text> GamePlayUIController::*text;
  Ref<Slider> GamePlayUIController::*slider;
  float TractorFigures::*figure;
};

/// Five rows of caption, bar and number, each bar reaching its end a little past the largest vehicle.
void AddProperties(GameObject& box, GamePlayUIController& menu, const std::vector<TractorFigures>& tractors) {
  const PropertyRow rows[] = {
      {"TruckWeight", "WEIGHT", &GamePlayUIController::TruckWeightText, &GamePlayUIController::TruckWeightSlider,
       &TractorFigures::mass},
      {"TruckSpeed", "TOP SPEED", &GamePlayUIController::TruckSpeedText, &GamePlayUIController::TruckSpeedSlider,
       &TractorFigures::top_speed},
      {"TruckTorque", "TORQUE", &GamePlayUIController::TruckTorqueText, &GamePlayUIController::TruckTorqueSlider,
       &TractorFigures::engine_torque},
      {"TruckRpm", "RPM", &GamePlayUIController::TruckRpmText, &GamePlayUIController::TruckRpmSlider,
       &TractorFigures::max_rpm},
      {"TruckFuelCapacity", "FUEL TANK", &GamePlayUIController::TruckFuelCapacityText,
       &GamePlayUIController::TruckFuelCapacitySlider, &TractorFigures::fuel_capacity},
  };
  // Rows step down by 48 from -70, giving -70, -118, -166, -214 and -262. The last is 36 tall and
  // so ends at -298, just inside the plate's height of 310; a sixth row would need a taller plate.
  float y = -70.0f;
  for (const PropertyRow& row : rows) {
    const std::string name = row.name;
    Caption(box, name + "Caption", row.caption, {0, 1}, {0, 1}, {16, y}, {140, 36}, 18)
        .SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    // The bar is 20 tall beside a caption of 36, so lowering it by 8, half the difference, centres
    // it on the row.
    Slider& bar = UiBuilder::HorizontalSlider(box, name + "Slider", {0, 1}, {0, 1}, {160, y - 8}, {180, 20});
    // Starting from 1 keeps the range from collapsing to zero when the list is empty or its
    // figures are all zero. With figures of 400 and 1000 the largest is 1000 and the bar ends at
    // 1100, so the best tractor fills about 91 percent of it.
    float largest = 1.0f;
    for (const TractorFigures& tractor : tractors) largest = std::max(largest, tractor.*row.figure);
    bar.SetRange(0.0f, largest * 1.1f);
    // The bar is a gauge, so the player must not be able to drag it away from the tractor's
    // figure.
    bar.SetInteractable(false);
    Text& value = Caption(box, name + "Text", "0", {1, 1}, {1, 1}, {-16, y}, {110, 36}, 20);
    value.SetAlignment(HorizontalAlign::Right, VerticalAlign::Middle);
    // The row's member pointers pick which controller fields get these widgets, so the name
    // strings play no part in the link.
    menu.*row.text = &value;
    menu.*row.slider = &bar;
    y -= 48.0f;
  }
}

}  // namespace

void BuildGarageScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = Screen(parts, "TruckUpgradePanel", "GARAGE");
  menu.TruckUpgradePanel = &screen;
  CashLabel(screen, "GarageCashText", {1, 1}, {1, 1}, {-24, -24}, menu);
  menu.CurrentTruckNmbrText = &Caption(screen, "CurrentTruckNmbrText", "TRACTOR # 1", {0.5f, 1}, {0.5f, 1}, {0, -90},
                                       {500, 50}, 32);
  MenuButton(screen, "PreviousTruck", "<", {0, 0.5f}, {0, 0.5f}, {24, 0}, {90, 120}, menu,
             [](GamePlayUIController& m) { m.TViewTrucks(-1); }, look::kButton, 48);
  MenuButton(screen, "NextTruck", ">", {1, 0.5f}, {1, 0.5f}, {-24, 0}, {90, 120}, menu,
             [](GamePlayUIController& m) { m.TViewTrucks(+1); }, look::kButton, 48);

  GameObject& box = Plate(screen, "Properties", {0, 0}, {0, 0}, {24, 24}, {470, 310}).Owner();
  Caption(box, "Heading", "PROPERTIES", {0.5f, 1}, {0.5f, 1}, {0, -10}, {400, 40}, 24).SetBold(true);
  AddProperties(box, menu, parts.content.vehicles.tractors);

  // SELECT, the SELECTED plate and the buy button share one corner, offset and size, so they are
  // meant to be shown one at a time. SELECT and the buy button are hidden here while the plate is
  // not; the controller holds all three objects to switch between them.
  Button& select = MenuButton(screen, "SelectTruckObj", "SELECT", {1, 0}, {1, 0}, {-24, 24}, {300, 80}, menu,
                              [](GamePlayUIController& m) { m.TSelectThisTruck(); }, look::kButtonWarm, 30);
  select.Owner().Hide();
  menu.SelectTruckObj = &select.Owner();
  GameObject& selected = Plate(screen, "SelectedTruckObj", {1, 0}, {1, 0}, {-24, 24}, {300, 80}).Owner();
  Caption(selected, "Text", "SELECTED", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {280, 60}, 30).color = look::kGold;
  menu.SelectedTruckObj = &selected;
  // The price is the first text of the buy button; its caption sits above it.
  Button& buy = MenuButton(screen, "BuyWithCashObj", "0", {1, 0}, {1, 0}, {-24, 24}, {300, 80}, menu,
                           [](GamePlayUIController& m) { m.TPurchaseThisTruckWithCash(); }, look::kButtonWarm, 30);
  // Added after the button's own label so that the price stays the first text. Its bottom edge is
  // pinned to the button's top edge with a gap of 4, which places it outside the button.
  Caption(buy.Owner(), "BuyCaption", "BUY FOR", {0.5f, 1}, {0.5f, 0}, {0, 4}, {280, 30}, 20);
  buy.Owner().Hide();
  menu.BuyWithCashObj = &buy.Owner();

  MenuButton(screen, "Camera360Btn", "360 VIEW", {0.5f, 0}, {0.5f, 0}, {-110, 24}, {200, 60}, menu,
             [](GamePlayUIController& m) { m.Show360Camera("Vehicles"); });
  MenuButton(screen, "ScreenshotBtn", "PHOTO", {0.5f, 0}, {0.5f, 0}, {110, 24}, {200, 60}, menu,
             [](GamePlayUIController& m) { m.TTakeScreenshotOfTruck(); });
  BackButton(screen, menu, "Truck");

  // A child of the canvas rather than of the garage, and created after it, so its cover lies over
  // the whole garage screen, buttons included.
  GameObject& pop_up = FillPanel(parts.canvas, "NotEnoughCurrenyObj", false);
  pop_up.AddComponent<Image>().color = look::kCover;
  menu.NotEnoughCurrenyObj = &pop_up;
  // Left empty because the controller holds this text and can fill in the message when the pop-up
  // is needed.
  menu.NotEnoughCurrencyText = &Caption(pop_up, "NotEnoughCurrencyText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60},
                                        {700, 60}, 36);
  MenuButton(pop_up, "OkBtn", "OK", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {200, 64}, menu,
             [](GamePlayUIController& m) { m.BackFrom("NotEnoughCurrency"); });
}

// No cover image is added to this panel, unlike the pop-up above, since the view being orbited has
// to stay visible behind the hint and the back button.
void BuildOrbitScreen(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& screen = FillPanel(parts.canvas, "Camera360Panel", false);
  menu.Camera360Panel = &screen;
  Caption(screen, "Hint", "DRAG TO LOOK AROUND, WHEEL OR PINCH TO ZOOM", {0.5f, 0}, {0.5f, 0}, {0, 24}, {900, 40}, 22);
  BackButton(screen, menu, "Camera360");
}

}  // namespace fm
