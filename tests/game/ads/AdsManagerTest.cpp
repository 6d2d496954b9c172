/*
 * Exercises the ads manager against the simulated network, covering consent and loading, retries,
 * interstitials, rewarded results, banners, lost connections and the play time that earns offline
 * mode. A local component takes the place of a reward screen and records each result routed to it,
 * so the tests can check both the value and the moment. Most tests start the SDK and let the loads
 * answer before showing anything; those about creation or stored values prepare the preferences or
 * content first, because the manager reads them when it is built. Loads and shows are read back
 * from the network's record, which grows through a test.
 */
#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"
#include "game/ads/RewardedResultRouter.h"
#include "platform/core/Singleton.h"
#include "platform/ui/UiModule.h"

namespace fm {
namespace {

/// Stands in for the screens that receive rewarded results; the router finds it by class name.
class RemoveAdsWithAdManager : public Component {
 public:
  // Results in order of arrival; an empty list means nothing was routed.
  std::vector<bool> results;
};

class AdsManagerTest : public AdsFixture {
 protected:
  AdsManagerTest() {
    // The lambda takes the place of the screen's own method, so a routed result ends up in the
    // list.
    RewardedResultRouter::RegisterTarget<RemoveAdsWithAdManager>(
        "RemoveAds_AdResult", [](RemoveAdsWithAdManager& target, bool result) { target.results.push_back(result); });
    target = &game.GetEngine().CreateObject("RemoveAdsScreen").AddComponent<RemoveAdsWithAdManager>();
  }
  RemoveAdsWithAdManager* target = nullptr;
};

TEST_F(AdsManagerTest, StartsTheSdkWithConsentAndLoadsBannersThenTheFourUnits) {
  // Built but not started, to show that the manager alone requests nothing.
  Manager();
  EXPECT_EQ(network->Record().events_on_main_thread, true);
  EXPECT_TRUE(network->Record().loads.empty()) << "nothing loads before consent";
  Started();
  const MediationConsent& consent = network->Record().consent.value();
  EXPECT_EQ(consent.user_consent, true);
  EXPECT_EQ(consent.do_not_sell, false);
  EXPECT_EQ(consent.gdpr_consent_string_version, "v1.0.0");
  EXPECT_EQ(consent.metadata.at("privacy.consent"), true);
  EXPECT_EQ(network->Record().request_configuration->max_ad_content_rating, "MA");
  std::vector<std::string> order;
  for (const auto& load : network->Record().loads) order.push_back(load.unit_id);
  // The whole list is compared, so an extra load fails the test just as a wrong order does.
  EXPECT_EQ(order, (std::vector<std::string>{"banner-a", "banner-b", "sim-interstitial-normal",
                                             "sim-interstitial-special", "sim-rewarded-normal",
                                             "sim-rewarded-special"}));
  EXPECT_TRUE(network->BannersOnScreen().empty()) << "banners start hidden";

  // Started again (a second caller, a scene opened twice), nothing more starts or loads.
  const std::size_t loads = network->Record().loads.size();
  Manager().InitializeAdSdk(true);
  game.RunSeconds(2.0);
  EXPECT_EQ(network->Record().initialize_calls, 1);
  EXPECT_EQ(network->Record().loads.size(), loads);
}

TEST_F(AdsManagerTest, FailedLoadsBackOffExponentiallyToSixtyFourSecondsAndASuccessResets) {
  const std::string unit = "sim-rewarded-normal";
  // Eight refusals are queued before the start, because the first load is already requested there.
  for (int i = 0; i < 8; ++i) network->ForceNextLoad(unit, SimulatedAdsSdk::LoadOutcome::NoFill);
  Started();
  // The first retry is due 0.1 + 2 seconds after the request, just beyond the two seconds run so
  // far.
  ASSERT_EQ(LoadsOf(unit), 1);
  std::vector<int> waits;
  int last_frame = 0;
  int frame = 0;
  // The seven waits add up to about 190 seconds; the limit of 400 only ends the loop if retries
  // stop coming.
  while (waits.size() < 7 && frame < 60 * 400) {
    const int before = LoadsOf(unit);
    game.RunFrames(1);
    ++frame;
    if (LoadsOf(unit) > before) {
      waits.push_back(frame - last_frame);
      last_frame = frame;
    }
  }
  // Each retry comes 0.1 s (the answer) plus 2^min(6, n) s after the one before, at 60 frames a second.
  const int expected[] = {2, 4, 8, 16, 32, 64, 64};
  ASSERT_EQ(waits.size(), 7u);
  // The first wait is left out: it is counted from the end of the start-up and misses the two
  // seconds already run.
  for (std::size_t i = 1; i < waits.size(); ++i) {
    EXPECT_NEAR(waits[i] / 60.0, expected[i] + 0.1, 0.05) << "retry " << i + 1;
  }
  // Eight loads have been requested by now, but the last has not answered, so seven failures are
  // counted.
  EXPECT_EQ(Manager().ReloadRewardedAdAttempts, 7);
  // The pending load uses up the eighth refusal after 0.1 seconds, the next comes 64 seconds later
  // and answers in 0.1: 64.2 in all, within the 65.
  game.RunSeconds(65.0);  // the eighth attempt fills
  EXPECT_EQ(Manager().ReloadRewardedAdAttempts, 0);
}

TEST_F(AdsManagerTest, InterstitialPrefersTheSpecialUnitOnlyWhenAskedAndCompletesOnClose) {
  AdsManager& ads = Started();
  ads.ShowInterstitial(false);
  EXPECT_FALSE(ads.MoveOnAfterAd());
  EXPECT_TRUE(ads.AdMayAppearPanel->ActiveSelf());
  // The notice stays up for about a second before the advert appears.
  game.RunSeconds(1.1);
  EXPECT_EQ(ShownUnits(), (std::vector<std::string>{"sim-interstitial-normal"})) << "a ready special unit is not used";
  EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial);
  // Past the one-second close delay, so the close button can be pressed.
  game.RunSeconds(1.1);
  ASSERT_TRUE(game.Press("AdClose"));
  game.RunFrames(2);
  EXPECT_TRUE(ads.MoveOnAfterAd());
  EXPECT_FALSE(ads.AdMayAppearPanel->ActiveSelf());

