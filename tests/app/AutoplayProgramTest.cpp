/*
 * Runs the built program as a separate process with its scripted driver and judges each run by the
 * JSON line it prints and its exit status. State goes in through a data folder: a test may first
 * write a save or a fuel level there, then launch the game on it. Field picks single values out of
 * the report as text, which the tests compare directly or convert to numbers. The tests that need
 * the save tool are built only when its path is defined too.
 */
#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/data/PreferenceKeys.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/AutoplayLines.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

/// The value of `key` in a one-line JSON object as written (a string without quotes, or a number).
std::string Field(const std::string& line, const std::string& key) {
  // The quotes and colon in the tag keep "pay" from matching inside a longer key. In
  // {"pay":120,"outcome":"completed"}, "pay" gives 120, cut at the comma, and "outcome" gives
  // completed, cut at the closing quote. It expects no space after the colon and no escaped quote
  // inside a string.
  const std::string tag = "\"" + key + "\":";
  const std::size_t at = line.find(tag);
  // The marker names the absent key in a failed comparison; std::stoi on it throws, so check the
  // outcome before converting numbers.
  if (at == std::string::npos) return "<missing " + key + ">";
  std::size_t begin = at + tag.size();
  if (line[begin] == '"') {
    const std::size_t end = line.find('"', begin + 1);
    return line.substr(begin + 1, end - begin - 1);
  }
  const std::size_t end = line.find_first_of(",}", begin);
  return line.substr(begin, end - begin);
}

TEST(AutoplayProgram, HeadlessRunPrintsOneReportLineAndExitsZeroOnlyForAPaidJob) {
  TempFolder temp;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --autoplay --scene PlayMode --seed 3 --data-dir " + Quote(temp.Path()));
  // Must stop here on empty output: size() - 1 below would wrap round and front() would have no
  // character to return.
  ASSERT_FALSE(run.out.empty()) << run.err;
  // The first newline being the last character proves both that there is one line and that it is
  // terminated.
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line only: " << run.out;
  const std::string& line = run.out;
  EXPECT_EQ(line.front(), '{') << line;
  EXPECT_EQ(Field(line, "start"), "GreenMeadow");
  EXPECT_EQ(Field(line, "destination"), "OldMill") << "the nearest other location by road";
  for (const char* key : {"job", "base_reward", "bonus", "deductions", "pay", "cash_before", "cash_after",
                          "fuel_used", "fuel_cost", "game_seconds", "outcome"}) {
    // rfind with position 0 looks only at the start of the value, so npos means that Field did not
    // return its missing marker.
    EXPECT_EQ(Field(line, key).rfind("<missing", 0), std::string::npos) << key << " in " << line;
  }
  ASSERT_EQ(Field(line, "outcome"), "completed") << line;
  EXPECT_EQ(run.status, 0) << line;
  // fuel_cost is a separate field of the report and has no part in this sum.
  EXPECT_EQ(std::stoi(Field(line, "cash_after")), std::stoi(Field(line, "cash_before")) + std::stoi(Field(line, "pay")));
  EXPECT_GT(std::stoi(Field(line, "pay")), 0) << line;
  // Opened straight in the drive, with no consent scene before it, the run still records the
  // cargo of the job it confirmed.
  const std::vector<std::string> events = AnalyticsEvents((temp.Path() / "analytics.jsonl").string());
  // Exactly one: none would mean the job's cargo was lost, two that it was recorded twice. The
  // rest of the event name, after the prefix, may be anything.
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("most_played_cargo_"); }),
            1)
      << events.size() << " events";
}

