/*
 * Builds the AdsManager object in code: first its identifiers, banners and timing are copied from
 * the settings, then three pop-ups are hung under it on their own canvas. Popup makes each one
 * hidden and the manager receives pointers to them, so showing them is left to other code. Those
 * pointers stay valid only as long as the child objects do.
 */
#include "content/builders/AdsManagerBuilder.h"

#include "content/builders/UiBuilder.h"
#include "game/ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Above the game's screens, below the advert overlays themselves.
constexpr int kPopupSortOrder = 900;

// Lays a card with centred, wrapped text over a holder that fills the canvas. With blocking set,
// the holder also gets a translucent black image behind the card; without it, the holder has no
// image of its own. The holder is returned, so hiding it hides the card too.
GameObject& Popup(GameObject& canvas, const std::string& name, const std::string& message, bool blocking) {
  GameObject& holder = UiBuilder::Fill(canvas, name);
  if (blocking) holder.AddComponent<Image>().color = {0, 0, 0, 0.6f};
  Image& card = UiBuilder::Panel(holder, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 150},
                                 {0.08f, 0.1f, 0.12f, 0.95f});
  Text& text = UiBuilder::Label(card.Owner(), "Text", message, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {520, 130}, 24);
  text.SetAlignment(HorizontalAlign::Center, VerticalAlign::Middle);
  text.SetWrap(true);
  holder.Hide();
  return holder;
}

}  // namespace

AdsManager& BuildAdsManager(Engine& engine, const GameContent::AdsSettings& settings) {
  GameObject& object = engine.CreateObject("AdsManager");
  AdsManager& ads = object.AddComponent<AdsManager>();
  ads.InterstitialAdId = settings.interstitial;
  ads.InterstitialSpecialAdId = settings.interstitial_special;
  ads.RewardedAdId = settings.rewarded;
  ads.RewardedSpecialAdId = settings.rewarded_special;
  for (const GameContent::BannerSlot& slot : settings.banners) ads.bannerAd.emplace_back(slot.id, slot.position, slot.size);
  ads.PrivacyPolicyLink = settings.privacy_policy_link;
  ads.timetoactivateofflineplaymode = settings.time_to_activate_offline_play_mode;

  // The pop-ups are children of the manager's object, so they survive scene loads with it.
  GameObject& canvas = object.CreateChild("AdsPopups");
  Canvas& layer = canvas.AddComponent<Canvas>();
  layer.SetOverrideSorting(true);
  layer.SetSortOrder(kPopupSortOrder);
  canvas.AddComponent<RectTransform>().Stretch();
  ads.AdMayAppearPanel = &Popup(canvas, "AdMayAppearPanel", "An advert may appear now.", false);
  ads.NoInternetPopup = &Popup(canvas, "NoInternetPopup",
                               "No internet connection.\nConnect to the internet to continue playing.", true);
  GameObject& offline = Popup(canvas, "OfflineModeActivatedPopup",
                              "Offline play mode is now active: play on without an internet connection.", true);
  // Relies on Popup naming its card "Card". The button's centre sits on the card's bottom edge, so
  // 22 of its 44 units hang below. The listener keeps a reference to the pop-up, which is the
  // button's own ancestor.
  UiBuilder::ButtonWithLabel(*offline.FindChild("Card"), "OkButton", "OK", {0.5f, 0.0f}, {0.5f, 0.5f}, {0, 0},
                             {140, 44})
      .AddClickListener([&offline] { offline.Hide(); });
  ads.OfflineModeActivatedPopup = &offline;
  return ads;
}

}  // namespace fm
