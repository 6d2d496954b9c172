/*
 * Exercises whole-file reading, replacing, moving aside and the clearing of old temporaries on
 * real files in a temporary folder. ReplaceAtomically also serves to set up files for the other
 * tests. Failures are checked through return values, problem texts and what is left on disk.
 * Process ids matter in the last test, since a temporary carries its writer's id in its name.
 */
#include "platform/files/SmallFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

// Copies the characters without a closing zero, so the sizes match what Read returns.
std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The second text is shorter than the first, so an overwrite in place would leave a tail behind. A
// count of one entry shows that no temporary stays next to the file.
TEST(SmallFile, ReplaceAtomicallyCreatesAndOverwritesLeavingNoTemporaries) {
  TempFolder folder;
  auto path = folder.Path() / "save.bin";

  ASSERT_TRUE(SmallFile::ReplaceAtomically(path, Bytes("a longer first version")));
  ASSERT_TRUE(SmallFile::ReplaceAtomically(path, Bytes("short")));

  EXPECT_EQ(SmallFile::Read(path), Bytes("short"));
  int entries = 0;
  for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(SmallFile, FailedReplaceKeepsTheOldFile) {
  TempFolder folder;
  auto path = folder.Path() / "save.bin";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(path, Bytes("old")));
  // A folder where the temporary file should go makes the write fail before anything is renamed.
  auto blocked = folder.Path() / "missing-folder" / "save.bin";
  EXPECT_FALSE(SmallFile::ReplaceAtomically(blocked, Bytes("new")));
  EXPECT_EQ(SmallFile::Read(path), Bytes("old"));
}

// Each bad path must fail with its own reason and a text that helps to find the cause. The kind
// and size of a file have to be looked at before its content, because two of these files could not
// be read at all.
TEST(SmallFile, ReadRefusesWhatIsNoSmallFileWithoutReadingIt) {
  TempFolder folder;
  const auto folder_path = folder.Path() / "a folder";
  std::filesystem::create_directory(folder_path);
  const auto pipe = folder.Path() / "pipe";
  // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a reader that opened it that way would hang the test.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // Sparse: a terabyte that takes no disk, and far more memory than a buffer could get.
  const auto huge = folder.Path() / "huge";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(huge, Bytes("start")));
  // 1 shifted by 40 is 1099511627776, the size named in the expected text.
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 40);
  const auto ten = folder.Path() / "ten";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(ten, Bytes("0123456789")));

  struct Case {
    std::filesystem::path path;
    std::size_t limit;
    SmallFile::Failure failure;
    std::string text;
  };
  const Case cases[] = {
      {folder.Path() / "nothing", SmallFile::kDefaultMaxBytes, SmallFile::Failure::Missing, "No such file"},
      {folder_path, SmallFile::kDefaultMaxBytes, SmallFile::Failure::NotAFile, "a folder"},
      {pipe, SmallFile::kDefaultMaxBytes, SmallFile::Failure::NotAFile, "not a regular file"},
      {huge, SmallFile::kDefaultMaxBytes, SmallFile::Failure::TooLarge, "1099511627776 bytes, over the limit of 67108864"},
      {ten, 9, SmallFile::Failure::TooLarge, "10 bytes, over the limit of 9"},
  };
  for (const Case& c : cases) {
    SmallFile::ReadProblem problem;
    EXPECT_FALSE(SmallFile::Read(c.path, c.limit, &problem).has_value()) << c.path;
    EXPECT_EQ(problem.failure, c.failure) << c.path;
    EXPECT_NE(problem.text.find(c.text), std::string::npos) << c.path << ": " << problem.text;
  }
  // The limit is inclusive: ten bytes fail with a limit of 9 and pass with 10.
  EXPECT_EQ(SmallFile::Read(ten, 10), Bytes("0123456789")) << "a file of exactly the limit is read";
  // Files under /proc give a size of 0 although they have content, so a reader that trusted the
  // reported size would return nothing.
  const auto reports_no_size = SmallFile::Read("/proc/self/status");
  ASSERT_TRUE(reports_no_size.has_value());
  EXPECT_GT(reports_no_size->size(), 100u) << "a file that reports no size is read to its end";
}

