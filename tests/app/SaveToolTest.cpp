/*
 * Runs the save tool as a child process and checks its write and show commands through exit
 * status, output streams and the files on disk. The tests pin one scheme: 0 for success, 1 with
 * the usage text for a wrong command line, and 2 when the file itself cannot be read or written.
 * Where a test needs a file the tool did not make, it encodes the bytes itself and stores them
 * directly, then compares them afterwards to show that a refused command changed nothing.
 */
#ifdef FURROWMARK_SAVE_BINARY


#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/data/TruckGameDataFormat.h"
#include "platform/files/SmallFile.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// The record written when no option is given. The two literals join into one line without a space,
// since the output is compared character by character.
constexpr const char* kFreshJson =
    R"({"IsAdsRemoved":false,"TotalCash":0,"IsTrucksDataPopulated":false,"TotalTrucks":0,)"
    R"("CurrentTruck":0,"TruckUnlockedOrNot":null})";

// Counts direct entries of any kind, so a temporary file left beside the save raises the count.
std::size_t EntryCount(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

class SaveToolTest : public ::testing::Test {
 protected:
  ProgramRun Tool(const std::string& args) { return ProgramRun::Of(FURROWMARK_SAVE_BINARY, args); }

  // Must stay declared before save_, whose initializer calls saves_.Path(). GoogleTest builds a
  // new fixture for each test, so each starts with an empty folder.
  TempFolder saves_;
  std::filesystem::path save_ = saves_.Path() / "GameData.Tumblecrest";

};

TEST_F(SaveToolTest, WriteThenShowPrintsTheRecordAsJson) {
  struct Case {
    std::string options;
    std::string json;
  };
  // Covers the defaults, every field set, both limits of int, and the difference between flags
  // that are null and a list that is empty. "--current=-1" also checks the form with an equals
  // sign.
  const std::vector<Case> cases = {
      {"", kFreshJson},
      {"--cash 1500 --ads-removed 1 --populated 1 --total 3 --current 2 --flags 1,0,1",
       R"({"IsAdsRemoved":true,"TotalCash":1500,"IsTrucksDataPopulated":true,"TotalTrucks":3,)"
       R"("CurrentTruck":2,"TruckUnlockedOrNot":[true,false,true]})"},
      {"--cash -2147483648 --total 2147483647 --current=-1 --flags empty",
       R"({"IsAdsRemoved":false,"TotalCash":-2147483648,"IsTrucksDataPopulated":false,"TotalTrucks":2147483647,)"
       R"("CurrentTruck":-1,"TruckUnlockedOrNot":[]})"},
      {"--flags null --populated 1",
       R"({"IsAdsRemoved":false,"TotalCash":0,"IsTrucksDataPopulated":true,"TotalTrucks":0,)"
       R"("CurrentTruck":0,"TruckUnlockedOrNot":null})"},
  };
  // One path for all cases, so each write also replaces the one before.
  for (const Case& c : cases) {
    ProgramRun written = Tool("write " + Quote(save_) + " " + c.options);
    ASSERT_EQ(written.status, 0) << c.options << ": " << written.err;

    ProgramRun show = Tool("show " + Quote(save_));
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out, c.json + "\n") << c.options;
    EXPECT_EQ(show.err, "");
  }
  // Four writes leave one entry: the replaced saves and any helper files are gone.
  EXPECT_EQ(EntryCount(saves_.Path()), 1u);
}

