/*
 * Checks how a component becomes the one instance of its class, and that seeded random numbers
 * repeat. The components call Singleton::Claim in OnCreated. The first to claim stays through
 * scene loads, and a later one has its object destroyed. The tests tell first from duplicate by
 * address, by volume and by counts of the hooks that ran.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"

namespace fm {
namespace {

class SoundPlayer : public Component {
 public:
  static SoundPlayer& Instance() { return Singleton<SoundPlayer>::Instance(); }
  int volume = 0;
  bool claimed = false;

 protected:
  void OnCreated() override { claimed = Singleton<SoundPlayer>::Claim(*this); }
};

// Nothing has made a player yet, so Instance creates both object and component. OnCreated has
// already run when it returns, as claimed is true, and a second call gives the same address.
TEST(Singleton, InstanceMakesABareOneNamedAfterTheClass) {
  Engine engine;
  SoundPlayer& player = SoundPlayer::Instance();
  EXPECT_EQ(player.Owner().Name(), "SoundPlayer");
  EXPECT_TRUE(player.claimed);
  EXPECT_EQ(&SoundPlayer::Instance(), &player);
}

// The volumes 3 and 9 show which scene's player is alive: after Drive has loaded it is still the
// one from Menu.
TEST(Singleton, FirstSurvivesSceneLoadsAndLaterDuplicatesDestroyThemselves) {
  Engine engine;
  engine.Scenes().Register("Menu", 0, [](Engine& e) { e.CreateObject("Audio").AddComponent<SoundPlayer>().volume = 3; });
  engine.Scenes().Register("Drive", 1, [](Engine& e) { e.CreateObject("Audio").AddComponent<SoundPlayer>().volume = 9; });
  engine.Scenes().Load("Menu");
  engine.FlushEndOfFrame();
  SoundPlayer& first = SoundPlayer::Instance();
  ASSERT_EQ(first.volume, 3);

  engine.Scenes().Load("Drive");
  engine.RunFrame();
  EXPECT_EQ(&SoundPlayer::Instance(), &first);
  EXPECT_EQ(SoundPlayer::Instance().volume, 3);
  EXPECT_EQ(engine.FindAllOfType<SoundPlayer>().size(), 1u) << "the duplicate is gone at once";
}

/// Keeps a count in what outlives it, as a service keeps its state in the preference store.
class Tally : public Component {
 public:
  static inline int disabled = 0;
  static inline int destroyed = 0;

 protected:
  void OnCreated() override { Singleton<Tally>::Claim(*this); }
  void OnDisabled() override { ++disabled; }
  void OnDestroyed() override { ++destroyed; }
};

class Neighbour : public Component {
 public:
  static inline int destroyed = 0;

 protected:
  void OnDestroyed() override { ++destroyed; }
};

TEST(Singleton, ADuplicateGoesWithoutItsOwnHooksWhileItsNeighboursEndAsUsual) {
  Engine engine;
  // These counters are static and outlive any engine, so they are set to zero before use.
  Tally::disabled = Tally::destroyed = Neighbour::destroyed = 0;
  engine.CreateObject("First").AddComponent<Tally>();
  // Within the batch, Neighbour and the duplicate Tally are both on Second before the claim is
  // settled. By EndCreationBatch the object is marked destroyed, and Neighbour has had its
  // OnDestroyed while Tally has had neither hook.
  engine.BeginCreationBatch();
  GameObject& second = engine.CreateObject("Second");
  second.AddComponent<Neighbour>();
  second.AddComponent<Tally>();
  engine.EndCreationBatch();
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(Tally::disabled, 0) << "a duplicate never ran as the service";
  EXPECT_EQ(Tally::destroyed, 0);
  EXPECT_EQ(Neighbour::destroyed, 1);
  engine.RunFrame();
  EXPECT_EQ(engine.FindAllOfType<Tally>().size(), 1u);

  engine.Destroy(Singleton<Tally>::Instance().Owner());
  engine.FlushEndOfFrame();
  EXPECT_EQ(Tally::disabled, 1) << "the live one keeps its hooks";
  EXPECT_EQ(Tally::destroyed, 1);
}

TEST(Singleton, ANewEngineStartsWithNone) {
  {
    Engine engine;
    SoundPlayer::Instance().volume = 5;
  }
  Engine engine;
  // Existing looks without creating, so it has to be asked before Instance, which makes a new
  // player with volume 0 instead of the old 5.
  EXPECT_EQ(Singleton<SoundPlayer>::Existing(), nullptr);
  EXPECT_EQ(SoundPlayer::Instance().volume, 0);
}

TEST(Random, SameSeedSameSequenceAndValuesStayInRange) {
  Random a(42), b(42), c(43);
  std::set<int> seen;
  bool differs = false;
  for (int i = 0; i < 2000; ++i) {
    int x = a.Range(-3, 4);
    EXPECT_EQ(x, b.Range(-3, 4));
    // The |= always evaluates its right side, so c draws in each round. With a short-circuit it
    // would stop drawing after the first difference.
    differs |= x != c.Range(-3, 4);
    EXPECT_GE(x, -3);
    EXPECT_LT(x, 4);
    seen.insert(x);
    float f = a.Range(2.0f, 5.0f);
    // The values are dropped, but b and c must draw as often as a to stay in step with it.
    b.Range(2.0f, 5.0f);
    c.Range(2.0f, 5.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 5.0f);
  }
  // The upper end is excluded for integers: -3 to 3 makes seven values.
  EXPECT_EQ(seen.size(), 7u) << "every value of the range comes up";
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its start";
}

}  // namespace
}  // namespace fm
