/*
 * These tests write typed preferences to a SQLite file and read them back through new stores, a
 * raw connection or a process that was killed. They also hand the store damaged, foreign and
 * unreachable files and check that it still works, from a fresh file or from memory, and that the
 * log says so. Two helpers watch from outside: one collects log lines, the other reads and writes
 * the table directly. The last tests cover the process-wide access point and the store it uses
 * while none is installed.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/SmallFile.h"
#include "support/TempFolder.h"

namespace fm {
namespace {

using namespace std::string_literals;

/// Collects log lines while alive.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture() {
    // The sink keeps a pointer to this object, so the object must stay where it is while it
    // listens. SetSink returns the sink it replaced, which the destructor puts back; captures that
    // overlap must therefore end in reverse order.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  int Count(LogLevel level) const {
    int n = 0;
    // The comparison counts as 1 or 0, so the sum is the number of lines at this level.
    for (const auto& line : lines) n += line.level == level;
    return n;
  }
  std::vector<Line> lines;

 private:
  Log::Sink previous_;
};

/// A raw connection, independent of the store under test.
class RawDb {
 public:
  // A failed open is reported with ADD_FAILURE because the fatal assertions return from the
  // function, which a constructor does not allow.
  explicit RawDb(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
  }
  ~RawDb() { sqlite3_close(db_); }
  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      ADD_FAILURE() << sql << ": " << (message ? message : "?");
    }
    // Only a failed statement sets the message; freeing null does nothing.
    sqlite3_free(message);
  }
  /// "type|value" of the row for `key` as SQLite holds it, "" when there is none.
  std::string Row(std::string_view key) {
    // The result has three parts, the store's type tag, SQLite's own storage class and the value
    // as text, such as "int|integer|1200". A value stored under the right tag but in the wrong
    // class is thus seen.
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT type, typeof(value), value FROM preferences WHERE key = ?1", -1, &s,
                           nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_);
      return "";
    }
    // The key is passed with its length because a string_view need not end in a zero byte, and
    // SQLITE_TRANSIENT makes SQLite take its own copy.
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string out;
    if (sqlite3_step(s) == SQLITE_ROW) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + "|"s +
            reinterpret_cast<const char*>(sqlite3_column_text(s, 1)) + "|" +
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s, 2)));
    }
    // The statement has to be finalized before the connection closes, since sqlite3_close refuses
    // while one is open.
    sqlite3_finalize(s);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

/// Files in `folder` whose name starts with `prefix`.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  }
  return out;
}

// Comparing bytes tells -0.0 from 0.0, which == calls equal.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ---------------------------------------------------------------------------------------------

TEST(PreferenceStore, ValuesOfAllThreeTypesSurviveReopening) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  // The strings cover an empty value, an empty key, quotes that would break SQL put together as
  // text, UTF-8, and zero bytes in both key and value. The s suffix keeps the full length of those
  // last literals, which would otherwise end at the zero byte.
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"name", "Farmer Joe"},
      {"empty", ""},
      {"quotes", R"(it's "quoted"; DROP TABLE preferences; --)"},
      {"utf8 ключ 🚜", "Traktor fährt über'n Acker 🌾"},
      {"", "value under the empty key"},
      {"nul\0inside"s, "a\0b"s},
  };
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"minus", -1}, {"max", std::numeric_limits<int>::max()}, {"min", std::numeric_limits<int>::min()}};
  const std::vector<std::pair<std::string, float>> floats = {
      {"tenth", 0.1f},
      {"third", 1.0f / 3.0f},
      {"negative zero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"max float", std::numeric_limits<float>::max()},
      {"lowest float", std::numeric_limits<float>::lowest()},
      {"infinity", std::numeric_limits<float>::infinity()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
  };
  {
    // The inner block closes this store, so what is read below must come from the file.
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->File(), file);
    for (const auto& [key, value] : strings) store->SetString(key, value);
    for (const auto& [key, value] : ints) store->SetInt(key, value);
    for (const auto& [key, value] : floats) store->SetFloat(key, value);
    // NaN is kept out of the table because it needs its own check: the bits need not survive, and
    // SQLite stores a NaN bound as a real number as NULL.
    store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  }
  LogCapture log;
  auto store = PreferenceStore::Open(file);
  // The fallbacks, here "fallback" and 42 below, differ from the values written, so a lost value
  // cannot pass for a stored one.
  for (const auto& [key, value] : strings) EXPECT_EQ(store->GetString(key, "fallback"), value) << key;
  for (const auto& [key, value] : ints) EXPECT_EQ(store->GetInt(key, 42), value) << key;
  for (const auto& [key, value] : floats) {
    float read = store->GetFloat(key, 42.0f);
    EXPECT_TRUE(SameBits(read, value)) << key << ": wrote " << value << ", read " << read;
  }
  EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
  EXPECT_TRUE(log.lines.empty());
}

TEST(PreferenceStore, ReadingWithAnotherTypeOrAMissingKeyGivesTheFallback) {
  auto store = PreferenceStore::InMemory();
  store->SetInt("int", 3);
  store->SetFloat("float", 2.5f);
  store->SetString("string", "3");

  // Each row lists what the three getters give for one key: the stored value for its own type, the
  // fallback for the others. The string "3" is not parsed into a number, and "INT" shows that keys
  // are case-sensitive.
  struct Case {
    const char* key;
    std::string as_string;
    int as_int;
    float as_float;
  };
  // Fallbacks: "x", 7, 7.5f.
  const Case cases[] = {
      {"int", "x", 3, 7.5f},
      {"float", "x", 7, 2.5f},
      {"string", "3", 7, 7.5f},
      {"missing", "x", 7, 7.5f},
      {"INT", "x", 7, 7.5f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store->GetString(c.key, "x"), c.as_string) << c.key;
    EXPECT_EQ(store->GetInt(c.key, 7), c.as_int) << c.key;
    EXPECT_EQ(store->GetFloat(c.key, 7.5f), c.as_float) << c.key;
  }
  // The defaults of the fallbacks.
  EXPECT_EQ(store->GetString("int"), "");
  // Without a fallback argument a mismatch gives zero or the empty string.
  EXPECT_EQ(store->GetInt("float"), 0);
  EXPECT_EQ(store->GetFloat("string"), 0.0f);
}

TEST(PreferenceStore, HasKeyForAnyTypeAndAfterReopening) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->HasKey("a"));
    store->SetInt("a", 1);
    store->SetFloat("b", 1.0f);
    // An empty string is still a stored value, so its key must be reported as present.
    store->SetString("c", "");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_TRUE(store->HasKey("c"));
  EXPECT_FALSE(store->HasKey("A"));
  // A trailing space makes another key; nothing is trimmed.
  EXPECT_FALSE(store->HasKey("a "));
  EXPECT_FALSE(store->HasKey(""));
}

TEST(PreferenceStore, WritingAKeyWithAnotherTypeReplacesValueAndType) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    store->SetInt("a", 3);
    store->SetString("a", "three");
    // The old number must be gone along with its type: reading an int gives the fallback -1, not
    // the earlier 3.
    EXPECT_EQ(store->GetInt("a", -1), -1);
    EXPECT_EQ(store->GetString("a"), "three");
    store->SetFloat("b", 1.5f);
    store->SetInt("b", 2);
    EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
  }
  // The same answers after reopening show that the file, too, holds one row with the new type.
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("a", -1), -1);
  EXPECT_EQ(store->GetString("a"), "three");
  EXPECT_EQ(store->GetInt("b"), 2);
  EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);
}

TEST(PreferenceStore, EachWriteIsCommittedWhenSetReturns) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  auto store = PreferenceStore::Open(file);
  // A separate connection sees committed data only, so each Row call below proves that the Set
  // before it had finished its transaction.
  RawDb other(file);

  store->SetInt("cash", 1200);
  EXPECT_EQ(other.Row("cash"), "int|integer|1200");
  store->SetFloat("volume", 0.75f);
  // 0.75 is exact in binary, so its text form is short and can be compared directly.
  EXPECT_EQ(other.Row("volume"), "float|real|0.75");
  // The apostrophe in the key and the quotes in the value must arrive unchanged.
  store->SetString("it's", "a \"b\"");
  EXPECT_EQ(other.Row("it's"), "string|text|a \"b\"");
  store->SetString("cash", "lots");
  EXPECT_EQ(other.Row("cash"), "string|text|lots");

  // A second store opened while the first is still open sees the same.
  auto second = PreferenceStore::Open(file);
  EXPECT_EQ(second->GetString("cash"), "lots");
  EXPECT_EQ(second->GetFloat("volume"), 0.75f);
}

TEST(PreferenceStore, AWriteSurvivesTheProcessBeingKilledRightAfterSetReturns) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  // This temporary store is closed again before the fork, since an open SQLite connection must not
  // be carried into a child process.
  PreferenceStore::Open(file)->SetInt("before", 1);

  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    // The child opens its own connection and must never return from this block, or it would go on
    // running the parent's tests.
    auto store = PreferenceStore::Open(file);
    store->SetInt("cash", 5000);
    store->SetFloat("fuel", 0.25f);
    store->SetString("vehicle", "Vehicle (3)");
    ::kill(::getpid(), SIGKILL);  // No destructor, no checkpoint: only what Set committed.
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Ending by a signal shows that the child got past its writes to the kill; the exit behind it
  // would be reported as a normal end and fail here.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetInt("cash"), 5000);
  EXPECT_EQ(store->GetFloat("fuel"), 0.25f);
  EXPECT_EQ(store->GetString("vehicle"), "Vehicle (3)");
}

TEST(PreferenceStore, AGarbageFileIsMovedAsideAndAFreshStoreStarts) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  const auto garbage = Bytes("this is not an SQLite database, just a few words of text");
  const auto stale_wal = Bytes("a write-ahead log left behind by the damaged file");
  ASSERT_TRUE(SmallFile::ReplaceAtomically(file, garbage));
  // A write-ahead log belongs to one database. It must be moved along with the damaged file, so
  // that the fresh one does not start beside a foreign log.
  ASSERT_TRUE(SmallFile::ReplaceAtomically(folder.Path() / "prefs.db-wal", stale_wal));

  {
    LogCapture log;
    auto store = PreferenceStore::Open(file);
    EXPECT_EQ(store->File(), file);

    auto aside = FilesStartingWith(folder.Path(), "prefs.db.damaged-");
    // The moved log carries the same prefix, so it is dropped from the list to leave the database
    // copy alone.
    std::erase_if(aside, [](const auto& path) { return path.string().ends_with("-wal"); });
    ASSERT_EQ(aside.size(), 1u);
    // Sixteen characters follow the prefix; only their number is checked, not what they are.
    EXPECT_EQ(aside[0].filename().string().size(), std::string("prefs.db.damaged-").size() + 16);
    // The damaged file must be kept byte for byte, so that its contents are not lost to the
    // player.
    EXPECT_EQ(SmallFile::Read(aside[0]), garbage);
    auto aside_wal = aside[0];
    aside_wal += "-wal";
    EXPECT_EQ(SmallFile::Read(aside_wal), stale_wal);

    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // One error is all that is logged, and it names both the original path and the place the file
    // went.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos) << log.lines[0].text;
    EXPECT_NE(log.lines[0].text.find(aside[0].string()), std::string::npos) << log.lines[0].text;

    EXPECT_FALSE(store->HasKey("anything"));
    store->SetInt("cash", 10);
  }
  // The second opening has to be silent, which shows that the replacement is itself a valid store.
  LogCapture log;
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("cash"), 10);
  EXPECT_TRUE(log.lines.empty());
}

TEST(PreferenceStore, ADatabaseOfAnotherSchemaCountsAsDamaged) {
  // Each case fails for a different reason: no such table, wrong columns, a key that could occur
  // twice, and a table of the right shape in a file that carries another application id.
  const std::pair<const char*, const char*> cases[] = {
      {"unrelated tables", "CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT); INSERT INTO players VALUES(1, 'x')"},
      {"our table name, other columns", "CREATE TABLE preferences(name TEXT PRIMARY KEY, amount INTEGER)"},
      {"our columns, key not unique", "CREATE TABLE preferences(key TEXT, type TEXT, value)"},
      {"another program's file",
       "PRAGMA application_id = 1234; CREATE TABLE preferences(key TEXT PRIMARY KEY, type TEXT, value)"},
  };
  for (const auto& [name, sql] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const auto file = folder.Path() / "prefs.db";
    { RawDb(file).Exec(sql); }
    // Read after the raw connection has closed, so these are the file's final bytes. The copy
    // moved aside must equal them, meaning that examining the file did not change it.
    const auto before = SmallFile::Read(file);

    LogCapture log;
    auto store = PreferenceStore::Open(file);
    auto aside = FilesStartingWith(folder.Path(), "prefs.db.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(SmallFile::Read(aside[0]), before);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    store->SetString("k", "v");
    // A second store opens the file while the first is still open and must accept the new schema.
    EXPECT_EQ(PreferenceStore::Open(file)->GetString("k"), "v");
  }
}

TEST(PreferenceStore, ADatabaseFailingTheIntegrityCheckIsMovedAside) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    // Values alone take 500 * 40 = 20000 bytes, so the table fills more than the four pages of
    // 4096 bytes required below.
    for (int i = 0; i < 500; ++i) store->SetString("key " + std::to_string(i), std::string(40, 'v'));
  }  // Closing checkpoints the WAL into the file.
  auto bytes = SmallFile::Read(file).value();
  const std::size_t page = 4096;
  ASSERT_GT(bytes.size(), 4 * page);
  // Bytes 8192 to 12287 are overwritten. The header in the first page stays whole, so the file
  // still looks like a database and only a check of its inner pages finds the damage.
  std::fill(bytes.begin() + 2 * page, bytes.begin() + 3 * page, 0xA5);  // The third page.
  ASSERT_TRUE(SmallFile::ReplaceAtomically(file, bytes));

  LogCapture log;
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(FilesStartingWith(folder.Path(), "prefs.db.damaged-").size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  // Nothing is carried over from the damaged file, not even rows that may still be readable.
  EXPECT_FALSE(store->HasKey("key 1"));
  store->SetInt("fresh", 1);
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("fresh"), 1);
}

TEST(PreferenceStore, RowsThatDoNotFitTheirTypeTagAreSkippedAndTheRestKept) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  {
    auto store = PreferenceStore::Open(file);
    store->SetInt("good", 7);
    store->SetString("also good", "yes");
  }
  {
    RawDb raw(file);
    // Four ways for a row not to fit: an unknown type tag, text under int, a number too large for
    // int, and a blob under string. 4294967296 is 2 to the 32nd, which would become 0 if it were
    // merely cut to 32 bits.
    raw.Exec("INSERT INTO preferences VALUES('vector', 'vector3', '1 2 3')");
    raw.Exec("INSERT INTO preferences VALUES('int as text', 'int', 'seven')");
    raw.Exec("INSERT INTO preferences VALUES('too big', 'int', 4294967296)");
    raw.Exec("INSERT INTO preferences VALUES('string as blob', 'string', x'00ff')");
  }
  LogCapture log;
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("good"), 7);
  EXPECT_EQ(store->GetString("also good"), "yes");
  for (const char* key : {"vector", "int as text", "too big", "string as blob"}) EXPECT_FALSE(store->HasKey(key)) << key;
  // One warning for each bad row and no error: single bad rows do not make the whole file count as
  // damaged, so it stays in place.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.db.damaged-").empty());

  // Writing such a key with a known type replaces the row.
  store->SetInt("vector", 3);
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("vector"), 3);
}

TEST(PreferenceStore, AnUnopenableLocationFallsBackToMemoryAndLogsOnce) {
  TempFolder folder;
  // SQLite creates a missing file but not a missing folder, so opening fails here for every user.
  const auto file = folder.Path() / "no such folder" / "prefs.db";
  LogCapture log;
  auto store = PreferenceStore::Open(file);
  // An empty path is how a store tells that it lives in memory only.
  EXPECT_TRUE(store->File().empty());
  store->SetInt("cash", 3);
  store->SetString("name", "x");
  EXPECT_EQ(store->GetInt("cash"), 3);
  EXPECT_EQ(store->GetString("name"), "x");
  // The two writes above add no lines: the failure is reported once, at opening, and not again
  // with each Set.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  EXPECT_NE(log.lines[0].text.find(file.string()), std::string::npos);
}

TEST(PreferenceStore, ADamagedFileThatCannotBeMovedIsLeftAloneAndTheStoreRunsInMemory) {
  // The kept copy's name would be longer than the folder allows, so the rename fails for every
  // user, root included, as it does for a player in a read-only folder.
  TempFolder folder;
  const long name_max = ::pathconf(folder.Path().c_str(), _PC_NAME_MAX);
  // pathconf returns -1 on failure or when there is no limit. The check stops the test before that
  // value is turned into a huge string length below.
  ASSERT_GT(name_max, 16);
  // The name uses the limit to the last character: with a limit of 255 it is 252 letters and
  // ".db". Anything appended makes it too long.
  const auto file = folder.Path() / (std::string(static_cast<std::size_t>(name_max) - 3, 'p') + ".db");
  const auto garbage = Bytes("not a database at all, and its kept copy cannot be named");
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(garbage.data()), static_cast<std::streamsize>(garbage.size()));
  }
  ASSERT_EQ(SmallFile::Read(file), garbage);

  LogCapture log;
  auto store = PreferenceStore::Open(file);
  store->SetInt("cash", 1);
  EXPECT_EQ(store->GetInt("cash"), 1);
  EXPECT_TRUE(store->File().empty());
  // The write above went to memory; the file that could not be moved keeps its bytes.
  EXPECT_EQ(SmallFile::Read(file), garbage);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].level, LogLevel::Error);
  EXPECT_NE(log.lines[0].text.find("cannot be moved aside"), std::string::npos) << log.lines[0].text;
  // The folder holds one entry, the file itself, so neither a copy nor a log or journal was left
  // there.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 1)
      << "nothing is written beside it";
}

TEST(Prefs, AStandInServesUntilAStoreIsInstalledAndAfterUseNull) {
  // The installed store is shared by the whole process, so the test first clears whatever was set
  // before it.
  Prefs::Use(nullptr);
  PreferenceStore& stand_in = Prefs::Store();
  EXPECT_EQ(&Prefs::Store(), &stand_in);
  EXPECT_TRUE(stand_in.File().empty());
  Prefs::SetInt("prefs-test stand-in", 4);
  EXPECT_EQ(Prefs::GetInt("prefs-test stand-in"), 4);

  TempFolder folder;
  auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
  Prefs::Use(store.get());
  EXPECT_EQ(&Prefs::Store(), store.get());
  EXPECT_FALSE(Prefs::HasKey("prefs-test stand-in"));
  Prefs::SetString("name", "Joe");
  Prefs::SetFloat("volume", 0.5f);
  EXPECT_EQ(store->GetString("name"), "Joe");
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);

  // The store is taken out before it and its folder are destroyed at the end of the test.
  Prefs::Use(nullptr);
  EXPECT_EQ(&Prefs::Store(), &stand_in);
  EXPECT_EQ(Prefs::GetInt("prefs-test stand-in"), 4);
  EXPECT_FALSE(Prefs::HasKey("name"));
}

TEST(Prefs, DestroyingTheInstalledStoreRevertsToTheStandIn) {
  Prefs::Use(nullptr);
  PreferenceStore& stand_in = Prefs::Store();
  auto store = PreferenceStore::InMemory();
  Prefs::Use(store.get());
  // There is no Use(nullptr) first, on purpose: the store's destruction alone has to uninstall it,
  // or Store() would refer to a dead object.
  store.reset();
  EXPECT_EQ(&Prefs::Store(), &stand_in);
}

}  // namespace
}  // namespace fm
