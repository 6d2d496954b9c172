/*
 * Checks that a trigger volume with a CacheAd asks for a new normal interstitial when an object
 * tagged Player enters, and then switches itself off. One test delivers the enter event by hand,
 * the other lets physics produce it from a falling body. Both compare with a load count taken
 * after Started(), so loads made up to then do not disturb the result.
 */
#include "game/ads/CacheAd.h"

#include <gtest/gtest.h>

#include "game/ads/AdsFixture.h"
#include "platform/core/ComponentHooks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace fm {
namespace {

class CacheAdTest : public AdsFixture {};

TEST_F(CacheAdTest, OnlyThePlayerRefreshesTheNormalInterstitialAndOnlyOnce) {
  Started();
  const int loads = LoadsOf("sim-interstitial-normal");
  GameObject& trigger = game.GetEngine().CreateObject("CacheAd");
  BoxCollider& volume = trigger.AddComponent<BoxCollider>();
  volume.SetTrigger(true);
  CacheAd& cache = trigger.AddComponent<CacheAd>();
  GameObject& cow = game.GetEngine().CreateObject("Cow");
  cow.SetTag("Animal");
  GameObject& tractor = game.GetEngine().CreateObject("Tractor");
  tractor.SetTag("Player");

  // The hook delivers the event without physics. An object with another tag must leave the volume
  // active for a player who comes later.
  ComponentHooks::TriggerEnter(cache, cow);
  EXPECT_EQ(LoadsOf("sim-interstitial-normal"), loads);
  EXPECT_TRUE(trigger.ActiveSelf());

  ComponentHooks::TriggerEnter(cache, tractor);
  EXPECT_EQ(LoadsOf("sim-interstitial-normal"), loads + 1);
  EXPECT_FALSE(trigger.ActiveSelf());
  EXPECT_FALSE(volume.IsEnabled());
}

}  // namespace
}  // namespace fm

namespace fm {
namespace {

class CacheAdOnTheRoad : public AdsFixture {};

TEST_F(CacheAdOnTheRoad, APlayerBodyFallingThroughTheVolumeRefreshesTheInterstitialOnce) {
  game.AddPhysics();
  Started();
  const int loads = LoadsOf("sim-interstitial-normal");
  GameObject& trigger = game.GetEngine().CreateObject("CacheAd");
  trigger.AddComponent<BoxCollider>().SetTrigger(true);
  trigger.GetComponent<BoxCollider>()->size = {4, 1, 4};
  trigger.AddComponent<CacheAd>();

  GameObject& tractor = game.GetEngine().CreateObject("Tractor");
  tractor.SetTag("Player");
  // The body starts 3 units up, above a volume only 1 unit high, and gravity alone carries it
  // through.
  tractor.GetTransform().SetLocalPosition({0, 3, 0});
  tractor.AddComponent<SphereCollider>();
  tractor.AddComponent<RigidBody>();
  game.RunSeconds(2.0);

  // The body may overlap the volume for several physics steps, yet only one load may come of it.
  EXPECT_EQ(LoadsOf("sim-interstitial-normal"), loads + 1);
  EXPECT_FALSE(trigger.ActiveSelf());
}

}  // namespace
}  // namespace fm
