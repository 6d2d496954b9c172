/*
 * Launches the built program with various command lines and checks its exit status, its messages
 * and the files it leaves behind. It covers a first and second start on one data folder, a start
 * without a display, and a table of good and bad options. Frame counts in the output show how long
 * a run lasted, at 60 frames to the second.
 */
#ifdef FURROWMARK_BINARY

#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

TEST(GameProgram, HeadlessRunCreatesTheDataFolderWithSaveAndPreferences) {
  TempFolder temp;
  // Two levels that do not exist yet, so the program has to create the parent as well.
  const auto data = temp.Path() / "new" / "folder";
  ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, "--headless --seconds 5 --data-dir " + Quote(data));
  ASSERT_EQ(run.status, 0) << run.err;
  // 5 seconds at 60 frames a second make 300.
  EXPECT_NE(run.out.find("Ran 300 frames"), std::string::npos) << run.out;
  // The save has a fixed size; a change to its format has to change this number too.
  EXPECT_EQ(std::filesystem::file_size(data / "GameData.Tumblecrest"), 232u);
  EXPECT_TRUE(std::filesystem::exists(data / "preferences.db"));

#ifdef FURROWMARK_SAVE_BINARY
  ProgramRun show = ProgramRun::Of(FURROWMARK_SAVE_BINARY, "show " + Quote(data / "GameData.Tumblecrest"));
  EXPECT_EQ(show.status, 0) << show.err;
  // A fresh save starts with 500 in cash.
  EXPECT_NE(show.out.find("\"TotalCash\":500"), std::string::npos) << show.out;
#endif

  // A second run finds the same save and settings.
  ProgramRun again = ProgramRun::Of(FURROWMARK_BINARY, "--headless --frames 3 --data-dir " + Quote(data));
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("Ran 3 frames"), std::string::npos) << again.out;
  // Empty error output shows that the second start had no complaint about the files the first one
  // wrote.
  EXPECT_EQ(again.err, "");
}

TEST(GameProgram, WithoutADisplayItSaysSoAndRunsHeadlessForAWhile) {
  TempFolder temp;
  // `env` runs the program itself with the display variables removed.
  ProgramRun run = ProgramRun::Of("/usr/bin/env", "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                                      Quote(FURROWMARK_BINARY) + " --scene Gallery --data-dir " +
                                                      Quote(temp.Path()));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("No display could be opened; running headless instead."), std::string::npos) << run.out;
  // The command sets no length, so the 300 frames are the program's own limit for this fallback.
  EXPECT_NE(run.out.find("Ran 300 frames"), std::string::npos) << run.out;
}

TEST(GameProgram, UsageAndBadOptions) {
  struct Case {
    std::string args;
    int status;
    std::string text;  // expected in stdout for 0, stderr otherwise
  };
  // Several rows sit on a boundary. A day at 60 frames a second is 86400 * 60 = 5184000 frames, so
  // 5184001 is one too many. 18446744073709551616 is 2 to the 64th, one more than an unsigned
  // 64-bit number holds. 0.05 seconds give 3 frames, and --at 86400 is still accepted.
  const Case cases[] = {
      {"--help", 0, "--data-dir DIR"},
      {"--bogus", 1, "unknown option \"--bogus\""},
      {"--frames many", 1, "--frames takes a whole number"},
      {"--seconds -1", 1, "--seconds takes a number of seconds"},
      {"--frames 2 --seconds 1", 1, "not both"},
      {"--seconds 1e300", 1, "--seconds takes at most 86400 seconds (a day), not 1e300"},
      {"--seconds 86400.5", 1, "--seconds takes at most 86400 seconds"},
      {"--at 1e300 --frames 1", 1, "--at takes at most 86400 seconds"},
      {"--frames 5184001", 1, "--frames takes at most 5184000 (a day at 60 a second)"},
      {"--frames 18446744073709551616", 1, "--frames takes a whole number"},
      {"--seconds inf", 1, "--seconds takes a number of seconds"},
      {"--headless --seconds 0.05 --at 86400", 0, "Ran 3 frames"},
      {"--data-dir", 1, "--data-dir needs a value"},
      {"--headless --frames 1 --scene Nowhere", 1, "no scene named \"Nowhere\""},
  };
  TempFolder temp;
  for (const Case& c : cases) {
    ProgramRun run = ProgramRun::Of(FURROWMARK_BINARY, c.args + " --data-dir " + Quote(temp.Path()));
    // Runs this case again without the added folder option, which would otherwise serve as the
    // missing value; the first result is discarded.
    if (c.args == "--data-dir") run = ProgramRun::Of(FURROWMARK_BINARY, c.args);
    EXPECT_EQ(run.status, c.status) << c.args;
    const std::string& where = c.status == 0 ? run.out : run.err;
    EXPECT_NE(where.find(c.text), std::string::npos) << c.args << ": " << where;
  }
}

}  // namespace
}  // namespace fm

#endif
