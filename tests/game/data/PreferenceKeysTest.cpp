/*
 * Checks the typed preference keys: the text and default that each family builds from its
 * argument, the set of defaults the game controller owns, and how values are read, compared and
 * stored. Only the last test needs a running game, because it is the one that touches stored
 * preferences.
 */
#include "game/data/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <set>

#include "support/GameHarness.h"

namespace fm {
namespace {

TEST(PreferenceKeys, FamiliesFormTheirKeysAndDefaults) {
  struct Case {
    StringKey key;
    const char* text;
    const char* fallback;
  };
  // The default can depend on the argument: trailer 1 starts unlocked and trailer 12 locked.
  const Case cases[] = {
      {pref::TrailerIsUnlocked(1), "Trailer1IsUnlocked", "Yes"},
      {pref::TrailerIsUnlocked(12), "Trailer12IsUnlocked", "No"},
      {pref::LocationIsUnlocked("GreenMeadow"), "GreenMeadowIsUnlocked", "Yes"},
      {pref::LocationIsUnlocked("RiverBend"), "RiverBendIsUnlocked", "No"},
      {pref::CargoItemIsUnlocked("Pig"), "CargoItemPigIsUnlocked", "Yes"},
      {pref::CargoItemIsUnlocked("WoodBarrel"), "CargoItemWoodBarrelIsUnlocked", "Yes"},
      {pref::CargoItemIsUnlocked("HayBale"), "CargoItemHayBaleIsUnlocked", "No"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key.Key(), c.text);
    EXPECT_EQ(c.key.Default(), c.fallback) << c.text;
  }
  // The caller supplies this default, and the vehicle number goes into the key unpadded.
  FloatKey fuel = pref::TractorCurrentFuel(0, 80.0f);
  EXPECT_EQ(fuel.Key(), "Tractor0CurrentFuel");
  EXPECT_EQ(fuel.Default(), 80.0f);
  EXPECT_EQ(pref::TractorCurrentFuel(10, 1.0f).Key(), "Tractor10CurrentFuel");
}

TEST(PreferenceKeys, ControllerDefaultsAreEighteenDistinctKeys) {
  std::set<std::string> keys;
  for (const PreferenceKey* key : pref::kGameControllerDefaults) {
    keys.insert(key->Key());
    EXPECT_EQ(key->Owner(), KeyOwner::GameController) << key->Key();
  }
  // A set drops repeats, so a key listed twice would lower the count.
  EXPECT_EQ(keys.size(), 18u);
}

TEST(PreferenceKeys, FlagsCompareByExactWordAndMissingKeysReadAsTheirDefault) {
  GameHarness game;
  EXPECT_FALSE(pref::Season.Exists());
  EXPECT_EQ(pref::Season.Get(), "") << "a key with no default reads as the empty value";
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), 3);

  // Near misses in case, and the empty word, must not count as "Yes".
  for (const char* stored : {"yes", "", "YES", "No"}) {
    pref::IsOffline.Set(stored);
    EXPECT_FALSE(pref::IsOffline.Is("Yes")) << stored;
  }
  pref::IsOffline.Set("Yes");
  EXPECT_TRUE(pref::IsOffline.Is("Yes"));

  pref::EagleAdsRemaining.Set(-2);
  // Reopening makes the next read come from storage.
  game.ReopenPrefs();
  EXPECT_EQ(pref::EagleAdsRemaining.Get(), -2) << "counters may go below zero and persist";
  pref::GameplayTime.WriteDefaultIfMissing();
  pref::GameplayTime.Set(42);
  // By now the key exists, so 42 must survive.
  pref::GameplayTime.WriteDefaultIfMissing();
  EXPECT_EQ(pref::GameplayTime.Get(), 42);
}

}  // namespace
}  // namespace fm
