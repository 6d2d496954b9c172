/*
 * Builds the location objects of the content country in an engine and walks through what a drive
 * asks of them. For each location in the layout it finds the group of the same name under the two
 * roots, asks for a starting point with its arrow, then shows the finish group and counts the bays
 * left active. The groups are matched by location name, so a renamed group fails here.
 */
#include <gtest/gtest.h>

#include "content/GameContent.h"
#include "content/world/Country.h"
#include "content/world/CountrySource.h"
#include "content/world/LocationBuilder.h"
#include "game/data/GameController.h"
#include "game/drive/ToggleFinishPoint.h"
#include "game/drive/ToggleStartingPoint.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

// Searches the root objects alone, not their children, and gives the first match or null.
GameObject* Root(GameHarness& game, const std::string& name) {
  for (std::size_t i = 0; i < game.GetEngine().RootCount(); ++i) {
    if (game.GetEngine().Root(i).Name() == name) return &game.GetEngine().Root(i);
  }
  return nullptr;
}

/// The drive's set-up and its coupling step, as the drive controller does them, on the
/// location objects of the content.
TEST(LocationTogglesTest, EachLocationGivesAStartWithItsArrowAndOneFinishBayAfterCoupling) {
  GameHarness game;
  const auto source = CountrySource::Load(GameContent::DefaultFolder() / "country.json");
  LocationBuilder::Build(game.GetEngine(), source->Get(), {});
  game.RunFrames(1);
  GameObject* starts = Root(game, "StartingPoint");
  GameObject* finishes = Root(game, "FinishPoints");
  ASSERT_TRUE(starts && finishes);
  // This flag is static and shared by the whole process, so it is set here instead of relying on
  // what an earlier test left.
  GameController::IsRestarting = false;
  for (const CountryLocation& location : source->Layout().locations) {
    SCOPED_TRACE(location.name);
    GameObject* group = starts->FindChild(location.name);
    ASSERT_NE(group, nullptr);
    auto* toggle = group->GetComponent<ToggleStartingPoint>();
    ASSERT_NE(toggle, nullptr);
    // The list must be as long as the layout's, so no start of the location is lost when the
    // groups are built.
    ASSERT_EQ(toggle->MyStartingPoints.size(), location.starts.size());
    GameObject* start = toggle->GetStartingPoint();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Parent(), group);
    EXPECT_TRUE(start->ActiveInHierarchy());
    EXPECT_EQ(start->Child(0).Name(), "FreshStart");
    EXPECT_TRUE(start->Child(0).ActiveInHierarchy());

    finishes->Show();
    GameObject* bays = finishes->FindChild(location.name);
    ASSERT_NE(bays, nullptr);
    ASSERT_NE(bays->GetComponent<ToggleFinishPoint>(), nullptr);
    bays->Show();
    int shown = 0;
    // Counts each bay's own flag, whatever the state of its parents.
    for (std::size_t i = 0; i < bays->ChildCount(); ++i) shown += bays->Child(i).ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
  }
  // The controller's static state outlives this harness, so it is put back for the tests that
  // follow.
  GameController::ResetCrossSceneState();
}

}  // namespace
}  // namespace fm
