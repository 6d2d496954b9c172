/*
 * Builds what lies over the menu screens: the intro fade and its skip button, the reward result,
 * the countdown before a drive, the loading panel, and the pop-ups of the two video offers.
 * Elements created later on the canvas lie above earlier ones, so the order of the calls decides
 * what covers what. The overlays are stored in the menu controller, while the offers' widgets go
 * to the offer components. The offers need the main screen to exist already.
 */
#include "content/builders/UiBuilder.h"
#include "content/scenes/menu/MenuKit.h"
#include "game/ads/RemoveAdsWithAdManager.h"
#include "game/ads/UnlockAllVehiclesWithAdManager.h"
#include "game/menu/GamePlayUIController.h"
#include "game/startup/BBLoading.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ProceduralClips.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

// Starts hidden. The image spans the whole panel, so besides dimming the screens behind it, it can
// catch presses meant for them unless its raycast target is turned off.
GameObject& Cover(GameObject& canvas, const std::string& name, glm::vec4 colour = look::kCover) {
  GameObject& panel = FillPanel(canvas, name, false);
  panel.AddComponent<Image>().color = colour;
  return panel;
}

/// A result pop-up: a title and a description on a plate.
GameObject& ResultPanel(GameObject& canvas, const std::string& name, Ref<Text>& title, Ref<Text>& description) {
  GameObject& panel = FillPanel(canvas, name, false);
  GameObject& box = Plate(panel, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 300}, look::kCover).Owner();
  // Both references belong to the caller, so assigning them here links the controller's or the
  // offer's text fields straight to the new captions. The captions stay empty until a result is
  // written.
  title = &Caption(box, name + "Title", "", {0.5f, 1}, {0.5f, 1}, {0, -20}, {680, 60}, 38);
  description = &Caption(box, name + "Description", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {680, 170}, 24);
  return panel;
}

}  // namespace

void BuildMenuOverlays(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  GameObject& canvas = parts.canvas;

  GameObject& fade = Cover(canvas, "FadeCanvas", {0, 0, 0, 0});
  // The fade spans the whole canvas even while fully transparent, so it must not take presses or
  // it would block everything beneath it.
  fade.GetComponent<Image>()->raycast_target = false;
  menu.FadeCanvas = &fade;
  // Created after the fade, so it lies above it and stays visible while the screen is dark.
  Button& skip = MenuButton(canvas, "SkipIntroBtn", "SKIP", {1, 0}, {1, 0}, {-24, 24}, {180, 60}, menu,
                            [](GamePlayUIController& m) { m.SkipIntro(); });
  skip.Owner().Hide();
  menu.SkipIntroBtn = &skip.Owner();

  GameObject& rewarded = ResultPanel(canvas, "RewardedOrNotPanel", menu.RewardedOrNotPanelTitleText,
                                     menu.RewardedOrNotPanelDesText);
  menu.RewardedOrNotPanel = &rewarded;

  GameObject& countdown = Cover(canvas, "BBLoadingPanel");
  menu.BBLoadingPanel = &countdown;
  Caption(countdown, "Title", "YOUR JOB IS READY", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {800, 60}, 40).SetBold(true);
  BBLoading& wait = countdown.AddComponent<BBLoading>();
  // The button's own caption is empty because its face is made of two child holders, one saying
  // PLAY and one showing the wait. The waiting face starts shown and the PLAY face hidden, and the
  // countdown component receives both along with the button.
  Button& play = MenuButton(countdown, "PlayBtn", "", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {340, 96}, menu,
                            [](GamePlayUIController& m) { m.LoadPlayModeScene(); }, look::kButtonWarm);
  wait.PlayBtn = &play;
  GameObject& play_holder = FillPanel(play.Owner(), "PlayHolder", false);
  FillCaption(play_holder, "PlayText", "PLAY", 36).SetBold(true);
  wait.PlayHolder = &play_holder;
  GameObject& wait_holder = FillPanel(play.Owner(), "WaitHolder", true);
  wait.WaitHolder = &wait_holder;
  wait.PlayBtnWaitText = &FillCaption(wait_holder, "PlayBtnWaitText", "PLAY IN 05", 30);

  // Above every screen: shown while the menu loads and on the way into a drive.
  GameObject& loading = Cover(canvas, "LoadingPanel");
  // The exit dialog copies this panel and its text from the controller, so these two assignments
  // must happen before that dialog is built.
  menu.LoadingPanel = &loading;
  menu.LoadingPanelText = &FillCaption(loading, "LoadingPanelText", "LOADING HOME", 40);
}

