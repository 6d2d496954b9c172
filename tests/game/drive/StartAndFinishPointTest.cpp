/*
 * Exercises two components that each pick one candidate out of a hidden group of objects. The
 * starting-point component acts when GetStartingPoint is called: it shows the group and one
 * candidate, and the static flag GameController::IsRestarting decides whether that candidate's
 * first child is shown too. The finish-point component has no such call and acts when its group is
 * first shown. Both take their candidates from a list that the tests fill through Group, and both
 * log a message when that list is empty.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/data/GameController.h"
#include "game/drive/ToggleFinishPoint.h"
#include "game/drive/ToggleStartingPoint.h"
#include "platform/core/Engine.h"
#include "support/GameHarness.h"
#include "support/LogCapture.h"

namespace fm {
namespace {

/// A hidden group of `count` hidden candidates, each with a hidden first child and a second one.
GameObject& Group(Engine& engine, const char* name, int count, std::vector<Ref<GameObject>>& candidates) {
  GameObject& group = engine.CreateObject(name);
  group.Hide();
  for (int i = 1; i <= count; ++i) {
    GameObject& candidate = group.CreateChild("Candidate" + std::to_string(i));
    // Child 0 is the one the starting point switches and the tests address it by index, so it has
    // to be created first. "Other" keeps its own active flag set even though its parent is hidden.
    candidate.CreateChild("FreshStart").Hide();
    candidate.CreateChild("Other");
    candidate.Hide();
    candidates.push_back(&candidate);
  }
  return group;
}

int ShownChildren(const GameObject& group) {
  int shown = 0;
  // ActiveSelf reads the object's own flag, so a candidate switched on inside a hidden group is
  // still counted.
  for (std::size_t i = 0; i < group.ChildCount(); ++i) shown += group.Child(i).ActiveSelf() ? 1 : 0;
  return shown;
}

class StartingPointTest : public ::testing::Test {
 protected:
  // IsRestarting is static and outlives the harness, so a value set here would otherwise leak into
  // the next test.
  void TearDown() override { GameController::ResetCrossSceneState(); }
  GameHarness game;
};

TEST_F(StartingPointTest, AFreshStartShowsTheGroupOneCandidateAndItsFirstChild) {
  std::vector<Ref<GameObject>> candidates;
  GameObject& starts = Group(game.GetEngine(), "GreenMeadow", 3, candidates);
  auto& starting = starts.AddComponent<ToggleStartingPoint>();
  starting.MyStartingPoints = candidates;
  GameController::IsRestarting = false;

  GameObject* start = starting.GetStartingPoint();
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(starts.ActiveSelf());
  EXPECT_TRUE(start->ActiveInHierarchy());
  EXPECT_EQ(ShownChildren(starts), 1);
  EXPECT_TRUE(start->Child(0).ActiveSelf()) << "the fresh-start arrow";
  EXPECT_TRUE(start->Child(1).ActiveSelf()) << "other children keep their state";
}

TEST_F(StartingPointTest, ARestartShowsTheCandidateWithoutItsFirstChild) {
  std::vector<Ref<GameObject>> candidates;
  GameObject& starts = Group(game.GetEngine(), "GreenMeadow", 1, candidates);
  auto& starting = starts.AddComponent<ToggleStartingPoint>();
  starting.MyStartingPoints = candidates;
  // Group hides this child, so it is shown first; otherwise the final check would hold even if a
  // restart never touched it.
  candidates[0]->Child(0).Show();
  GameController::IsRestarting = true;

  GameObject* start = starting.GetStartingPoint();
  ASSERT_EQ(start, candidates[0].Get()) << "one candidate is always the one";
  EXPECT_TRUE(start->ActiveInHierarchy());
  EXPECT_FALSE(start->Child(0).ActiveSelf());
}

TEST_F(StartingPointTest, EveryCandidateCanBeChosen) {
  std::vector<Ref<GameObject>> candidates;
  GameObject& starts = Group(game.GetEngine(), "PineHill", 3, candidates);
  auto& starting = starts.AddComponent<ToggleStartingPoint>();
  starting.MyStartingPoints = candidates;
  std::set<std::string> chosen;
  // With three equally likely candidates, the chance that 60 draws miss one is about 3 * (2/3)^60,
  // or 1e-10.
  for (int i = 0; i < 60; ++i) {
    GameObject* start = starting.GetStartingPoint();
    ASSERT_NE(start, nullptr);
    chosen.insert(start->Name());
  }
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(StartingPointTest, AGroupWithoutCandidatesSaysSoAndGivesNone) {
  GameObject& starts = game.GetEngine().CreateObject("Empty");
  auto& starting = starts.AddComponent<ToggleStartingPoint>();
  LogCapture log;
  EXPECT_EQ(starting.GetStartingPoint(), nullptr);
  EXPECT_TRUE(log.Contains("no start candidates"));
}

/// A hidden finish group; the component acts when the group is first shown.
std::string ShowFinishGroup(GameHarness& game, int count) {
  std::vector<Ref<GameObject>> candidates;
  GameObject& finishes = Group(game.GetEngine(), "RiverBend", count, candidates);
  finishes.AddComponent<ToggleFinishPoint>().MyFinishPoints = candidates;
  game.RunFrames(1);
  EXPECT_EQ(ShownChildren(finishes), 0) << "nothing while the group is hidden";
  finishes.Show();
  EXPECT_EQ(ShownChildren(finishes), 1);
  // Hiding and showing fires the group's appearance a second time; a second pick could leave two
  // children shown.
  finishes.Hide();
  finishes.Show();
  EXPECT_EQ(ShownChildren(finishes), 1) << "showing it again picks no second one";
  for (std::size_t i = 0; i < finishes.ChildCount(); ++i) {
    if (finishes.Child(i).ActiveSelf()) return finishes.Child(i).Name();
  }
  return {};
}

TEST(FinishPointTest, OneCandidateIsShownWhenTheGroupFirstAppearsAndEachCanBeChosen) {
  GameHarness game;
  EXPECT_EQ(ShowFinishGroup(game, 1), "Candidate1");
  std::set<std::string> chosen;
  // A group picks once, so each draw needs a new group. Missing one of three in 40 even draws has
  // a chance of about 3e-7.
  for (int i = 0; i < 40; ++i) chosen.insert(ShowFinishGroup(game, 3));
  EXPECT_EQ(chosen.size(), 3u);
}

TEST(FinishPointTest, AGroupWithoutCandidatesSaysSo) {
  GameHarness game;
  // The capture starts before the component exists, so a message logged at its start-up is caught.
  LogCapture log;
  game.GetEngine().CreateObject("Empty").AddComponent<ToggleFinishPoint>();
  game.RunFrames(1);
  EXPECT_TRUE(log.Contains("no finish candidates"));
}

}  // namespace
}  // namespace fm
