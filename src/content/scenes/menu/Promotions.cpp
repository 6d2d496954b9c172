/*
 * Builds the cross-promotion slots: small placements set into existing screens and one full-screen
 * promotion on the canvas. The builders create images and buttons without any picture and hand
 * them to the ad components, which hold them from then on. The last function puts the placements
 * on the main, garage and feedback screens, so it has to run after those are built; a screen that
 * is missing is skipped.
 */
#include "content/scenes/menu/Promotions.h"

#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "game/ads/crosspromo/CPBannerAd.h"
#include "game/ads/crosspromo/CPInterstitialAd.h"
#include "game/menu/GamePlayUIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {
constexpr glm::vec2 kIconSize{110, 110};
}  // namespace

// The component sits on the holder and the button on a child filling it, so the button can be
// hidden without switching off the component that controls it. The type is set after the component
// is added, so code run while adding it can't rely on the type.
CPBannerAd& BuildPromotionPlacement(GameObject& screen, const std::string& name, CPBannerAd::BannerAdType type,
                                    glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
  GameObject& holder = UiBuilder::Element(screen, name, anchor, pivot, position, size);
  CPBannerAd& placement = holder.AddComponent<CPBannerAd>();
  placement.bannerAdType = type;
  GameObject& button = UiBuilder::Fill(holder, "AdBtn");
  button.AddComponent<Image>();
  placement.MyAdBtn = &button.AddComponent<Button>();
  return placement;
}

// The root carries both the component and the dark background, and nothing here hides it, so its
// first visibility is up to the component.
CPInterstitialAd& BuildPromotionInterstitial(GameObject& canvas) {
  GameObject& root = UiBuilder::Fill(canvas, "CPInterstitialAd");
  CPInterstitialAd& ad = root.AddComponent<CPInterstitialAd>();
  Image& background = root.AddComponent<Image>();
  background.color = {0.02f, 0.03f, 0.02f, 0.88f};
  ad.BgImage = &background;

  GameObject& holder = UiBuilder::Element(root, "AdHolder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1024, 576});
  ad.AdHolder = &holder;
  // Picture and button share one object, so a press anywhere on the picture counts as a press on
  // the ad.
  GameObject& picture = UiBuilder::Fill(holder, "AdImage");
  ad.AdImage = &picture.AddComponent<Image>();
  ad.AdBtn = &picture.AddComponent<Button>();

  // The button is centred on the holder's top right corner, so half of its 72 units hangs outside
  // the picture on each axis.
  Button& close = UiBuilder::ButtonWithLabel(holder, "AdCloseBtn", "", {1, 1}, {0.5f, 0.5f}, {0, 0}, {72, 72},
                                             {0.05f, 0.05f, 0.05f, 0.85f});
  ad.AdCloseBtn = &close;
  // The X gets an object of its own so that it can be hidden apart from the button. The countdown
  // text occupies the same spot, and the ad component receives both.
  GameObject& icon = UiBuilder::Fill(close.Owner(), "CloseIcon");
  Text& mark = UiBuilder::Label(icon, "Mark", "X", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {72, 72}, 40);
  mark.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  mark.SetBold(true);
  ad.CloseIcon = &icon;
  Text& countdown = UiBuilder::Label(close.Owner(), "CountdownText", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                                     {72, 72}, 34);
  countdown.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  countdown.color = look::kGold;
  ad.CountdownText = &countdown;
  return ad;
}

void BuildPromotions(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  using Type = CPBannerAd::BannerAdType;
  if (GameObject* main = menu.MainScreenPanel.Get()) {
    // Over the NEXT button, clear of the offers above it and of QUIT in the other corner.
    BuildPromotionPlacement(*main, "CPIconAd1", Type::Icon, {1, 0}, {1, 0}, {-24, 130}, kIconSize);
    // The second icon sits to the left of the first: 24 of margin, 110 of icon and a gap of 14
    // make 148. NEXT ends 114 above the bottom edge, so icons starting at 130 clear it by 16.
    BuildPromotionPlacement(*main, "CPIconAd2", Type::Icon, {1, 0}, {1, 0}, {-148, 130}, kIconSize);
  }
  if (GameObject* garage = menu.TruckUpgradePanel.Get()) {
    // The back button ends 80 below the top edge, so starting at -100 leaves 20 between it and the
    // icon.
    BuildPromotionPlacement(*garage, "CPIconAd", Type::Icon, {0, 1}, {0, 1}, {24, -100}, kIconSize);
  }
  if (GameObject* feedback = menu.FeedbackPanel.Get()) {
    // Centred at -200 and 170 tall, the rectangle spans -115 to -285, well below the feedback
    // buttons, which end at -32.
    BuildPromotionPlacement(*feedback, "CPRectAd", Type::Rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {500, 170});
  }
  // Last on the canvas, so it lies over every screen.
  menu.cpInterstitialAd = &BuildPromotionInterstitial(parts.canvas);
}

}  // namespace fm