TEST(AutoplayProgram, RecklessRunsArePaidLessOrEndInGameOverWithANonZeroExit) {
  // `outcome` is both the expected result and the choice of which set of checks below applies to
  // the run.
  struct Case {
    const char* args;
    const char* outcome;
  };
  // The flatbed's low sides let a knock throw the barrels off; on Easy the load is fixed.
  for (const Case& c : {Case{"--reckless", "completed"}, Case{"--reckless --difficulty Tough --trailer 2", "game_over"}}) {
    SCOPED_TRACE(c.args);
    TempFolder temp;
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --autoplay --scene PlayMode --seed 3 --data-dir " + Quote(temp.Path()) +
                                                           " " + c.args);
    const std::string& line = run.out;
    // Stops before the conversions below, which would throw if the program had printed no report.
    ASSERT_EQ(Field(line, "outcome"), c.outcome) << line << run.err;
    const int deductions = std::stoi(Field(line, "deductions"));
    const int pay = std::stoi(Field(line, "pay"));
    const int cash_before = std::stoi(Field(line, "cash_before"));
    const int cash_after = std::stoi(Field(line, "cash_after"));
    if (std::string(c.outcome) == "completed") {
      EXPECT_EQ(run.status, 0) << line;
      EXPECT_GT(deductions, 0) << line;
      // Deductions come in steps of 5, so 35 would pass and 37 would not.
      EXPECT_EQ(deductions % 5, 0) << line;
      // With a base of 500, a bonus of 50 and deductions of 35, the pay has to be 515.
      EXPECT_EQ(pay, std::stoi(Field(line, "base_reward")) + std::stoi(Field(line, "bonus")) - deductions) << line;
      EXPECT_EQ(cash_after, cash_before + pay) << line;
    } else {
      EXPECT_NE(run.status, 0) << line;
      // A status of -1 is not accepted as a game over: it stands for a run that did not end by
      // itself.
      EXPECT_NE(run.status, -1) << "ended by itself: " << line;
      // A lost job neither pays nor charges, so the balance has to be untouched.
      EXPECT_EQ(cash_after, cash_before) << line;
    }
  }
}

/// Leaves the first tractor's tank at `litres` for the next run in `folder`.
void StoreFuel(const std::filesystem::path& folder, float litres) {
  // The store is local to this function, so it is let go before the caller launches the program on
  // the same file. Only the key is taken from the preference; the value written is `litres`.
  auto store = PreferenceStore::Open(folder / "preferences.db");
  store->SetFloat(pref::TractorCurrentFuel(0, 0.0f).Key(), litres);
}

// Runs that should end by themselves get a game-time limit well past their end, so one that
// hangs shows as "stopped:" instead of holding the suite up.
constexpr const char* kBackstop = " --seconds 900";

TEST(AutoplayProgram, ATankThatRunsDryOnTheWayIsRefilledAndTheJobStillCompletes) {
  // Dry on the way to the trailer, and just short of the gate, rolling into it after the refill.
  for (const float litres : {0.1f, 2.05f, 2.2f}) {
    SCOPED_TRACE(litres);
    TempFolder temp;
    // Has to come before the launch, since the run takes its starting fuel from this folder.
    StoreFuel(temp.Path(), litres);
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --autoplay --scene PlayMode --seed 3 --data-dir " +
                                                           Quote(temp.Path()) + kBackstop);
    const std::string& line = run.out;
    EXPECT_EQ(Field(line, "outcome"), "completed") << line << run.err;
    EXPECT_EQ(run.status, 0) << line;
    // The cost is the same for each starting level, whether 0.1, 2.05 or 2.2 litres were left.
    EXPECT_EQ(Field(line, "fuel_cost"), "100") << line;
  }
}

#ifdef FURROWMARK_SAVE_BINARY
TEST(AutoplayProgram, ARunThatCannotFinishEndsByItselfWithATimeoutAndANonZeroExit) {
  // An empty tank and too little cash to refill it.
  TempFolder temp;
  // 50 is less than the 100 that the refill test above expects to be charged, so this run cannot
  // buy its way out of the empty tank.
  ProgramRun write = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "write " + Quote(temp.Path() / "GameData.Tumblecrest") +
                                                                " --cash 50");
  ASSERT_EQ(write.status, 0) << write.err;
  StoreFuel(temp.Path(), 0.0f);
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --autoplay --scene PlayMode --seed 3 --data-dir " +
                                                         Quote(temp.Path()) + kBackstop);
  const std::string& line = run.out;
  // Only the prefix is fixed; whatever follows the colon may change without breaking the test. A
  // run cut off by the backstop reports "stopped:" and fails here.
  EXPECT_EQ(Field(line, "outcome").rfind("timeout:", 0), 0u) << line << run.err;
  EXPECT_EQ(run.status, 2) << line;
  EXPECT_LT(std::stod(Field(line, "game_seconds")), 900.0) << "ended before the backstop: " << line;
  EXPECT_EQ(Field(line, "cash_after"), "50") << line;
}