  ads.ShowInterstitial(true);
  game.RunSeconds(1.1);
  EXPECT_EQ(ShownUnits().back(), "sim-interstitial-special");
  network->CloseShownAd();
  game.RunSeconds(0.5);
  EXPECT_TRUE(ads.MoveOnAfterAd());
  EXPECT_EQ(LoadsOf("sim-interstitial-special"), 2) << "a closed unit reloads";
}

TEST_F(AdsManagerTest, AReloadWhileAnInterstitialIsUnderWayLeavesItToCloseAndComplete) {
  // A road trigger may ask for a fresh normal advert at any moment: during the notice, or with
  // the advert on screen.
  for (const double reload_after : {0.5, 1.5}) {
    SCOPED_TRACE(reload_after);
    AdsManager& ads = Started();
    game.RunSeconds(1.0);
    ads.ShowInterstitial(false);
    game.RunSeconds(reload_after);
    ads.LoadInterstitialAd();
    // Brings both passes to 1.5 seconds after the request; in the second pass nothing is left to
    // run.
    game.RunSeconds(1.5 - reload_after);
    ASSERT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial);
    EXPECT_FALSE(ads.MoveOnAfterAd());
    game.RunSeconds(1.0);
    ASSERT_TRUE(game.Press("AdClose"));
    game.RunFrames(2);
    EXPECT_TRUE(ads.MoveOnAfterAd()) << "whoever waits for the advert goes on";
    EXPECT_FALSE(ads.AdMayAppearPanel->ActiveSelf());
    // Ample time for the closed unit to load again, which takes 0.1 seconds.
    game.RunSeconds(1.0);
    ads.ShowInterstitial(false);
    game.RunSeconds(1.1);
    EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial) << "a fresh one is ready again";
    network->CloseShownAd();
    game.RunFrames(2);
    EXPECT_TRUE(ads.MoveOnAfterAd());
  }
}