TEST_F(SaveToolTest, ShowOfDamagedOrMissingFileExits2NamingFileAndReason) {
  std::vector<std::uint8_t> good = TruckGameDataFormat::Encode(TruckGameData{});
  // Cuts the file short in the middle; this needs an encoding longer than 140 bytes, or the range
  // would run past its end.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 140);
  std::vector<std::uint8_t> trailing = good;
  trailing.push_back(0);
  struct Case {
    std::string name;
    std::filesystem::path file;
    // Null when the test writes nothing for the case: the path is then missing, a folder, or the
    // huge file made beforehand.
    const std::vector<std::uint8_t>* bytes;
    std::string reason;
  };
  // Sparse: a terabyte that takes no disk, and far more memory than a buffer could get.
  const auto huge = saves_.Path() / "huge";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(huge, good));
  // Growing a valid file keeps its good beginning, so the size is what must be refused: 1 << 40 is
  // the 1099511627776 in the message, and the limit of 1048576 is 1 << 20. The shift needs the
  // wide type, as an int cannot hold the result.
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 40);
  const std::vector<Case> cases = {
      {"truncated", saves_.Path() / "truncated", &truncated, "truncated at byte 140"},
      {"trailing", saves_.Path() / "trailing", &trailing, "1 trailing byte"},
      {"missing", saves_.Path() / "missing", nullptr, "no such file"},
      {"folder", saves_.Path(), nullptr, "not a regular file"},
      {"huge", huge, nullptr, "is not a valid game data file: 1099511627776 bytes, over the limit of 1048576"},
  };
  for (const Case& c : cases) {
    if (c.bytes != nullptr) {
      ASSERT_TRUE(SmallFile::ReplaceAtomically(c.file, *c.bytes));
    }
    ProgramRun show = Tool("show " + Quote(c.file));
    EXPECT_EQ(show.status, 2) << c.name;
    EXPECT_EQ(show.out, "") << c.name;
    EXPECT_NE(show.err.find(c.file.string()), std::string::npos) << c.name << ": " << show.err;
    EXPECT_NE(show.err.find(c.reason), std::string::npos) << c.name << ": " << show.err;
    if (c.bytes != nullptr) {
      // Showing a damaged file must not repair or rewrite it.
      EXPECT_EQ(SmallFile::Read(c.file), *c.bytes) << c.name << " was changed";
    }
  }
  // The size stands in for the contents here, since a terabyte cannot be read back for comparison.
  EXPECT_EQ(std::filesystem::file_size(huge), std::uintmax_t{1} << 40);
}

TEST_F(SaveToolTest, WriteWithBadInputExits1AndTouchesNoFile) {
  // In field order: ads removed, cash 777, populated, total 2, current 1, and two flags. None of
  // the numbers is a default, so an overwritten save would differ.
  std::vector<std::uint8_t> existing = TruckGameDataFormat::Encode({true, 777, true, 2, 1, std::vector<bool>{true, true}});
  ASSERT_TRUE(SmallFile::ReplaceAtomically(save_, existing));
  auto fresh = saves_.Path() / "never-written";

  // Numbers one past either end of int, trailing or leading characters, empty values, malformed
  // flag lists, an unknown option, a missing value, a repeated option and a stray argument.
  const std::vector<std::string> bad_options = {
      "--cash 2147483648",   "--cash -2147483649", "--cash 12x",          "--cash ''",
      "--total 1e3",         "--current ' 4'",     "--ads-removed 2",     "--populated yes",
      "--flags 1,2",         "--flags 1,,0",       "--flags 1,0,",        "--flags ''",
      "--flags NULL",        "--speed 3",          "--cash",              "--cash 1 --cash 2",
      "--flags 1 leftover",
  };
  for (const std::string& options : bad_options) {
    // An existing save must survive a refused write, and a path without a file must stay without
    // one.
    for (const auto& target : {save_, fresh}) {
      ProgramRun written = Tool("write " + Quote(target) + " " + options);
      EXPECT_EQ(written.status, 1) << options;
      EXPECT_NE(written.err.find("usage:"), std::string::npos) << options << ": " << written.err;
    }
    EXPECT_EQ(SmallFile::Read(save_), existing) << options;
    // The one entry is save_, so neither the fresh target nor a temporary file was created.
    EXPECT_EQ(EntryCount(saves_.Path()), 1u) << options;
  }
}

TEST_F(SaveToolTest, WriteThatCannotReplaceTheFileExits2) {
  // The command line is valid, so this is status 2 and not 1. The tool must not create the missing
  // parent folder either, which the count of 0 confirms.
  ProgramRun written = Tool("write " + Quote(saves_.Path() / "no-such-folder" / "GameData.Tumblecrest") + " --cash 5");
  EXPECT_EQ(written.status, 2);
  EXPECT_NE(written.err.find("could not write"), std::string::npos) << written.err;
  EXPECT_EQ(EntryCount(saves_.Path()), 0u);
}

TEST_F(SaveToolTest, UsageGoesToStderrWithExit1AndHelpToStdoutWithExit0) {
  // Covers no command, an unknown one, and too few or too many paths. In "write --cash 5" an
  // option stands where the path belongs and must not be taken for a file name.
  for (const char* args : {"", "frobnicate x", "show", "show a b", "write", "write --cash 5"}) {
    ProgramRun run = Tool(args);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(run.out, "") << args;
    EXPECT_NE(run.err.find("usage:"), std::string::npos) << args;
  }
  ProgramRun help = Tool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage:"), std::string::npos);
  EXPECT_EQ(help.err, "");
}

}  // namespace
}  // namespace fm

#endif  // FURROWMARK_SAVE_BINARY
