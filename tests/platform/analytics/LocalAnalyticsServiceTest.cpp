/*
 * Runs real analytics services against a file in a temporary folder, then reads the file back as
 * one JSON object per line. The first test follows two services writing to the same file and
 * expects one session id on all their lines. The second starts with collection off and checks
 * which calls still leave a line.
 */
#include "platform/analytics/LocalAnalyticsService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/analytics/AnalyticsSession.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// A malformed or half-written line makes `parse` throw and so fails the test, while a file that
// cannot be opened gives an empty list.
std::vector<nlohmann::json> LinesOf(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(LocalAnalyticsService, EveryLineCarriesTheRunsSessionId) {
  TempFolder folder;
  const auto file = folder.Path() / "analytics.jsonl";
  {
    LocalAnalyticsService service(file);
    service.SetCollectionEnabled(true);
    service.LogEvent("job_started");
    service.RecordException("out of fuel");
    service.SetCustomKey("scene", "GamePlay");
  }
  // The first service is gone by now, so the four lines expected below also show that a new one
  // adds to the file instead of starting it over.
  LocalAnalyticsService later(file);
  later.SetCollectionEnabled(true);
  later.LogEvent("job_done");

  const std::string& id = AnalyticsSession::Id();
  EXPECT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  const auto lines = LinesOf(file);
  ASSERT_EQ(lines.size(), 4u);
  // A line without the field falls back to "" and fails the comparison, and the dump names the
  // culprit.
  for (const auto& line : lines) EXPECT_EQ(line.value("session", ""), id) << line.dump();
}

TEST(LocalAnalyticsService, EventsAreKeptOnlyWhileCollectingButCrashReportsAlways) {
  TempFolder folder;
  const auto file = folder.Path() / "analytics.jsonl";
  LocalAnalyticsService service(file);
  service.LogEvent("dropped");
  service.RecordException("kept");
  service.SetCustomKey("key", "kept too");
  service.SetCollectionEnabled(true);
  service.LogEvent("taken");

  // The service is still alive here, so each line must have reached the file by the time its call
  // returned.
  const auto lines = LinesOf(file);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].value("exception", ""), "kept");
  EXPECT_EQ(lines[1].value("value", ""), "kept too");
  EXPECT_EQ(lines[2].value("event", ""), "taken");
}

}  // namespace
}  // namespace fm