TEST(AutoplayProgram, AJobOnABalanceNearTheTopIsPaidUpToTheMostTheSaveCanHold) {
  TempFolder temp;
  const auto save = temp.Path() / "GameData.Tumblecrest";
  // The largest signed 32-bit value. The save starts 647 below it, at 2147483000, so a pay of 648
  // or more would overflow if it were simply added.
  const std::string most = "2147483647";
  ProgramRun write = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "write " + Quote(save) + " --cash 2147483000");
  ASSERT_EQ(write.status, 0) << write.err;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --autoplay --scene PlayMode --seed 3 --data-dir " + Quote(temp.Path()));
  const std::string& line = run.out;
  EXPECT_EQ(Field(line, "cash_before"), "2147483000") << line;
  // The reported pay is the full amount earned, not the part that still fitted; without more than
  // 647 the limit would not be put to the test.
  EXPECT_GT(std::stoll(Field(line, "pay")), 647) << "enough to pass the top: " << line;
  EXPECT_EQ(Field(line, "cash_after"), most) << line;
  EXPECT_EQ(Field(line, "outcome"), "completed") << line << run.err;
  EXPECT_EQ(run.status, 0) << line;
  ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(save));
  // Reads the save back with the other tool, so the limit is checked in the stored file as well as
  // in the report.
  EXPECT_NE(show.out.find("\"TotalCash\":" + most), std::string::npos) << show.out;
}
#endif

TEST(AutoplayProgram, OptionsTheScriptedDriverCannotUseAreRefusedWithTheReason) {
  TempFolder temp;
  // Each pair holds the options and a fragment of the message they must produce. GreenMeadow is
  // refused as a destination because the start is GreenMeadow unless --start says otherwise.
  // Changing a message in the program means changing its fragment here.
  const std::pair<const char*, const char*> cases[] = {
      {"--autoplay --difficulty Hard", "Easy or Tough"},
      {"--autoplay --difficulty", "needs a value"},
      {"--reckless", "for --autoplay"},
      {"--difficulty Tough", "for --autoplay"},
      {"--autoplay --scene GameLoading", "the PlayMode scene, the GamePlay menu or the Tutorial"},
      {"--autoplay --scene Tutorial --jobs 2", "--jobs is for --autoplay through the menu"},
      {"--autoplay --scene PlayMode --jobs 2", "--jobs is for --autoplay through the menu"},
      {"--jobs 2 --scene GamePlay", "for --autoplay"},
      {"--autoplay --scene GamePlay --jobs 0", "--jobs takes a number of jobs"},
      {"--autoplay --destination GreenMeadow", "start and end at \"GreenMeadow\""},
      {"--autoplay --start Atlantis", "--start \"Atlantis\" is not a location"},
      {"--autoplay --vehicle 5", "not one of the game's vehicles"},
      {"--autoplay --vehicle 5000", "not one of the game's vehicles"},
      {"--autoplay --trailer 99999999999", "takes a trailer number from 1"},
      {"--autoplay --seconds 1e300", "at most 86400 seconds"},
  };
  for (auto [args, reason] : cases) {
    // `args` goes last so that "--autoplay --difficulty" really ends without a value; with
    // --data-dir after it, that option could be taken as the difficulty.
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --data-dir " + Quote(temp.Path()) + " " + args);
    EXPECT_NE(run.status, 0) << args;
    // Both streams are searched, so the test does not depend on which of them carries the reason.
    EXPECT_NE((run.out + run.err).find(reason), std::string::npos) << args << ": " << run.out << run.err;
  }
}

}  // namespace
}  // namespace fm

#endif
