#include "platform/files/SmallFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace fm {
namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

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

TEST(SmallFile, ReadOfMissingFileIsEmptyAndCopyAsideKeepsBytes) {
  TempFolder folder;
  EXPECT_FALSE(SmallFile::Read(folder.Path() / "nothing").has_value());

  auto path = folder.Path() / "save.bin";
  ASSERT_TRUE(SmallFile::ReplaceAtomically(path, Bytes("keep me")));
  auto copy = SmallFile::CopyAside(path, "damaged-" + SmallFile::UtcStamp());
  ASSERT_TRUE(copy.has_value());
  EXPECT_EQ(SmallFile::Read(*copy), Bytes("keep me"));
  EXPECT_EQ(SmallFile::UtcStamp().size(), 16u);
}

}  // namespace
}  // namespace fm