// Two callers may ask at once (a pacing count and a road trigger): during the notice or with the
// advert on screen, a second request joins the first, and both go on when it closes.
TEST_F(AdsManagerTest, ASecondInterstitialRequestWhileOneIsUnderWayJoinsIt) {
  for (const bool second_special : {false, true}) {
    for (const double second_after : {0.5, 1.5}) {
      SCOPED_TRACE(std::string(second_special ? "special" : "normal") + " after " + std::to_string(second_after));
      AdsManager& ads = Started();
      game.RunSeconds(1.0);
      // The network's record spans all four passes, so new shows are counted from here.
      const std::size_t shown_before = ShownUnits().size();
      ads.ShowInterstitial(false);
      game.RunSeconds(second_after);
      ads.ShowInterstitial(second_special);
      // Both timings meet at 2.6 seconds, when the advert has been up for about 1.6 and may be
      // closed.
      game.RunSeconds(2.6 - second_after);
      ASSERT_EQ(network->ShowingOverlay(), AdOverlayKind::Interstitial);
      EXPECT_EQ(ShownUnits().size(), shown_before + 1) << "one advert, not two";
      EXPECT_FALSE(ads.MoveOnAfterAd());
      ASSERT_TRUE(game.Press("AdClose"));
      // Longer than the notice, so a second advert held back until the close would have appeared
      // by now.
      game.RunSeconds(1.5);
      EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::None) << "nothing follows it";
      EXPECT_EQ(ShownUnits().size(), shown_before + 1);
      EXPECT_TRUE(ads.MoveOnAfterAd());
      EXPECT_FALSE(ads.AdMayAppearPanel->ActiveSelf());
    }
  }
}

TEST_F(AdsManagerTest, ARewardedRequestWhileOneIsOnScreenLeavesThatOneItsReward) {
  // Leaves only the special unit ready. The normal one retries 2.1 seconds after its first
  // request, and just two frames are run after the two-second start.
  network->ForceNextLoad("sim-rewarded-normal", SimulatedAdsSdk::LoadOutcome::NoFill);
  AdsManager& ads = Started();
  ads.RewardedAdFor = "RemoveAds";
  ads.ShowRewardedVideoAd(true);
  game.RunFrames(2);
  ASSERT_EQ(network->ShowingOverlay(), AdOverlayKind::Rewarded);
  ads.ShowRewardedVideoAd(true);  // neither unit can show: both are asked to load
  // The second request is answered with false at once, while the first video is still running and
  // keeps its own reward.
  EXPECT_EQ(target->results, (std::vector<bool>{false}));
  EXPECT_EQ(LoadsOf("sim-rewarded-special"), 2);
  network->WatchToEnd();
  game.RunFrames(3);
  EXPECT_EQ(target->results, (std::vector<bool>{false, true}));
}

TEST_F(AdsManagerTest, NothingToShowCompletesAtOnce) {
  AdsManager& ads = Manager();
  ads.ShowInterstitial(true);  // nothing loaded yet
  // No frame runs between the request and this check, so completion happens inside the call.
  EXPECT_TRUE(ads.MoveOnAfterAd());
  Started();
  // The units are loaded by now, which leaves the missing network as the reason to skip.
  Offline();
  ads.ShowInterstitial(true);
  EXPECT_TRUE(ads.MoveOnAfterAd());
  EXPECT_TRUE(ShownUnits().empty());
}

TEST_F(AdsManagerTest, RemovedAdsSkipInterstitialsAndBannersButRewardedStillWork) {
  AdsManager& ads = Manager();
  // Removed before the SDK starts, so interstitials and banners are not even requested.
  ads.RemoveAdsFromGame();
  Started();
  EXPECT_EQ(LoadsOf("sim-interstitial-normal"), 0);
  EXPECT_EQ(LoadsOf("banner-a"), 0);
  ads.ShowInterstitial(true);
  EXPECT_TRUE(ads.MoveOnAfterAd());
  ads.ShowBanner(0);
  EXPECT_TRUE(network->BannersOnScreen().empty());

  ads.RewardedAdFor = "RemoveAds";
  ads.ShowRewardedVideoAd(true);
  game.RunFrames(1);
  EXPECT_EQ(network->ShowingOverlay(), AdOverlayKind::Rewarded);
  network->WatchToEnd();
  game.RunFrames(3);
  EXPECT_EQ(target->results, (std::vector<bool>{true}));
}

TEST_F(AdsManagerTest, RewardedClosedEarlyRoutesNothingAndNoUnitReadyRoutesFalseAtOnce) {
  AdsManager& ads = Manager();
  ads.RewardedAdFor = "RemoveAds";
  ads.ShowRewardedVideoAd(true);
  EXPECT_EQ(target->results, (std::vector<bool>{false})) << "within the same call";
  // The SDK has not been started by the test, so these single loads come from the failed request
  // to show.
  EXPECT_EQ(LoadsOf("sim-rewarded-special"), 1);
  EXPECT_EQ(LoadsOf("sim-rewarded-normal"), 1);

  Started();
  ads.ShowRewardedVideoAd(true);
  // Two frames are far short of the two-second video, so this close comes before the reward.
  game.RunFrames(2);
  ASSERT_TRUE(game.Press("AdClose"));
  game.RunFrames(3);
  // The one result is the false from the first request; closing early adds neither true nor false.
  EXPECT_EQ(target->results.size(), 1u) << "closed before the reward: no result";
  // With no result routed, the reward type stays set.
  EXPECT_EQ(ads.RewardedAdFor, "RemoveAds");
}

