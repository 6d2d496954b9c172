/*
 * Drives simulated full-screen adverts through a headless game harness and checks what the player
 * sees, what the game hears and when. Each fixture test obtains a filled advert, shows it, moves
 * frames or seconds forward, then compares the shared `events` list with the expected callback
 * strings. Overlay state changes inside the call itself, while callbacks arrive on a later frame,
 * so many tests assert an empty list first, run one frame and then assert its contents. The last
 * test builds its own engines, because it follows one ad network from one engine into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdErrors.h"
#include "platform/ads/AdsTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/AllocationCount.h"

namespace fm {
namespace {

class SimulatedAdsOverlay : public AdsTestScene {
 protected:
  // Raised by the Play button's listener, whether the press comes from `harness.Press` or from
  // injected pointer input.
  int game_clicks = 0;

  /// The game's own interface: a high-sorted canvas with a big button in the middle.
  void AddGameButton() {
    GameObject& root = harness.GetEngine().CreateObject("GameCanvas");
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    // The high order makes the advert prove that it covers even a canvas the game has sorted far
    // forward.
    canvas.SetSortOrder(1000);
    GameObject& play = root.CreateChild("Play");
    auto& rect = play.AddComponent<RectTransform>();
    // Big enough that the window centre used by `ClickCentreThroughInput` falls on the button.
    rect.size_delta = {600, 400};
    play.AddComponent<Image>();
    play.AddComponent<Button>().AddClickListener([this] { ++game_clicks; });
  }

  // Sends a press and release at the middle of the 1280x720 window through the input path, which
  // picks its target by position, unlike `harness.Press`, which names one. Both events are queued
  // before the single frame that handles them.
  void ClickCentreThroughInput() {
    harness.Input().InjectPointer({PointerEvent::Kind::Down, 0, {640, 360}});
    harness.Input().InjectPointer({PointerEvent::Kind::Up, 0, {640, 360}});
    harness.RunFrames(1);
  }
};

TEST_F(SimulatedAdsOverlay, InterstitialCoversTheWindowAndItsCloseControlAppearsAfterTheCountdown) {
  auto ad = FilledInterstitial();
  ASSERT_TRUE(ad);
  ad->Show();
  // No frame has run since `Show`, so the overlay is reported at once and the advert is already
  // used up.
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::Interstitial);
  EXPECT_FALSE(ad->CanShowAd());
  harness.RunFrames(1);

  const UiRect screen = harness.Ui().WindowRectOf("AdInterstitialScreen");
  EXPECT_EQ(screen.min, glm::vec2(0, 0));
  EXPECT_EQ(screen.max, glm::vec2(1280, 720));
  EXPECT_EQ(harness.Ui().ReadText("AdBadge"), "ADVERTISEMENT");
  EXPECT_FALSE(harness.Ui().ReadText("AdProduct").empty());
  EXPECT_EQ(harness.Ui().ReadText("AdCloseCountdown"), "Close in 3");
  EXPECT_FALSE(harness.Press("AdClose"));

  // The close control needs three seconds. One second leaves "Close in 2", 1.0 + 1.9 = 2.9 seconds
  // still refuses the press, and the last 0.1 completes the countdown and removes its label.
  harness.RunSeconds(1.0);
  EXPECT_EQ(harness.Ui().ReadText("AdCloseCountdown"), "Close in 2");
  harness.RunSeconds(1.9);
  EXPECT_FALSE(harness.Press("AdClose"));
  harness.RunSeconds(0.1);
  EXPECT_FALSE(Shown("AdCloseCountdown"));
  ASSERT_TRUE(harness.Press("AdClose"));

  // Closing clears the overlay inside the press, but "closed" waits for the next frame. Game code
  // must not expect the callback before then.
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::None);
  EXPECT_TRUE(events.empty());
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  EXPECT_FALSE(Shown("AdCard"));
  // A further second shows that the close is reported once and not repeated.
  harness.RunSeconds(1.0);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(SimulatedAdsOverlay, PressesNeverReachTheGameUnderAnAdvertAndDoOnceItHasGone) {
  AddGameButton();
  auto ad = FilledRewarded();
  ASSERT_TRUE(ad);
  // This press sets the count to 1 and proves that the button works before the advert covers it,
  // so the refusals below can be blamed on the overlay.
  ASSERT_TRUE(harness.Press("Play"));
  ad->Show(Earned());
  harness.RunFrames(1);

  // Both routes are tried: a press by name is refused, and a click by position lands on something
  // other than Play, leaving the count at 1.
  EXPECT_FALSE(harness.Press("Play"));
  ClickCentreThroughInput();
  EXPECT_EQ(game_clicks, 1);
  EXPECT_NE(harness.Ui().ObjectAt({640, 360}), harness.Find("Play"));

  ASSERT_TRUE(harness.Press("AdClose"));
  // No frame runs between closing and this click, so the overlay must already be out of the way
  // when the input is handled.
  ClickCentreThroughInput();
  EXPECT_EQ(game_clicks, 2);
}

TEST_F(SimulatedAdsOverlay, RewardedWatchedToTheEndEarnsThenCloses) {
  auto ad = FilledRewarded();
  ASSERT_TRUE(ad);
  ad->Show(Earned());
  harness.RunFrames(1);
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::Rewarded);
  EXPECT_EQ(harness.Ui().ReadText("AdRewardCountdown"), "Reward in 5 s");
  EXPECT_EQ(harness.Ui().ReadText("AdCloseLabel"), "Skip");
  auto* bar = harness.Find("AdProgressBar")->GetComponent<Image>();

  // Half of the five-second reward time gives a fill of 0.5, and the tolerance leaves room for the
  // extra frame run earlier. The 2.5 seconds left are shown rounded up, as 3.
  harness.RunSeconds(2.5);
  EXPECT_NEAR(bar->fill_amount, 0.5f, 0.01f);
  EXPECT_EQ(harness.Ui().ReadText("AdRewardCountdown"), "Reward in 3 s");
  // At about 4.9 seconds nothing has been earned; the next 0.2 crosses the five-second mark.
  harness.RunSeconds(2.4);
  EXPECT_TRUE(events.empty());
  harness.RunSeconds(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"earned"}));
  EXPECT_EQ(harness.Ui().ReadText("AdRewardCountdown"), "Reward earned");
  EXPECT_EQ(harness.Ui().ReadText("AdCloseLabel"), "Close");
  // Earning the reward does not end the advert. It stays up, with "Skip" now "Close", until the
  // player dismisses it.
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::Rewarded);

  ASSERT_TRUE(harness.Press("AdClose"));
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
}

TEST_F(SimulatedAdsOverlay, RewardedClosedEarlyDoesNotEarn) {
  auto ad = FilledRewarded();
  ASSERT_TRUE(ad);
  ad->Show(Earned());
  harness.RunSeconds(4.0);
  ASSERT_TRUE(harness.Press("AdClose"));
  // Four seconds were watched, so running five more passes the moment at which the reward would
  // have come and shows that closing cancelled it.
  harness.RunSeconds(5.0);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(SimulatedAdsOverlay, TestControlsFinishAndCloseTheAdvertWithEventsOnLaterFrames) {
  // With no advert showing, both controls return false.
  EXPECT_FALSE(sdk.WatchToEnd());
  EXPECT_FALSE(sdk.CloseShownAd());
  auto rewarded = FilledRewarded();
  ASSERT_TRUE(rewarded);
  rewarded->Show(Earned());
  ASSERT_TRUE(sdk.WatchToEnd());
  EXPECT_TRUE(events.empty());
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"earned"}));
  ASSERT_TRUE(sdk.CloseShownAd());
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::None);
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));

  events.clear();
  auto interstitial = FilledInterstitial();
  ASSERT_TRUE(interstitial);
  interstitial->Show();
  // An interstitial has no reward, so finishing it early just unlocks the close control after one
  // frame instead of three seconds, and "closed" is the sole event.
  ASSERT_TRUE(sdk.WatchToEnd());
  harness.RunFrames(1);
  EXPECT_TRUE(harness.Press("AdClose"));
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(SimulatedAdsOverlay, ShowsThatCannotGoAheadFailOnALaterFrameWithNoOverlay) {
  struct Case {
    const char* name;
    // Runs on a filled advert just before `Show`, to set up the reason for the failure.
    std::function<void(InterstitialAd&)> before;
    int code;
  };
  const std::vector<Case> cases = {
      {"forced failure", [this](InterstitialAd&) { sdk.ForceNextShowFailure(); },
       AdErrors::kShowFailed},
      {"drawn failure", [this](InterstitialAd&) { sdk.Settings().show_failure_rate = 1.0f; },
       AdErrors::kShowFailed},
      {"after destroy", [](InterstitialAd& ad) { ad.Destroy(); }, AdErrors::kDestroyed},
      {"shown twice",
       [this](InterstitialAd& ad) {
         // Uses up the advert with a complete first showing, then discards its "closed" event so
         // that the list holds just the failure of the second `Show`.
         ad.Show();
         sdk.CloseShownAd();
         harness.RunFrames(1);
         events.clear();
       },
       AdErrors::kAlreadyShown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The SDK is shared by all cases, so the rate of 1 set by "drawn failure" would otherwise
    // carry over into the cases after it.
    sdk.Settings().show_failure_rate = 0.0f;
    events.clear();
    auto ad = FilledInterstitial();
    ASSERT_TRUE(ad);
    c.before(*ad);
    ad->Show();
    EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::None);
    EXPECT_FALSE(ad->CanShowAd());
    EXPECT_TRUE(events.empty());
    harness.RunFrames(1);
    EXPECT_FALSE(Shown("AdCard"));
    EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(c.code)}));
    // The SDK's own record must end with the same error code that the callback reported.
    ASSERT_FALSE(sdk.Record().shows.empty());
    ASSERT_TRUE(sdk.Record().shows.back().error);
    EXPECT_EQ(sdk.Record().shows.back().error->code, c.code);
  }
}

TEST_F(SimulatedAdsOverlay, OneFullScreenAdvertAtATime) {
  auto first = FilledInterstitial();
  auto second = FilledRewarded();
  ASSERT_TRUE(first && second);
  first->Show();
  second->Show(Earned());
  harness.RunFrames(1);
  // The later advert fails with its own error and leaves the first one on screen undisturbed.
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::Interstitial);
  EXPECT_EQ(events, (std::vector<std::string>{"failed " + std::to_string(AdErrors::kAnotherAdShowing)}));
}

TEST_F(SimulatedAdsOverlay, DestroyingTheAdvertOnScreenTakesItDownAndStopsItsEvents) {
  auto ad = FilledRewarded();
  ASSERT_TRUE(ad);
  ad->Show(Earned());
  harness.RunSeconds(1.0);
  // Finishing the advert leaves its "earned" event waiting for a later frame. `Destroy` comes
  // before that frame, so the pending event must be dropped too.
  sdk.WatchToEnd();
  ad->Destroy();
  EXPECT_EQ(sdk.ShowingOverlay(), AdOverlayKind::None);
  harness.RunSeconds(1.0);
  EXPECT_FALSE(Shown("AdCard"));
  EXPECT_TRUE(events.empty());
}

TEST_F(SimulatedAdsOverlay, AdvertsRunInRealTimeWhileTheGameIsPausedOrCrawling) {
  // Zero is a full pause and 0.0001 a near stop. At either scale, scaled game time would barely
  // move in these few seconds, so the countdowns can finish only on real time.
  for (float scale : {0.0f, 0.0001f}) {
    SCOPED_TRACE(scale);
    events.clear();
    harness.GetEngine().GetTime().SetScale(scale);
    auto interstitial = FilledInterstitial();
    ASSERT_TRUE(interstitial);
    interstitial->Show();
    // Slightly over the three-second countdown; the rewarded advert below likewise gets 5.05
    // seconds for its five.
    harness.RunSeconds(3.05);
    EXPECT_TRUE(harness.Press("AdClose"));

    auto rewarded = FilledRewarded();
    ASSERT_TRUE(rewarded);
    rewarded->Show(Earned());
    harness.RunSeconds(5.05);
    EXPECT_TRUE(harness.Press("AdClose"));
    harness.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "earned", "closed"}));
  }
}

TEST_F(SimulatedAdsOverlay, TheAdvertStaysThroughASceneLoadAndComesBackAfterAStrayDestroy) {
  harness.GetEngine().Scenes().Register("Field", 1, [](Engine& engine) { engine.CreateObject("Tractor"); });
  auto ad = FilledInterstitial();
  ASSERT_TRUE(ad);
  ad->Show();
  harness.LoadScene("Field");
  harness.RunFrames(1);
  EXPECT_TRUE(Shown("Tractor"));
  EXPECT_TRUE(Shown("AdCard"));

  // Removes the overlay's root object behind the SDK's back while the advert is still showing. Two
  // frames are enough for the card to be back, and it must still be closable.
  harness.GetEngine().Destroy(*harness.Find("SimulatedAds"));
  harness.RunFrames(2);
  EXPECT_TRUE(Shown("AdCard"));
  harness.RunSeconds(3.0);
  EXPECT_TRUE(harness.Press("AdClose"));
  harness.RunFrames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
}

TEST_F(SimulatedAdsOverlay, IdleFramesAllocateNothingOnceTheAdvertHasGone) {
  // Measures what 30 frames allocate before any advert exists, after a short warm-up. Comparing
  // with this figure, not with zero, keeps the harness's own allocations out of the result.
  harness.RunFrames(3);
  const std::size_t quiet_before = AllocationCount();
  harness.RunFrames(30);
  const std::size_t quiet = AllocationCount() - quiet_before;

  auto ad = FilledRewarded();
  ASSERT_TRUE(ad);
  ad->Show(Earned());
  harness.RunSeconds(1.0);
  sdk.CloseShownAd();
  harness.RunFrames(3);
  const std::size_t before = AllocationCount();
  harness.RunFrames(30);
  EXPECT_EQ(AllocationCount() - before, quiet);
}

TEST(SimulatedAdsEngines, WorkCarriesOnInTheNextEngineFromItsFirstCall) {
  // Declared outside both engines so that it outlives the first and carries its pending work into
  // the second.
  SimulatedAdsSdk network;
  bool answered = false;
  std::shared_ptr<BannerView> banner;
  {
    GameHarness first;
    first.AddPresentation();
    banner = network.CreateBanner("banner", AdSize::Banner(), AdPosition::Top);
    banner->LoadAd({});
    banner->Show();
    first.RunSeconds(1.0);
    EXPECT_EQ(network.BannersOnScreen().size(), 1u);
    network.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError>) {
      answered = ad != nullptr;
    });
    // Five frames are too few for the load to be answered, so the first engine ends with the
    // request still open.
    first.RunFrames(5);
  }
  GameHarness second;
  second.AddPresentation();
  // Building the second engine does not resume the work; the next call on the network does. The
  // old load is then answered and the banner reappears without another `Show`.
  EXPECT_FALSE(answered);
  network.Initialize({});
  second.RunSeconds(1.0);
  EXPECT_TRUE(answered);
  EXPECT_NE(second.Find("AdBanner"), nullptr);
}

}  // namespace
}  // namespace fm
