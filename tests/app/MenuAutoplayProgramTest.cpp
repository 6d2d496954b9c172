/*
 * Plays whole rounds through the game's menu with the scripted player, in a separate process, and
 * checks the JSON line printed for each job. The tests follow money, purchases, unlocked items and
 * the intro from round to round, and one compares the last round with the save on disk. Runs that
 * cannot go on must still print a line with the reason and exit with a non-zero status. Tests that
 * need the save tool or the content folder are built only when those paths are defined.
 */
#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/AutoplayLines.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

std::vector<nlohmann::json> Lines(const std::string& out) { return AutoplayLines::Parse(out).rounds; }

#ifdef FURROWMARK_SAVE_BINARY
// Three jobs through the menu on a fresh data folder whose save holds a little less than the
// cheapest locked tractor: the first job is driven in the old one and pays for the new one, which
// the next two drive. A second launch on the same folder skips the intro and keeps the tractor.
TEST(MenuAutoplayProgram, ThreeJobsThroughTheMenuBuyATractorOnTheWayAndASecondLaunchGoesOn) {
  TempFolder temp;
  const auto save = temp.Path() / "GameData.Tumblecrest";
  ProgramRun write = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "write " + Quote(save) + " --cash 2500");
  ASSERT_EQ(write.status, 0) << write.err;
  // Kept apart from --jobs so that the second launch below can use the same options on the same
  // folder.
  const std::string args = "--headless --online --autoplay --scene GamePlay --seed 3 --data-dir " + Quote(temp.Path());

  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, args + " --jobs 3");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out << run.err;
  // The balance at the end of the previous round, starting from what was written to the save.
  int cash = 2500;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const nlohmann::json& line = lines[n];
    SCOPED_TRACE(line.dump());
    // The lines are const, and looking up a key in a const JSON value is only valid on an object.
    ASSERT_TRUE(line.is_object());
    EXPECT_EQ(line["round"], static_cast<int>(n) + 1);
    EXPECT_EQ(line["outcome"], "completed");
    EXPECT_EQ(line["start"], "GreenMeadow");
    EXPECT_EQ(line["destination"], "OldMill") << "the nearest other location by road";
    // If round one ends with 3400 and the 3000 tractor is bought, round two has to start its drive
    // with 400.
    EXPECT_EQ(line["cash_before"], cash - line["spent"].get<int>()) << "what was bought came off before the drive";
    EXPECT_GT(line["pay"].get<int>(), 0);
    // Fuel bought on the way is taken off here: 400 before, a pay of 900 and 100 of fuel leave
    // 1200.
    EXPECT_EQ(line["cash_after"], line["cash_before"].get<int>() + line["pay"].get<int>() - line["fuel_cost"].get<int>());
    EXPECT_EQ(line["menu_cash"], line["cash_after"]) << "home again, the menu shows the pay";
    // Has to stay last in the loop: the check of cash_before needs the balance from the round
    // before this one.
    cash = line["cash_after"];
  }
  EXPECT_EQ(lines[0]["intro"], "first") << "a fresh folder plays the first-run intro to its end";
  EXPECT_EQ(lines[1]["intro"], "none");
  // The tractor costs 3000, so the save is 500 short and the first job has to earn at least that
  // much.
  EXPECT_EQ(lines[0]["bought"], nlohmann::json::array()) << "2500 does not cover the cheapest locked tractor";
  EXPECT_EQ(lines[0]["vehicle"], 0);
  EXPECT_EQ(lines[1]["bought"], nlohmann::json::array({1})) << "the first job's pay does";
  EXPECT_EQ(lines[1]["spent"], 3000);
  EXPECT_EQ(lines[1]["vehicle"], 1);
  EXPECT_EQ(lines[1]["vehicle_name"], "Furrow 80");
  EXPECT_EQ(lines[2]["vehicle"], 1) << "the bought tractor stays chosen";
  EXPECT_EQ(lines[2]["bought"], nlohmann::json::array()) << "the next one costs more than is left";

  ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(save));
  // With exceptions turned off, unreadable output gives a discarded value instead of a throw, and
  // the next check then prints what the tool said.
  const nlohmann::json saved = nlohmann::json::parse(show.out, nullptr, false);
  ASSERT_TRUE(saved.is_object()) << show.out << show.err;
  EXPECT_EQ(saved["TotalCash"], cash);
  EXPECT_EQ(saved["CurrentTruck"], 1);
  // Entry 0 is the tractor the save began with and entry 1 the one just bought, matching
  // CurrentTruck.
  EXPECT_EQ(saved["TruckUnlockedOrNot"], nlohmann::json::array({true, true, false, false, false}));

  ProgramRun again = ProgramRun::Of(FURROWMARK_BINARY, args);
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  const std::vector<nlohmann::json> more = Lines(again.out);
  // No --jobs was given, so a single round is expected.
  ASSERT_EQ(more.size(), 1u) << again.out << again.err;
  SCOPED_TRACE(more[0].dump());
  EXPECT_EQ(more[0]["intro"], "skipped") << "no first-run intro on a later start; its skip button is pressed";
  // Equal to the final balance of the first launch, which shows both that the cash was kept and
  // that nothing was bought before this drive.
  EXPECT_EQ(more[0]["cash_before"], cash);
  EXPECT_EQ(more[0]["vehicle"], 1);
  EXPECT_EQ(more[0]["outcome"], "completed");
  EXPECT_EQ(more[0]["menu_cash"], more[0]["cash_after"]);
}
#endif

