/*
 * Checks what coupling the trailer brings up. PlayController::OnTrailerAttached takes the start
 * and destination from GameController, looks for a route template for that pair, and shows the
 * route map with the destination's finish point. If there is no such template it shows neither and
 * sends one analytics event, which the tests read back from the service's file.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/analytics/AnalyticsManager.h"
#include "game/data/GameController.h"
#include "game/drive/PlayController.h"
#include "platform/analytics/LocalAnalyticsService.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

/// A drive controller with finish points for two destinations and one route template.
class RouteOnCouplingTest : public ::testing::Test {
 protected:
  RouteOnCouplingTest() : service(game.DataFolder() / "events.jsonl") {
    Analytics::Use(&service);
    Engine& engine = game.GetEngine();
    // The key is made of the start and the destination. Farm to Mill is the one pair registered,
    // so a drive to Lake takes the missing-route path.
    engine.Templates().Register("MiniMap/Farm/ToMill", [](Engine& e) -> GameObject& {
      GameObject& map = e.CreateObject("RouteMap");
      map.CreateChild("Markers").Hide();
      return map;
    });
    finishes = &engine.CreateObject("FinishPoints");
    // The children and their parent are all hidden, so a finish counts as active in the hierarchy
    // only when both it and FinishPoints have been shown.
    for (const char* name : {"Mill", "Lake"}) finishes->CreateChild(name).Hide();
    finishes->Hide();
    play = &engine.CreateObject("PlayController").AddComponent<PlayController>();
    play->FinishPoints = finishes;
    AnalyticsManager::Instance();
    game.RunFrames(2);  // the analytics service's start-up check
    GameController::StartingLocation = "Farm";
  }
  // The service is a member of this fixture and is about to be destroyed, so the global pointer to
  // it has to be dropped first.
  ~RouteOnCouplingTest() override { Analytics::Use(nullptr); }

  std::vector<std::string> Events() const {
    std::vector<std::string> lines;
    std::ifstream in(service.File());
    for (std::string line; std::getline(in, line);) {
      // The file may hold other events as well, such as those from start-up, so only the lines
      // about coupling are kept.
      if (line.find("onTrailerAttached") != std::string::npos) lines.push_back(line);
    }
    return lines;
  }

  // Must stay declared before service: members are built in this order, and service takes its file
  // path from game's data folder.
  GameHarness game;
  LocalAnalyticsService service;
  GameObject* finishes = nullptr;
  PlayController* play = nullptr;
};

TEST_F(RouteOnCouplingTest, TheRouteMapAndTheDestinationsFinishComeUp) {
  GameController::DestinationLocation = "Mill";
  play->OnTrailerAttached();
  ASSERT_NE(play->RouteMap(), nullptr);
  EXPECT_TRUE(play->RouteMap()->Child(0).ActiveInHierarchy());
  EXPECT_TRUE(finishes->FindChild("Mill")->ActiveInHierarchy());
  EXPECT_FALSE(finishes->FindChild("Lake")->ActiveInHierarchy());
  EXPECT_TRUE(Events().empty());
}

TEST_F(RouteOnCouplingTest, AMissingRouteSendsOneAnalyticsEventAndShowsNoFinish) {
  GameController::DestinationLocation = "Lake";
  play->OnTrailerAttached();
  EXPECT_EQ(play->RouteMap(), nullptr);
  EXPECT_FALSE(finishes->ActiveSelf());
  const std::vector<std::string> events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("onTrailerAttached_CrashCheck_Farm_To_Lake"), std::string::npos) << events[0];
}

}  // namespace
}  // namespace fm