// Three rounds write a file and its "-wal" companion and move both aside under the same label.
// Each round frees the original path for the next, and all three pairs must still hold their own
// text at the end.
TEST(SmallFile, MoveAsideNeverReplacesAnEarlierKeptFile) {
  TempFolder folder;
  const auto path = folder.Path() / "save.bin";
  // Suffixes rather than paths: each is added to the original name to find the companion and to
  // the kept name to place it.
  const char* const companions[] = {"-wal"};
  std::vector<std::filesystem::path> kept;
  for (const char* text : {"first", "second", "third"}) {
    ASSERT_TRUE(SmallFile::ReplaceAtomically(path, Bytes(text)));
    ASSERT_TRUE(SmallFile::ReplaceAtomically(path.string() + "-wal", Bytes(std::string(text) + " log")));
    std::string problem;
    std::optional<std::filesystem::path> aside = SmallFile::MoveAside(path, "damaged", &problem, companions);
    ASSERT_TRUE(aside.has_value()) << problem;
    kept.push_back(*aside);
  }
  EXPECT_FALSE(SmallFile::Occupied(path));
  EXPECT_FALSE(SmallFile::Occupied(path.string() + "-wal"));
  // Sixteen characters follow the label in the kept name.
  EXPECT_EQ(kept[0].filename().string().size(), std::string("save.bin.damaged-").size() + 16) << kept[0];
  const char* texts[] = {"first", "second", "third"};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_TRUE(kept[i].filename().string().starts_with("save.bin.damaged-")) << kept[i];
    EXPECT_EQ(SmallFile::Read(kept[i]), Bytes(texts[i])) << kept[i];
    EXPECT_EQ(SmallFile::Read(kept[i].string() + "-wal"), Bytes(std::string(texts[i]) + " log")) << kept[i];
  }

  std::string problem;
  // Both names were moved away in the last round, so there is nothing to rename and the call
  // reports why.
  EXPECT_FALSE(SmallFile::MoveAside(path, "damaged", &problem).has_value());
  EXPECT_NE(problem.find("cannot rename"), std::string::npos) << problem;
}

TEST(SmallFile, StaleTemporariesOfEndedProcessesGoAndThoseOfRunningOnesStay) {
  TempFolder folder;
  const auto path = folder.Path() / "save.bin";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(path, Bytes("kept")));
  const pid_t ended = ::fork();
  // The child leaves at once through _exit, which skips exit handlers and does not flush the stdio
  // buffers it copied from the test.
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  // Reaping the child matters: until then it stays a zombie whose id still exists, and its
  // temporary would look like that of a running process.
  ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);

  auto temporary = [&](const std::string& suffix) {
    auto file = folder.Path() / ("save.bin.tmp-" + suffix);
    EXPECT_TRUE(SmallFile::ReplaceAtomically(file, Bytes("half a write")));
    return file;
  };
  const auto of_ended = temporary(std::to_string(ended));
  // The test's parent runs the whole time; so does the test, which may be writing the file.
  const auto of_parent = temporary(std::to_string(::getppid()));
  const auto of_self = temporary(std::to_string(::getpid()));
  // "12x" is not a whole process id, so the file is left alone.
  const auto not_ours = temporary("12x");
  // Carries the ended process's id but belongs to another file name, so clearing up after save.bin
  // must not touch it.
  const auto other_file = folder.Path() / ("other.bin.tmp-" + std::to_string(ended));
  ASSERT_TRUE(SmallFile::ReplaceAtomically(other_file, Bytes("not this file's")));

  LogCapture log;
  EXPECT_EQ(SmallFile::RemoveStaleTemporaries(path), 1);
  EXPECT_FALSE(SmallFile::Occupied(of_ended));
  for (const auto& file : {path, of_parent, of_self, not_ours, other_file}) EXPECT_TRUE(SmallFile::Exists(file)) << file;
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(of_ended.filename().string()), std::string::npos) << log.Lines()[0];
  // A second pass finds nothing more to remove, since the files that stayed are not stale.
  EXPECT_EQ(SmallFile::RemoveStaleTemporaries(path), 0);
}

}  // namespace
}  // namespace fm