// A locked trailer and start are opened by watching their videos to the end, as a player would.
TEST(MenuAutoplayProgram, ALockedTrailerAndStartAreOpenedByVideosAndTheJobStartsThere) {
  TempFolder temp;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --online --autoplay --scene GamePlay --seed 3 "
                                                     "--trailer 2 --start RiverBend --destination OldMill --data-dir " +
                                                         Quote(temp.Path()));
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out << run.err;
  const nlohmann::json& line = lines[0];
  SCOPED_TRACE(line.dump());
  EXPECT_EQ(line["start"], "RiverBend");
  EXPECT_EQ(line["destination"], "OldMill");
  // The comparison depends on order: the trailer has to be unlocked before the start location.
  EXPECT_EQ(line["unlocked"], nlohmann::json::array({"Trailer2", "RiverBend"}));
  EXPECT_EQ(line["outcome"], "completed");
}

#ifdef FURROWMARK_CONTENT_DIR
// When no video can be had, a locked trailer stays locked: the run ends there with the reason.
TEST(MenuAutoplayProgram, ATrailerThatCannotBeOpenedEndsTheRunWithTheReasonAndANonZeroExit) {
  TempFolder temp;
  const auto content = temp.Path() / "content";
  // The test edits ads.json, so it works on its own copy and leaves the shared content folder as
  // it was.
  std::filesystem::copy(FURROWMARK_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  nlohmann::json ads = nlohmann::json::parse(std::ifstream(content / "ads.json"));
  // A fill rate of zero leaves the simulated network with no video to offer, so the unlock cannot
  // go through.
  ads["simulatedNetwork"]["fillRate"] = 0.0;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the program starts.
  std::ofstream(content / "ads.json") << ads.dump();
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --online --autoplay --scene GamePlay --seed 3 "
                                                     "--trailer 3 --jobs 2 --content-dir " + Quote(content) +
                                                         " --data-dir " + Quote(temp.Path() / "data"));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.status, -1) << "ended by itself";
  const std::vector<nlohmann::json> lines = Lines(run.out);
  // Two jobs were asked for; a single line shows that the second was not tried after the first
  // failed.
  ASSERT_EQ(lines.size(), 1u) << "the run stops at the first job that fails: " << run.out << run.err;
  EXPECT_EQ(lines[0]["outcome"], "failed:locked_Trailer3") << lines[0].dump();
  EXPECT_EQ(lines[0]["unlocked"], nlohmann::json::array());
  // Null rather than a number, since the round ended before there was a return to the menu to read
  // the cash from.
  EXPECT_EQ(lines[0]["menu_cash"], nullptr);
}
#endif

// Without the internet the menu waits for it after the intro until the offline play mode is
// granted; the scripted player gives up and says why.
TEST(MenuAutoplayProgram, WithoutTheInternetTheRunEndsAtTheMenusWaitWithTheReason) {
  TempFolder temp;
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --offline --autoplay --scene GamePlay --seed 3 "
                                                     "--data-dir " + Quote(temp.Path()));
  // The same status, 2, that the direct autoplay test expects when a job times out.
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  const std::vector<nlohmann::json> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out << run.err;
  EXPECT_EQ(lines[0]["outcome"], "failed:no_internet") << lines[0].dump();
}

}  // namespace
}  // namespace fm

#endif
