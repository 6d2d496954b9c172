#include "game/ads/CacheAd.h"

#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"
#include "platform/core/ComponentHooks.h"

namespace fm {
namespace {

class CacheAdTest : public AdsFixture {};

TEST_F(CacheAdTest, OnlyThePlayerRefreshesTheNormalInterstitialAndOnlyOnce) {
  Started();
  const int loads = LoadsOf("sim-interstitial-normal");
  GameObject& trigger = game.GetEngine().CreateObject("CacheAd");
  CacheAd& cache = trigger.AddComponent<CacheAd>();
  GameObject& cow = game.GetEngine().CreateObject("Cow");
  cow.SetTag("Animal");
  GameObject& tractor = game.GetEngine().CreateObject("Tractor");
  tractor.SetTag("Player");

  ComponentHooks::TriggerEnter(cache, cow);
  EXPECT_EQ(LoadsOf("sim-interstitial-normal"), loads);
  EXPECT_TRUE(trigger.ActiveSelf());

  ComponentHooks::TriggerEnter(cache, tractor);
  EXPECT_EQ(LoadsOf("sim-interstitial-normal"), loads + 1);
  EXPECT_FALSE(trigger.ActiveSelf());
  EXPECT_FALSE(cache.IsEnabled());
}

}  // namespace
}  // namespace fm