TEST_F(AdsManagerTest, RoutingTakesOnlyExactTypesToPresentTargets) {
  AdsManager& ads = Manager();
  struct Case {
    const char* reward_type;
    std::size_t results_after;
  };
  // The expected sizes are running totals over one list, so the only type that adds a result has
  // to come last. Case and a trailing space both count as differences.
  const Case cases[] = {{"None", 0}, {"", 0}, {"removeads", 0}, {"RemoveAds ", 0}, {"UnlockTrailer", 0}, {"RemoveAds", 1}};
  for (const Case& c : cases) {
    ads.RewardedAdFor = c.reward_type;
    ads.ShowRewardedVideoAd(true);  // no ad ready: routes false at once
    EXPECT_EQ(target->results.size(), c.results_after) << "\"" << c.reward_type << "\"";
  }
  // A route is named by class and method, and it can be looked up with no such object in the
  // scene.
  EXPECT_EQ(RewardedResultRouter::RouteOf("PlayFreeCash"), "PlayController.FreeGoldRewardedOrNot");
  EXPECT_EQ(RewardedResultRouter::RouteOf("Eagle"), "EagleManager.EagleRewardedOrNotCo");

  target->Owner().Hide();
  ads.ShowRewardedVideoAd(true);
  EXPECT_EQ(target->results.size(), 1u) << "no active target: the result is lost";
}

TEST_F(AdsManagerTest, ANewerRewardTypeTakesTheOutcome) {
  AdsManager& ads = Started();
  ads.RewardedAdFor = "UnlockTrailer";
  ads.ShowRewardedVideoAd(true);
  game.RunFrames(2);
  // Changed while the video is on screen. The type is read when the outcome arrives, not when the
  // advert was requested.
  ads.RewardedAdFor = "RemoveAds";
  network->WatchToEnd();
  game.RunFrames(3);
  EXPECT_EQ(target->results, (std::vector<bool>{true}));
}

TEST_F(AdsManagerTest, ShowFailureOfARewardedAdRoutesFalseAndReloads) {
  AdsManager& ads = Started();
  ads.RewardedAdFor = "RemoveAds";
  network->ForceNextShowFailure();
  ads.ShowRewardedVideoAd(true);
  game.RunFrames(3);
  EXPECT_EQ(target->results, (std::vector<bool>{false}));
  // One load from the start and one after the failed show.
  EXPECT_EQ(LoadsOf("sim-rewarded-special"), 2);
}

TEST_F(AdsManagerTest, BannersShowByValidSlotOnlyAndHideIgnoresTheNetwork) {
  AdsManager& ads = Started();
  // Two banners are configured, so the valid slots are 0 and 1; anything else is ignored.
  ads.ShowBanner(5);
  ads.ShowBanner(-1);
  EXPECT_TRUE(network->BannersOnScreen().empty());
  ads.ShowBanner(1);
  game.RunFrames(1);
  ASSERT_EQ(network->BannersOnScreen().size(), 1u);
  EXPECT_EQ(network->BannersOnScreen()[0].size, AdSize::MediumRectangle());
  EXPECT_EQ(network->BannersOnScreen()[0].position, AdPosition::Center);
  Offline();
  ads.ShowBanner(0);
  // The one banner left is still slot 1 from before the network went.
  EXPECT_EQ(network->BannersOnScreen().size(), 1u) << "no show without a network";
  ads.HideBanner(1);
  EXPECT_TRUE(network->BannersOnScreen().empty()) << "hiding does not look at the network";

  Online();
  ads.ShowBanner(0);
  ads.RemoveAdsFromGame();
  ads.HideBanner(0);
  EXPECT_EQ(network->BannersOnScreen().size(), 1u) << "after removal a shown banner is no longer hidden";
}

TEST_F(AdsManagerTest, NoInternetHoldsTheGameUntilTheNetworkReturns) {
  AdsManager& ads = Manager();
  // A scale other than 1 shows that the earlier value is restored, not simply normal speed.
  game.GetEngine().GetTime().SetScale(0.5f);
  Offline();
  ads.StartCheckInternetConnection();
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 0.0f);
  EXPECT_TRUE(ads.NoInternetPopup->ActiveSelf());
  game.RunSeconds(3.0);
  EXPECT_TRUE(ads.NoInternetPopup->ActiveSelf());
  Online();
  // The game is frozen at scale 0 here, so the wait for the network cannot depend on game time.
  game.RunFrames(2);
  EXPECT_FALSE(ads.NoInternetPopup->ActiveSelf());
  EXPECT_EQ(game.GetEngine().GetTime().Scale(), 0.5f);
}

