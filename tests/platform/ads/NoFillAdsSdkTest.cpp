/*
 * Checks the advert network that answers when no other is installed: it starts, accepts each kind
 * of request and reports every load as unfilled. The first test swaps a simulated network in and
 * out through Ads::Use; the second sends one request of each kind and compares the state before
 * and after a single frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ads/AdErrors.h"
#include "platform/ads/NoFillAdsSdk.h"
#include "platform/ads/SimulatedAdsSdk.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

TEST(NoFillAds, StandsInUntilANetworkIsInstalledAndAgainOnceItIsRemoved) {
  EXPECT_NE(dynamic_cast<NoFillAdsSdk*>(&Ads::Sdk()), nullptr);
  SimulatedAdsSdk simulated;
  Ads::Use(&simulated);
  // Comparing addresses shows that the installed object itself is handed out.
  EXPECT_EQ(&Ads::Sdk(), &simulated);
  Ads::Use(nullptr);
  EXPECT_NE(dynamic_cast<NoFillAdsSdk*>(&Ads::Sdk()), nullptr);
}

TEST(NoFillAds, StartsAndAnswersEveryLoadUnfilledOnTheNextFrame) {
  GameHarness game;
  AdsSdk& sdk = Ads::Sdk();
  bool started = false;
  std::optional<AdError> interstitial_error, rewarded_error, banner_error;
  bool any_ad = false;
  sdk.Initialize([&] { started = true; });
  sdk.LoadInterstitial("unit", {}, [&](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
    // Once set it stays set, so an advert from either load or the banner is noticed.
    any_ad = any_ad || ad;
    interstitial_error = error;
  });
  sdk.LoadRewarded("unit", {}, [&](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
    any_ad = any_ad || ad;
    rewarded_error = error;
  });
  auto banner = sdk.CreateBanner("unit", AdSize::MediumRectangle(), AdPosition::Center);
  banner->on_loaded = [&] { any_ad = true; };
  banner->on_failed_to_load = [&](const AdError& error) { banner_error = error; };
  banner->LoadAd({});
  banner->Show();
  // No callback may run inside the call that asked for it; the answers arrive with the next frame.
  EXPECT_FALSE(started || interstitial_error || rewarded_error || banner_error);

  game.RunFrames(1);
  EXPECT_TRUE(started);
  EXPECT_FALSE(any_ad);
  // Stops here if an answer is absent, since the lines below dereference all three.
  ASSERT_TRUE(interstitial_error && rewarded_error && banner_error);
  EXPECT_EQ(interstitial_error->code, AdErrors::kNoFill);
  EXPECT_EQ(rewarded_error->code, AdErrors::kNoFill);
  EXPECT_EQ(banner_error->code, AdErrors::kNoFill);
  EXPECT_TRUE(banner->IsShown());
  EXPECT_EQ(banner->Size(), AdSize::MediumRectangle());
  // The banner counts as shown, yet it has put no object into the scene.
  EXPECT_EQ(game.GetEngine().RootCount(), 0u);
}

}  // namespace
}  // namespace fm
