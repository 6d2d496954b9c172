/*
 * Drives the analytics manager against a local service that writes its events to a file, then
 * reads that file back to see what was really recorded. The manager becomes ready only after a
 * check that spans two frames, so a test runs frames before it expects an event to count. The
 * tests cover the wait for readiness, the forming of event names and a service that never becomes
 * available.
 */
#include "game/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/LocalAnalyticsService.h"
#include "support/GameHarness.h"

namespace fm {
namespace {

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // The service is a member of the fixture, so TearDown must take it out of use before the fixture
  // is destroyed.
  void SetUp() override { Analytics::Use(&service); }
  void TearDown() override { Analytics::Use(nullptr); }

  // Recorded event names in file order; lines without an event field are skipped.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    std::ifstream in(service.File());
    for (std::string line; std::getline(in, line);) {
      const auto at = line.find("\"event\":\"");
      if (at == std::string::npos) continue;
      // The opening pattern is 9 characters long. The name runs to the last quote of the line, so
      // this works only while the event is the line's last quoted value.
      const auto start = at + 9;
      events.push_back(line.substr(start, line.rfind('"') - start));
    }
    return events;
  }

  GameHarness game;
  LocalAnalyticsService service;
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheServiceIsReadyAreDroppedNotQueued) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.GameplayTimeAchievement();
  game.RunFrames(1);  // first frame: the check starts
  // Sent while the check is still under way, so it is lost just like the one before the first
  // frame.
  analytics.TractorMostPlayedVehicle(1);
  EXPECT_FALSE(analytics.IsReadyToUse);
  game.RunFrames(1);  // the answer arrives
  ASSERT_TRUE(analytics.IsReadyToUse);
  EXPECT_TRUE(service.Collecting());
  EXPECT_TRUE(service.ReportsUncaughtAsFatal());
  analytics.TractorMostPlayedVehicle(3);
  EXPECT_EQ(Events(), (std::vector<std::string>{"most_played_vehicle_03"}));
}

TEST_F(AnalyticsManagerTest, EventNamesFoldTheirArguments) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  game.RunFrames(2);
  analytics.TractorMostPlayedTrailer(12);
  analytics.TractorMostPlayedTrailer(0);
  analytics.TractorMostSelectedLocation("RiverBend");
  analytics.TractorMostPlayedCargo("Hay Bales");
  // The argument brings its own leading underscore. The expected name has 51 characters, so the
  // cut at 40 tested below does not apply to this event.
  analytics.DestinationMinimap("_GreenMeadow_To_OldMill");
  // 30 + "_" + 9 = 40 characters stay whole; one more and the name is cut to 40.
  analytics.CargoJobLikeDislike(std::string(30, 'j'), "Liked1234");
  // 31 + 1 + 9 = 41 characters, so the final "4" is lost.
  analytics.CargoJobLikeDislike(std::string(31, 'k'), "Liked1234");
  EXPECT_EQ(Events(), (std::vector<std::string>{
                          "most_played_trailer_12",
                          "most_played_trailer_00",
                          "most_selected_location_RiverBend",
                          "most_played_cargo_Hay Bales",
                          "onTrailerAttached_CrashCheck_GreenMeadow_To_OldMill",
                          std::string(30, 'j') + "_Liked1234",
                          std::string(31, 'k') + "_Liked123",
                      }));
}

TEST_F(AnalyticsManagerTest, UnavailableServiceIgnoresEverythingForTheRun) {
  LocalAnalyticsService down(game.DataFolder() / "down.jsonl", false);
  Analytics::Use(&down);
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  game.RunFrames(5);
  analytics.GameplayTimeAchievement();
  analytics.LogCrashException("boom");
  EXPECT_FALSE(analytics.IsReadyToUse);
  // Not even an empty file may appear.
  EXPECT_FALSE(std::filesystem::exists(down.File()));
}

TEST(AnalyticsNames, TwoDigitNumbers) {
  // Padding only widens: 3 becomes "03", while 123 keeps its three digits.
  const std::pair<int, const char*> cases[] = {{0, "00"}, {3, "03"}, {12, "12"}, {123, "123"}};
  for (auto [number, text] : cases) EXPECT_EQ(AnalyticsManager::TwoDigits(number), text);
}

}  // namespace
}  // namespace fm
