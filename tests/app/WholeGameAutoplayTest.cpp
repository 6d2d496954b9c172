#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/AutoplayLines.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"


namespace fm {
namespace {

int Count(const std::vector<std::string>& events, const std::string& prefix) {
  return static_cast<int>(std::count_if(events.begin(), events.end(),
                                        [&](const std::string& e) { return e.starts_with(prefix); }));
}

#ifdef FURROWMARK_SAVE_BINARY
// The whole game from its first scene, three jobs: the terms accepted once, the welcome and the
// introduction passed, a tractor bought on the way, and the save holding what the lines add up
// to. A second launch on the same folder is not asked again and goes on from that cash.
TEST(WholeGameAutoplay, ThreeJobsFromTheFirstSceneAddUpInTheSaveAndASecondLaunchIsNotAskedAgain) {
  TempFolder temp;
  const auto save = temp.Path() / "GameData.Tumblecrest";
  ASSERT_EQ(ProgramRun::Of(FURROWMARK_SAVE_BINARY, "write " + Quote(save) + " --cash 2500").status, 0);
  const std::string args = "--headless --online --autoplay --seed 3 --data-dir " + Quote(temp.Path());

  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, args + " --jobs 3");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const AutoplayLines lines = AutoplayLines::Parse(run.out);
  ASSERT_EQ(lines.rounds.size(), 3u) << run.out << run.err;
  int cash = 2500;
  for (const nlohmann::json& round : lines.rounds) {
    SCOPED_TRACE(round.dump());
    ASSERT_TRUE(round.is_object());
    EXPECT_EQ(round["outcome"], "completed");
    EXPECT_EQ(round["cash_before"], cash - round["spent"].get<int>());
    cash = round["cash_after"];
  }
  EXPECT_EQ(lines.rounds[0]["intro"], "first");
  EXPECT_EQ(lines.rounds[1]["bought"], nlohmann::json::array({1}));

  const nlohmann::json& summary = lines.summary;
  ASSERT_TRUE(summary.is_object()) << run.out;
  EXPECT_EQ(summary["jobs"], 3);
  EXPECT_EQ(summary["completed"], 3);
  EXPECT_EQ(summary["cash_before"], 2500);
  EXPECT_EQ(summary["cash_after"], cash);
  EXPECT_EQ(summary["saved_cash"], cash);
  EXPECT_EQ(summary["tractors_owned"], 2);
  EXPECT_EQ(summary["privacy"], "accepted");
  EXPECT_EQ(summary["outcome"], "completed");
  ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(save));
  EXPECT_EQ(nlohmann::json::parse(show.out, nullptr, false).value("TotalCash", -1), cash) << show.out;

  // Every job leaves its choices and its cargo in the analytics.
  const std::vector<std::string> events = AnalyticsEvents((temp.Path() / "analytics.jsonl").string());
  for (const char* kind : {"most_played_vehicle_", "most_played_trailer_01", "most_selected_location_GreenMeadow",
                           "most_played_cargo_"}) {
    EXPECT_EQ(Count(events, kind), 3) << kind;
  }

  ProgramRun again = ProgramRun::Of(FURROWMARK_BINARY, args);
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  const AutoplayLines more = AutoplayLines::Parse(again.out);
  ASSERT_EQ(more.rounds.size(), 1u) << again.out << again.err;
  EXPECT_EQ(more.rounds[0]["intro"], "skipped");
  EXPECT_EQ(more.summary["privacy"], "earlier") << "the terms are asked once";
  EXPECT_EQ(more.summary["cash_before"], cash);
  EXPECT_EQ(more.summary["outcome"], "completed");
}
#endif

/// The game on `folder`, in a window (so on the wall clock), playing by itself.
pid_t StartWindowedGame(const std::filesystem::path& folder) {
  return StartProgram({FURROWMARK_BINARY, "--online", "--autoplay", "--data-dir", folder.string()});
}

/// "IsPrivacyAccepted" as another process sees it in the preference database, "" while unset.
std::string StoredAcceptance(const std::filesystem::path& database) {
  sqlite3* db = nullptr;
  std::string value;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 200);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = 'IsPrivacyAccepted'", -1, &query, nullptr) ==
        SQLITE_OK) {
      if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0) != nullptr) {
        value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
      }
    }
    sqlite3_finalize(query);
  }
  sqlite3_close(db);
  return value;
}

// Killed outright in the consent scene's wait after the terms were accepted, the game has them
// on disk already: the next launch goes on without asking.
TEST(WholeGameAutoplay, KilledInTheWaitAfterAcceptingTheNextLaunchIsNotAskedAgain) {
  // The wait is five seconds of the wall clock only in a window; headless it passes at once.
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs a display (the test script starts Xvfb)";
  TempFolder temp;
  const pid_t game = StartWindowedGame(temp.Path());
  ASSERT_GT(game, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  bool accepted = false;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    if (StoredAcceptance(temp.Path() / "preferences.db") == "Yes") {
      accepted = true;
      break;
    }
    if (::waitpid(game, &status, WNOHANG) == game) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(game, SIGKILL);
  ::waitpid(game, &status, 0);
  ASSERT_TRUE(accepted) << "the scripted player never accepted the terms";
  EXPECT_TRUE(WIFSIGNALED(status)) << "killed, not ended by itself";

  ProgramRun again = ProgramRun::Of(FURROWMARK_BINARY, "--headless --online --autoplay --seed 3 --data-dir " +
                                                           Quote(temp.Path()));
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  const AutoplayLines lines = AutoplayLines::Parse(again.out);
  EXPECT_EQ(lines.summary["privacy"], "earlier") << again.out;
}

}  // namespace
}  // namespace fm

#endif