TEST_F(AdsManagerTest, OnlineSecondsCountOnlyUnpausedAndReachableAndCarryOverARestart) {
  // Set before the manager is first requested, since it is built from this content.
  content.ads.time_to_activate_offline_play_mode = 10;
  AdsManager& ads = Manager();
  // The extra 0.02 seconds keep the check just past the third whole second.
  game.RunSeconds(3.02);
  EXPECT_EQ(ads.currentgameplaytime, 3);
  game.GetEngine().GetTime().SetScale(0.0f);
  game.RunSeconds(5.0);
  game.GetEngine().GetTime().SetScale(1.0f);
  Offline();
  game.RunSeconds(4.0);
  Online();
  // Neither the five paused seconds nor the four offline ones were added to the 3.
  EXPECT_EQ(ads.currentgameplaytime, 3);
  game.RunSeconds(2.0);

  // The game closes (the manager is disabled and destroyed) and starts again.
  game.GetEngine().DestroyImmediate(ads.Owner());
  game.GetEngine().FlushEndOfFrame();
  EXPECT_EQ(game.Prefs().GetInt("GameplayTime"), 5);
  // Drops the pointer to the destroyed manager, so the next request builds a second one from the
  // stored 5.
  manager = nullptr;
  AdsManager& again = Manager();
  // 5 + 4 is one short of the 10 needed; the next 1.2 seconds complete it.
  game.RunSeconds(4.02);
  EXPECT_FALSE(again.GameOfflineStatus());
  game.RunSeconds(1.2);
  EXPECT_TRUE(again.GameOfflineStatus());
  EXPECT_EQ(game.Prefs().GetString("IsOffline"), "Yes");
  EXPECT_TRUE(again.OfflineModeActivatedPopup->ActiveSelf());
}

TEST_F(AdsManagerTest, AlreadyEarnedOfflineTimeGrantsTheModeAtOnce) {
  // Stored before the manager exists; the mode is then granted during creation, with no frame run.
  game.Prefs().SetInt("GameplayTime", 4000);
  AdsManager& ads = Manager();
  EXPECT_TRUE(ads.GameOfflineStatus());
  EXPECT_TRUE(ads.OfflineModeActivatedPopup->ActiveSelf());
}

TEST_F(AdsManagerTest, CreationWritesItsKeysAndADuplicateGoes) {
  AdsManager& ads = Manager();
  EXPECT_EQ(game.Prefs().GetString("IsOffline"), "No");
  // The default of -1 tells a stored zero from a key that was never written.
  EXPECT_EQ(game.Prefs().GetInt("GameplayTime", -1), 0);
  EXPECT_EQ(game.Prefs().GetString("IsAdRemoved"), "No");
  EXPECT_FALSE(ads.IsAdRemoved);
  GameObject& duplicate = game.GetEngine().CreateObject("AdsManager");
  // Added outside a creation batch, and the object is already marked destroyed when the call
  // returns.
  duplicate.AddComponent<AdsManager>();
  EXPECT_TRUE(duplicate.IsDestroyed());
  EXPECT_EQ(&AdsManager::Instance(), &ads);
}

TEST_F(AdsManagerTest, ADuplicateLeavesTheStoredPlayTimeToTheLiveManager) {
  game.Prefs().SetInt("GameplayTime", 1200);
  AdsManager& ads = Manager();
  game.RunSeconds(2.02);
  // Every scene that places its own manager brings one like this.
  game.GetEngine().BeginCreationBatch();
  BuildAdsManager(game.GetEngine(), content.ads);
  game.GetEngine().EndCreationBatch();
  // The live manager has counted two seconds but not stored them, so 1200 shows that the duplicate
  // wrote nothing on its way out.
  EXPECT_EQ(game.Prefs().GetInt("GameplayTime", -1), 1200);
  EXPECT_EQ(&AdsManager::Instance(), &ads);

  // Destroying the live manager stores its count: 1200 + 2.
  game.GetEngine().DestroyImmediate(ads.Owner());
  EXPECT_EQ(game.Prefs().GetInt("GameplayTime", -1), 1202) << "the live manager still keeps its count";
}

}  // namespace
}  // namespace fm
