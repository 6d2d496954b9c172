/*
 * Checks how the list of farm jobs is loaded from JSON, both as shipped and when the file is
 * absent, malformed or partly wrong. The list keeps one job per cargo kind in a fixed order, and
 * whatever cannot be used is filled from the defaults and logged. Each test starts its log capture
 * before loading, so that the messages can be checked too.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/GameContent.h"
#include "game/drive/CargoItems.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// The temporary stream closes at the end of the statement, so the text is on disk before the
// loader opens the file.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(GameContentJobs, ShippedListHasOneFarmJobPerCargoKindInKindOrder) {
  LogCapture log;
  const GameContent content = GameContent::Load(GameContent::DefaultFolder());
  ASSERT_EQ(content.jobs.size(), static_cast<std::size_t>(kCargoItemCount));
  for (int i = 0; i < kCargoItemCount; ++i) {
    const JobEntry& job = content.jobs[static_cast<std::size_t>(i)];
    // Position matters: job i must carry the cargo name at index i.
    EXPECT_EQ(job.cargo, kCargoItemNames[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(job.title.empty()) << i;
    EXPECT_GE(job.reward, 700) << job.title;
    EXPECT_LE(job.reward, 1500) << job.title;
  }
  EXPECT_FALSE(log.Contains("jobs.json")) << "the shipped list should load without complaint";
}

TEST(GameContentJobs, MissingFileKeepsTheDefaultListAndSaysSo) {
  TempFolder folder;
  LogCapture log;
  const std::vector<JobEntry> jobs = LoadJobEntries(folder.Path() / "jobs.json");
  ASSERT_EQ(jobs.size(), static_cast<std::size_t>(kCargoItemCount));
  EXPECT_EQ(jobs[29].cargo, "Pig");
  EXPECT_EQ(jobs[0].reward, 900);
  EXPECT_TRUE(log.Contains("jobs.json"));
}

// Each broken entry is replaced by its default alone; the good ones around it stay.
TEST(GameContentJobs, BadEntriesFallBackOneByOneNamingTheirKey) {
  // Entry 0 is good. The others fail in different ways: a cargo that does not belong in that slot,
  // an empty title, a reward given as text, a bare number in place of an object, and a negative
  // reward.
  TempFolder folder;
  const std::filesystem::path path = folder.Path() / "jobs.json";
  Write(path, R"({"jobs": [
      {"title": "APPLES TO MARKET", "cargo": "Apple", "reward": 950},
      {"title": "WRONG PLACE", "cargo": "Bricks", "reward": 1000},
      {"title": "", "cargo": "Bricks", "reward": 1000},
      {"title": "CABLE", "cargo": "CableReel", "reward": "lots"},
      7,
      {"title": "GABIONS", "cargo": "Gabion", "reward": -5}
  ]})");
  LogCapture log;
  const std::vector<JobEntry> jobs = LoadJobEntries(path);
  const std::vector<JobEntry> defaults = DefaultJobEntries();
  ASSERT_EQ(jobs.size(), defaults.size());
  EXPECT_EQ(jobs[0].title, "APPLES TO MARKET");
  EXPECT_EQ(jobs[0].reward, 950);
  // Covers the five bad entries and also the slots past the sixth, which the file does not give
  // and which come from the defaults.
  for (std::size_t i = 1; i < jobs.size(); ++i) {
    EXPECT_EQ(jobs[i].title, defaults[i].title) << i;
    EXPECT_EQ(jobs[i].cargo, defaults[i].cargo) << i;
    EXPECT_EQ(jobs[i].reward, defaults[i].reward) << i;
  }
  for (const char* key : {"jobs[1]", "jobs[2]", "jobs[3]", "jobs[4]", "jobs[5]"}) {
    EXPECT_TRUE(log.Contains(key)) << key;
  }
  // The short list is reported as well, in addition to the message for each bad entry.
  EXPECT_TRUE(log.Contains("6 entries"));
}

// A file that cannot be parsed gives the full default list, just as an absent one does, and is
// named in the log.
TEST(GameContentJobs, MalformedFileKeepsTheDefaultList) {
  TempFolder folder;
  const std::filesystem::path path = folder.Path() / "jobs.json";
  Write(path, "{ not json");
  LogCapture log;
  const std::vector<JobEntry> jobs = LoadJobEntries(path);
  EXPECT_EQ(jobs.size(), static_cast<std::size_t>(kCargoItemCount));
  EXPECT_EQ(jobs[33].cargo, "Buffalo");
  EXPECT_TRUE(log.Contains("jobs.json"));
}

}  // namespace
}  // namespace fm
