/*
 * Runs the menu: it prepares stored data and panels on creation, plays the loading and intro
 * sequence, switches screens and finally loads the play scene. Panels are shown and hidden one by
 * one, so each click handler hides the screen it leaves and BackFrom undoes that by name. Whatever
 * has to wait, such as an advert or a loading delay, runs as a named routine. The chosen vehicle's
 * fuel and speed pass to the drive through GameController's static fields, which must be set
 * before the scene loads.
 */
#include "game/menu/GamePlayUIController.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/ads/crosspromo/CPInterstitialAd.h"
#include "game/ads/RewardedResultRouter.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/data/PreferenceKeys.h"
#include "game/menu/AudioController.h"
#include "game/settings/GamePlaySettings.h"
#include "game/tutorial/TruckTutorial.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Shown.h"
#include "platform/render/RenderScene.h"
#include "platform/system/ExternalLinks.h"
#include "platform/ui/Text.h"

namespace fm {

namespace {

void SetLabel(const Ref<Text>& label, std::string_view text) {
  if (Text* t = label.Get()) t->SetText(std::string(text));
}

// The condition the routines below wait on after asking for an advert; they go on once it turns
// true.
bool AdsGoneOrMovedOn() { return AdsManager::Instance().MoveOnAfterAd(); }

/// The settings screen's component sits on the screen itself.
GamePlaySettings* SettingsOf(const Ref<GameObject>& panel) {
  // Gives null both for an unset panel and for a panel without the component, so callers test just
  // the result.
  GameObject* screen = panel.Get();
  return screen != nullptr ? screen->GetComponent<GamePlaySettings>() : nullptr;
}

}  // namespace

void GamePlayUIController::OnCreated() {
  // Each result handler is a routine, so the callback only starts it. The menu arrives as an
  // argument instead of being captured, which leaves no pointer to this object in the callback.
  RewardedResultRouter::RegisterTarget<GamePlayUIController>(
      "FreeGoldRewardedOrNot", [](GamePlayUIController& menu, bool rewarded) {
        menu.StartRoutine(menu.FreeGoldRewardedOrNot(rewarded), "FreeGoldRewardedOrNot");
      });
  RewardedResultRouter::RegisterTarget<GamePlayUIController>(
      "TrailerUnlockedOrNot", [](GamePlayUIController& menu, bool rewarded) {
        menu.StartRoutine(menu.TrailerUnlockedOrNot(rewarded), "TrailerUnlockedOrNot");
      });
  RewardedResultRouter::RegisterTarget<GamePlayUIController>(
      "LocationUnlockedOrNot", [](GamePlayUIController& menu, bool rewarded) {
        menu.StartRoutine(menu.LocationUnlockedOrNot(rewarded), "LocationUnlockedOrNot");
      });

  // The time scale belongs to the engine rather than to this menu, so a value set earlier would
  // otherwise still apply here.
  GetEngine().GetTime().SetScale(1.0f);
  pref::LocationIsUnlocked("GreenMeadow").WriteDefaultIfMissing();
  pref::TrailerIsUnlocked(1).WriteDefaultIfMissing();
  AdsManager& ads = AdsManager::Instance();
  ads.ShowBanner(0);
  ads.ShowBanner(1);

  GameController& data = GameController::Instance();
  // The truck data is filled before StoredCurrentTruck reads from it, and TruckShowing must be set
  // before the title, properties and fuel that follow.
  data.PopulateTrucksData(VehicleCount(), TrucksUnlockedOrNot);
  TruckShowing = StoredCurrentTruck();
  SetTruckTitle();
  SetShown(SelectTruckObj, false);
  SetShown(SelectedTruckObj, true);
  SetShown(BuyWithCashObj, false);
  TruckProperties();
  // The capacity list may be shorter than the vehicle list; the total fuel then keeps its earlier
  // value. StoredCurrentTruck never returns a negative number, so the upper bound is enough.
  if (TruckShowing < static_cast<int>(TruckFuelCapacity.size())) {
    GameController::ThisTruckTotalFuel = TruckFuelCapacity[static_cast<std::size_t>(TruckShowing)];
  }
  for (std::size_t n = 0; n < TruckFuelCapacity.size(); ++n) {
    // Written only where nothing is stored, so a partly used tank is not refilled by opening the
    // menu.
    pref::TractorCurrentFuel(static_cast<int>(n), TruckFuelCapacity[n]).WriteDefaultIfMissing();
  }
  UpdateCash();

  SetShown(VehiclesHolder, true);
  SetShown(TrailersHolder, false);
  if (!Trailers.empty()) SetShown(Trailers.front(), true);
  GamePlaySettings* settings = SettingsOf(SettingsPanel);
  if (settings != nullptr) settings->OpenSettingSec("Display");

  // The two tracks alternate between visits: a stored 1 plays MedievelBg and stores 2, and the
  // next visit finds 2, plays SoftBg and stores 1. Any value other than 1 is treated like 2.
  const bool first_track = pref::BgMusicNumber.Get() == 1;
  pref::BgMusicNumber.Set(first_track ? 2 : 1);
  if (AudioSource* music = BgMusic.Get()) {
    music->clip = first_track ? MedievelBg : SoftBg;
    music->Play();
  }
  // The way back from a drive is handled once, here.
  if (GameController::IsFromPlay && settings != nullptr) settings->SetSettings();
  GameController::IsFromPlay = false;
  StartRoutine(LoadGameAssets(), "LoadGameAssets");
}

// Guards against a stored index that no longer fits: with 6 vehicles, 5 is kept, while 6 or -1
// becomes 0. An empty vehicle list gives 0 as well, so callers still check their own lists.
int GamePlayUIController::StoredCurrentTruck() const {
  const int stored = GameController::Instance().GetTruckData("CurrentTruck");
  return stored >= 0 && stored < VehicleCount() ? stored : 0;
}

void GamePlayUIController::PlaySfx(std::string_view name) const { AudioController::Instance().PlaySFX(name); }

// Takes one of three routes after a second of loading. While IsFirstTime is set it starts the
// intro, either the first install's version or the later one with a skip button. Otherwise it
// leaves the intro out and opens the main screen after an advert. The waits use real seconds, so
// the time scale does not stretch them.
Routine GamePlayUIController::LoadGameAssets() {
  SetShown(LoadingPanel, true);
  SetLabel(LoadingPanelText, GameController::IsFirstTime ? "LOADING HOME" : "LOADING GAME ASSETS");
  co_await WaitRealSeconds{1.0};
  SetShown(LoadingPanel, false);
  GamePlaySettings* settings = SettingsOf(SettingsPanel);
  if (settings != nullptr) settings->SetGraphicsProfile();
  if (GameController::IsFirstTime) {
    const bool first_install_run = pref::IsOneTime.Is("Yes");
    if (first_install_run) {
      // The first intro ever shows off the shadows, whatever the level; its end puts the stored
      // graphics back.
      RenderScene::Get().quality.SetShadows(ShadowQuality::High);
      SetShown(FadeCanvas, true);
      SetShown(IntroTruck, true);
    } else {
      ShowTruckModel(true);
      if (settings != nullptr) {
        settings->SetGraphicsProfile();
        settings->ChangeShadows(0);
        settings->ChangeAntiAliasing(0);
        settings->ChangeCameraFar(0);
        settings->SetSettings();
      }
    }
    // Cleared before the long wait, so a menu created later in the same run takes the short route
    // even if this routine never finishes.
    GameController::IsFirstTime = false;
    SetShown(TimeLineObj, true);
    if (first_install_run) {
      pref::IsOneTime.Set("No");
      // The first install's intro gets no skip button, because the routine ends before the wait
      // that shows it.
      co_return;
    }
    co_await WaitRealSeconds{10.0};
    SetShown(SkipIntroBtn, true);
    co_return;
  }
  SetShown(TimeLineObj, false);
  AdsManager::Instance().ShowInterstitial(true);
  // The main screen and the truck model stay back until the advert is over.
  co_await WaitUntil{AdsGoneOrMovedOn};
  SetShown(MainScreenPanel, true);
  SetShown(FadeCanvas, false);
  SetShown(FreeLookCameraObj, true);
  ShowTruckModel(true);
  SetShown(SkipIntroBtn, false);
  if (CPInterstitialAd* promotion = cpInterstitialAd.Get(); promotion != nullptr && promotion->CanShowAd()) {
    promotion->ShowAd();
  }
}

// Ends the intro and brings in the main screen. The graphics are applied again because the first
// install's intro raised the shadows to High.
void GamePlayUIController::TimeLineOnFrontCanvas() {
  SetShown(MainScreenPanel, true);
  SetShown(FadeCanvas, false);
  SetShown(TimeLineObj, false);
  SetShown(IntroTruck, false);
  ShowTruckModel(true);
  SetShown(SkipIntroBtn, false);
  if (GamePlaySettings* settings = SettingsOf(SettingsPanel)) {
    settings->SetGraphicsProfile();
    settings->SetSettings();
  }
  StartRoutine(ShowInterCo(), "ShowInterCo");
}

void GamePlayUIController::SkipIntro() {
  SetShown(MainScreenPanel, true);
  SetShown(FadeCanvas, false);
  SetShown(TimeLineObj, false);
  // The intro can be cut off at any moment, so the cameras are put into a fixed state by hand.
  SetShown(Camera1, false);
  SetShown(Camera2, false);
  SetShown(RotateCamera, true);
  SetShown(IntroTruck, false);
  ShowTruckModel(true);
  SetShown(SkipIntroBtn, false);
  StartRoutine(ShowInterCo(), "ShowInterCo");
}

Routine GamePlayUIController::ShowInterCo() {
  AdsManager::Instance().ShowInterstitial(true);
  co_await WaitUntil{AdsGoneOrMovedOn};
  // Held back until the advert is over, and left out when the game's offline status is set.
  if (!AdsManager::Instance().GameOfflineStatus()) AdsManager::Instance().StartCheckInternetConnection();
}

Routine GamePlayUIController::ShowInterAdCoMini() {
  // Reaching or passing the mark, not hitting it exactly: the exit dialog's declines count on the
  // same counter, and an exact test would let the two step over each other's mark for good. A
  // request while an advert is pending only counts.
  ++miniadinterval;
  if (miniadinterval < kMiniAdEvery || !AdsManager::Instance().MoveOnAfterAd()) co_return;
  AdsManager::Instance().ShowInterstitial(false);
  co_await WaitUntil{AdsGoneOrMovedOn};
  // Reset after the wait, not before it, so requests counted while the advert was up are dropped
  // and the next advert needs a full kMiniAdEvery requests again.
  miniadinterval = 0;
}

void GamePlayUIController::StartMiniAdRequest() { StartRoutine(ShowInterAdCoMini(), "ShowInterAdCoMini"); }

void GamePlayUIController::OnSettingsClick() {
  // Banner 1 goes with the main screen: the handlers that leave it hide the banner, and BackFrom
  // shows it again for the screens whose row asks for it.
  AdsManager::Instance().HideBanner(1);
  PlaySfx("BtnClick");
  SetShown(MainScreenPanel, false);
  SetShown(SettingsPanel, true);
}

void GamePlayUIController::OnFeedbackClick() {
  AdsManager::Instance().HideBanner(1);
  PlaySfx("BtnClick");
  SetShown(MainScreenPanel, false);
  SetShown(FeedbackPanel, true);
}

void GamePlayUIController::OnGarageClick() {
  AdsManager::Instance().HideBanner(1);
  PlaySfx("BtnClick");
  SetShown(MainScreenPanel, false);
  SetShown(TruckUpgradePanel, true);
}

void GamePlayUIController::OnTutorialClick() {
  AdsManager::Instance().HideBanner(1);
  PlaySfx("BtnClick");
  SetShown(LoadingPanel, true);
  GetEngine().Scenes().Load(TruckTutorial::kSceneName);
}

// Swaps the models along with the panels, vehicles for trailers. BackFrom("Trailers") reverses all
// four changes, so a panel or holder added here needs its counterpart there.
void GamePlayUIController::OnNextClick() {
  AdsManager::Instance().HideBanner(1);
  PlaySfx("BtnClick");
  SetShown(MainScreenPanel, false);
  SetShown(VehiclesHolder, false);
  SetShown(TrailerSlectionPanel, true);
  SetShown(TrailersHolder, true);
  TrailerUnlockStatus();
  StartMiniAdRequest();
}

// Works in two steps: the table decides on the banner and the advert count, then the chain swaps
// the panels. A new screen needs an entry in both, since a name missing from the table returns
// before any panel changes. "Location", for example, counts towards an advert but shows no banner,
// because it leads back to the trailer panel and not to the main screen.
void GamePlayUIController::BackFrom(std::string_view name) {
  PlaySfx("BtnClick");
  struct Row {
    std::string_view name;
    bool shows_banner;
    bool mini_ad;
  };
  static constexpr Row kRows[] = {
      {"Settings", true, true},  {"Garage", true, true},      {"Feedback", true, true},
      {"Truck", true, true},     {"NotEnoughCurrency", false, false}, {"Location", false, true},
      {"Destination", false, true}, {"Camera360", false, true}, {"Trailers", true, true},
  };
  const Row* row = nullptr;
  for (const Row& r : kRows) {
    if (r.name == name) row = &r;
  }
  if (row == nullptr) return;
  if (row->shows_banner) AdsManager::Instance().ShowBanner(1);
  if (row->mini_ad) StartMiniAdRequest();

  if (name == "Settings") {
    SetShown(SettingsPanel, false);
    SetShown(MainScreenPanel, true);
  } else if (name == "Garage") {
    SetShown(TruckUpgradePanel, false);
    SetShown(MainScreenPanel, true);
  } else if (name == "Feedback") {
    SetShown(FeedbackPanel, false);
    SetShown(MainScreenPanel, true);
  } else if (name == "Truck") {
    SetShown(TruckUpgradePanel, false);
    SetShown(MainScreenPanel, true);
    // "Garage" and "Truck" close the same panel; this call is the only difference between them.
    ShowCurrentTruck();
  } else if (name == "NotEnoughCurrency") {
    SetShown(NotEnoughCurrenyObj, false);
  } else if (name == "Location") {
    SetShown(LocationPanel, false);
    SetShown(TrailerSlectionPanel, true);
  } else if (name == "Destination") {
    SetShown(DestinationPanel, false);
    SetShown(LocationPanel, true);
  } else if (name == "Camera360") {
    // Whoever opens the 360 view must set Camera360callFrom to one of these three names, or
    // closing the view brings no panel back.
    if (Camera360callFrom == "Vehicles") SetShown(TruckUpgradePanel, true);
    if (Camera360callFrom == "Main") SetShown(MainScreenPanel, true);
    if (Camera360callFrom == "Trailers") SetShown(TrailerSlectionPanel, true);
    SetShown(Camera360Panel, false);
    SetShown(FixedCamera, true);
    SetShown(Camera360Cam, false);
  } else if (name == "Trailers") {
    SetShown(VehiclesHolder, true);
    SetShown(TrailersHolder, false);
    SetShown(MainScreenPanel, true);
    SetShown(TrailerSlectionPanel, false);
  }
}

void GamePlayUIController::LetsPlay() {
  PlaySfx("BtnClick");
  StartRoutine(GoingInPlayModeCo(), "GoingInPlayModeCo");
}

// Reports the choices, hands the vehicle's figures to the drive and shows an advert before moving
// on. The order matters: the static fields are filled before the first wait, so they are ready
// whichever way the play scene is loaded.
Routine GamePlayUIController::GoingInPlayModeCo() {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.TractorMostPlayedVehicle(TruckShowing);
  analytics.TractorMostPlayedTrailer(GameController::CurrentTrailer);
  analytics.TractorMostSelectedLocation(GameController::StartingLocation);
  if (GameObject* environment = MainEnvirnment.Get()) GetEngine().Destroy(*environment);
  // The lists are tested separately because their lengths may differ. A negative index would turn
  // into a huge unsigned value and fail both tests.
  const auto showing = static_cast<std::size_t>(TruckShowing);
  if (showing < TruckFuelCapacity.size()) GameController::ThisTruckTotalFuel = TruckFuelCapacity[showing];
  if (showing < TruckSpeed.size()) GameController::TruckMaxSpeed = TruckSpeed[showing];
  SetLabel(LoadingPanelText, "LOADING JOB");
  SetShown(SearchingJobPanel, false);
  SetShown(LoadingPanel, true);
  co_await WaitRealSeconds{0.5};
  AdsManager::Instance().ShowInterstitial(true);
  co_await WaitUntil{AdsGoneOrMovedOn};
  co_await WaitRealSeconds{0.5};
  // With adverts removed the play scene loads at once. Otherwise this routine stops at
  // BBLoadingPanel, and the scene loads only when LoadPlayModeScene is called from elsewhere.
  if (AdsManager::Instance().GetRemoveAdsStatus()) {
    LoadPlayModeScene();
    co_return;
  }
  SetShown(LoadingPanel, false);
  SetShown(BBLoadingPanel, true);
}

// Reached with either loading panel showing, so it sets both of them before the load.
void GamePlayUIController::LoadPlayModeScene() {
  SetShown(LoadingPanel, true);
  SetShown(BBLoadingPanel, false);
  GetEngine().Scenes().Load("PlayMode");
}

void GamePlayUIController::BackToMain() {
  PlaySfx("BtnClick");
  GetEngine().Scenes().Load("GamePlay");
}

void GamePlayUIController::QuitGame() {
  PlaySfx("BtnClick");
  GetEngine().RequestQuit();
}

void GamePlayUIController::GiveFeedback() {
  PlaySfx("BtnClick");
  // StoreHost is placed between the scheme and the path, so it must be a bare host name without a
  // scheme or a closing slash.
  ExternalLinks::Open("https://" + StoreHost + "/store/apps/details?id=" + PackageIdentifier);
}

void GamePlayUIController::OpenMail() {
  PlaySfx("BtnClick");
  ExternalLinks::Open("mailto:" + SupportEmail + "?subject=Player Feedback | Furrowmark&body=");
}

// Steps through the horns, one for each press. With 3 clips the presses use 0, 1, 2, and the
// fourth finds the counter at 3 and starts again at 0. The empty test must come first, since index
// 0 would not exist either.
void GamePlayUIController::PlayHorn() {
  if (HornsClips.empty()) return;
  if (CurrentHorn >= static_cast<int>(HornsClips.size())) CurrentHorn = 0;
  if (AudioSource* horn = HornAudioSource.Get()) {
    horn->clip = HornsClips[static_cast<std::size_t>(CurrentHorn)];
    horn->Play();
  }
  // Counts on even when there is no audio source, and may leave the counter one past the end until
  // the next press wraps it.
  ++CurrentHorn;
}

}  // namespace fm