void BuildAdOffers(MenuParts& parts) {
  GamePlayUIController& menu = parts.menu;
  // Dereferenced without a check, so BuildMainScreen must have run before this.
  GameObject& main = *menu.MainScreenPanel.Get();
  const ProceduralClips& clips = ProceduralClips::Shared();

  // Each offer lives on its own child of the main screen, with an audio source beside the
  // component for its error and success sounds.
  GameObject& remove_holder = main.CreateChild("RemoveAdsOffer");
  remove_holder.AddComponent<AudioSource>();
  auto& remove = remove_holder.AddComponent<RemoveAdsWithAdManager>();
  remove.ErrorSfx = clips.Get("Error");
  remove.SuccessSfx = clips.Get("Achievement");
  // The right-hand column continues below the free cash button, which spans -100 to -156. This
  // button spans -170 to -226 and the next -240 to -296, leaving 14 between them.
  Button& remove_btn = PressBox(main, "RemoveAdsBtn", "NO ADS", {1, 1}, {1, 1}, {-24, -170}, {240, 56},
                                look::kButtonWarm, 20);
  remove.RemoveAdsBtns = {&remove_btn.Owner()};

  GameObject& unlock_holder = main.CreateChild("UnlockAllOffer");
  unlock_holder.AddComponent<AudioSource>();
  auto& unlock = unlock_holder.AddComponent<UnlockAllVehiclesWithAdManager>();
  unlock.gamePlayUIController = &menu;
  unlock.ErrorSfx = clips.Get("Error");
  unlock.SuccessSfx = clips.Get("Achievement");
  Button& unlock_btn = PressBox(main, "UnlockAllVehiclesBtn", "ALL TRACTORS", {1, 1}, {1, 1}, {-24, -240},
                                {240, 56}, look::kButtonWarm, 20);
  unlock.UnlockAllVehiclesBtns = {&unlock_btn.Owner()};

  // Each offer's pop-up: the count, a watch button and a close button; above the main screen.
  struct Offer {
    // The pointers lead into the two offer components, so what the loop pushes lands in the
    // components' own lists. They are used just within this function, while the components stay in
    // place.
    const char* name;
    std::vector<Ref<GameObject>>* pop_ups;
    std::vector<Ref<Text>>* counts;
    std::function<void()> watch;
    Button* opener;
  };
  // The watch actions outlive this function, so they capture Refs; a press after the component is
  // gone is ignored.
  Ref<RemoveAdsWithAdManager> remove_ref = &remove;
  Ref<UnlockAllVehiclesWithAdManager> unlock_ref = &unlock;
  Offer offers[] = {
      {"RemoveAdsPopup", &remove.RemoveAdsPopups, &remove.RemainingAdsDecTexts,
       [remove_ref] { if (auto* r = remove_ref.Get()) r->WatchAdToRemoveAds(); }, &remove_btn},
      {"UnlockAllVehiclesPopup", &unlock.UnlockAllVehiclesPopups, &unlock.RemainingAdsDecTexts,
       [unlock_ref] { if (auto* u = unlock_ref.Get()) u->WatchAdToUnlockAllVehicles(); }, &unlock_btn},
  };
  // Each pass builds one pop-up, wires its buttons and registers its panel and count text with the
  // offer. The pop-ups go on the canvas rather than on the main screen, so they cover that screen
  // and the opener that shows them.
  for (Offer& offer : offers) {
    GameObject& pop_up = Cover(parts.canvas, offer.name);
    GameObject& box = Plate(pop_up, "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {720, 360}, look::kPlate).Owner();
    offer.counts->push_back(&Caption(box, std::string(offer.name) + "Count", "", {0.5f, 1}, {0.5f, 1}, {0, -20},
                                     {680, 180}, 28));
    Button& watch = PressBox(box, "WatchBtn", "WATCH VIDEO", {0.5f, 0}, {0.5f, 0}, {-130, 24}, {240, 70},
                             look::kButtonWarm, 24);
    watch.AddClickListener(offer.watch);
    Button& close = PressBox(box, "CloseBtn", "CLOSE", {0.5f, 0}, {0.5f, 0}, {130, 24}, {200, 70}, look::kButtonRed, 24);
    Ref<GameObject> pop_up_ref = &pop_up;
    // Closing hides the pop-up without touching the offer, so the same panel can be opened again.
    close.AddClickListener([pop_up_ref] { if (GameObject* p = pop_up_ref.Get()) p->Hide(); });
    offer.opener->AddClickListener([pop_up_ref] { if (GameObject* p = pop_up_ref.Get()) p->Show(); });
    offer.pop_ups->push_back(&pop_up);
  }
  // Created after the loop, so the result panels lie above both offer pop-ups and can appear while
  // one is still open.
  remove.RemoveAdsResultPanel = &ResultPanel(parts.canvas, "RemoveAdsResultPanel", remove.RemoveAdsResultPanelText,
                                             remove.RemoveAdsResultPanelDecText);
  unlock.UnlockAllVehiclesResultPanel =
      &ResultPanel(parts.canvas, "UnlockAllVehiclesResultPanel", unlock.UnlockAllVehiclesResultPanelText,
                   unlock.UnlockAllVehiclesResultPanelDecText);
}

}  // namespace fm
