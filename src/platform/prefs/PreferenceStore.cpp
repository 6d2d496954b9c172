#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/SmallFile.h"

namespace fm {

namespace {

// The schema. The type tags are words so that a look at the file with the sqlite3 shell explains
// itself; `value` has no declared type, so SQLite keeps each value exactly as bound (TEXT, INTEGER
// or REAL) with no affinity conversion.
constexpr const char* kTable = "preferences";
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectAll = "SELECT key, type, value FROM preferences";

constexpr const char* kTagString = "string";
constexpr const char* kTagInt = "int";
constexpr const char* kTagFloat = "float";

// 'FmPr': marks the file as ours (PRAGMA application_id); a file with another id is not ours.
constexpr std::int64_t kApplicationId = 0x466D5072;
constexpr int kSchemaVersion = 1;
// A second instance of the game writing at the same moment waits this long before a write fails.
constexpr int kBusyTimeoutMs = 1000;

/// What went wrong while opening: the file's contents (move it aside) or the surroundings
/// (folder missing or read-only, file locked by another process, I/O error: leave the file alone).
enum class Failure { None, Damaged, Unavailable };

Failure Classify(int code) {
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Failure::None;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return Failure::Damaged;
    default:
      return Failure::Unavailable;
  }
}

/// Log text for a key or value from outside: one line, bounded length.
std::string Printable(std::string_view text) {
  constexpr std::size_t kMax = 80;
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size() && i < kMax; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (text.size() > kMax) out += "...";
  out += '"';
  return out;
}

// sqlite3_bind_text with a null pointer binds NULL, which an empty std::string_view may carry.
const char* NonNull(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  int size = sqlite3_column_bytes(statement, column);
  return text != nullptr ? std::string_view(text, static_cast<std::size_t>(size)) : std::string_view();
}

struct Step {
  int code = SQLITE_OK;
  std::string message;
};

/// Runs `sql` and collects the first column of every row as text.
Step Query(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) {
    Step failed{code, sqlite3_errmsg(db)};
    sqlite3_finalize(statement);
    return failed;
  }
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (rows != nullptr) rows->emplace_back(ColumnText(statement, 0));
  }
  Step result{code == SQLITE_DONE ? SQLITE_OK : code, code == SQLITE_DONE ? "" : sqlite3_errmsg(db)};
  sqlite3_finalize(statement);
  return result;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : ", ") + part;
  return out;
}

/// True when `file` exists with contents that do not start like an SQLite database. A missing
/// or empty file is a new database; one that cannot be read is left to SQLite to report.
bool HasForeignHeader(const std::filesystem::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // 16 bytes with the terminating zero.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return false;
  return in.gcount() != static_cast<std::streamsize>(sizeof header) ||
         std::memcmp(header, kMagic, sizeof header) != 0;
}

// Files SQLite keeps beside the database. A WAL left at the original path would be replayed into
// the fresh database, so these move with the damaged file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

// ---------------------------------------------------------------------------------------------

struct PreferenceStore::Database {
  using Values = std::unordered_map<std::string, Value>;

  /// The outcome of one attempt to open a file.
  struct Opened {
    std::unique_ptr<Database> db;
    Values values;
    Failure failure = Failure::None;
    std::string reason;
  };

  std::filesystem::path file;
  sqlite3* handle = nullptr;
  sqlite3_stmt* upsert = nullptr;
  // Write failures are logged when they start and when they end, not once per Set.
  bool writes_failing = false;
  long failed_writes = 0;

  ~Database() {
    sqlite3_finalize(upsert);
    sqlite3_close(handle);
  }

  static Opened Connect(const std::filesystem::path& file);
  void Store(std::string_view key, const Value& value);

 private:
  static bool LoadRow(sqlite3_stmt* row, Values& values);
};

PreferenceStore::Database::Opened PreferenceStore::Database::Connect(const std::filesystem::path& file) {
  Opened out;
  auto fail = [](Failure failure, std::string reason) -> Opened {
    return Opened{nullptr, {}, failure, std::move(reason)};
  };
  auto failed_step = [&fail](const Step& step, const char* what) {
    return fail(Classify(step.code), std::string(what) + ": " + step.message);
  };

  // Nothing is written to the file until it has been checked and read whole, so a file found
  // damaged is moved aside as it was. A file that is plainly not SQLite is not handed to SQLite
  // at all: on close SQLite would delete or checkpoint a write-ahead log lying beside it.
  if (HasForeignHeader(file)) return fail(Failure::Damaged, "not an SQLite database file");

  auto db = std::make_unique<Database>();
  db->file = file;
  int code = sqlite3_open_v2(file.c_str(), &db->handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    return fail(Classify(code), db->handle != nullptr ? sqlite3_errmsg(db->handle) : sqlite3_errstr(code));
  }
  sqlite3* h = db->handle;
  sqlite3_extended_result_codes(h, 1);
  sqlite3_busy_timeout(h, kBusyTimeoutMs);

  std::vector<std::string> rows;
  if (Step step = Query(h, "PRAGMA quick_check(5)", &rows); step.code != SQLITE_OK) {
    return failed_step(step, "quick_check");
  }
  if (rows.empty() || rows.front() != "ok") return fail(Failure::Damaged, "quick_check: " + Joined(rows));

  rows.clear();
  if (Step step = Query(h, "PRAGMA application_id", &rows); step.code != SQLITE_OK) {
    return failed_step(step, "application_id");
  }
  std::int64_t application_id = rows.empty() ? 0 : std::strtoll(rows.front().c_str(), nullptr, 10);
  if (application_id != 0 && application_id != kApplicationId) {
    return fail(Failure::Damaged, "not a preference database (application_id " + rows.front() + ")");
  }

  rows.clear();
  if (Step step = Query(h,
                        "SELECT name FROM sqlite_master WHERE type = 'table' "
                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name",
                        &rows);
      step.code != SQLITE_OK) {
    return failed_step(step, "reading the schema");
  }
  bool has_table = false;
  for (const auto& name : rows) has_table = has_table || name == kTable;
  if (!has_table && !rows.empty()) {
    return fail(Failure::Damaged, "no table " + std::string(kTable) + ", other tables: " + Joined(rows));
  }

  // A table of ours with other columns, or without a unique key, fails to prepare these.
  auto prepare = [&](const char* sql, unsigned flags, sqlite3_stmt** statement) -> std::optional<Opened> {
    int prepared = sqlite3_prepare_v3(h, sql, -1, flags, statement, nullptr);
    if (prepared == SQLITE_OK) return std::nullopt;
    return fail(prepared == SQLITE_ERROR ? Failure::Damaged : Classify(prepared),
                "unexpected schema of table " + std::string(kTable) + ": " + sqlite3_errmsg(h));
  };
  if (has_table) {
    if (auto failed = prepare(kUpsert, SQLITE_PREPARE_PERSISTENT, &db->upsert)) return std::move(*failed);
    sqlite3_stmt* select = nullptr;
    if (auto failed = prepare(kSelectAll, 0, &select)) return std::move(*failed);
    while ((code = sqlite3_step(select)) == SQLITE_ROW) LoadRow(select, out.values);
    std::string message = sqlite3_errmsg(h);
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) return fail(Classify(code), "reading the rows: " + message);
  }

  rows.clear();
  if (Step step = Query(h, "PRAGMA journal_mode=WAL", &rows); step.code != SQLITE_OK) {
    return failed_step(step, "journal_mode=WAL");
  }
  if (rows.empty() || rows.front() != "wal") {
    Log::Warning("preferences: ", file.string(), " stays in journal mode ", rows.empty() ? "?" : rows.front(),
                 " (WAL refused)");
  }
  if (Step step = Query(h, "PRAGMA synchronous=NORMAL"); step.code != SQLITE_OK) {
    return failed_step(step, "synchronous=NORMAL");
  }

  if (!has_table) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateTable +
                               "; PRAGMA application_id=" + std::to_string(kApplicationId) +
                               "; PRAGMA user_version=" + std::to_string(kSchemaVersion) + "; COMMIT";
    char* message = nullptr;
    code = sqlite3_exec(h, create.c_str(), nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
      std::string reason = "creating the table: " + std::string(message != nullptr ? message : sqlite3_errstr(code));
      sqlite3_free(message);
      sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(Failure::Unavailable, std::move(reason));
    }
    if (auto failed = prepare(kUpsert, SQLITE_PREPARE_PERSISTENT, &db->upsert)) {
      failed->failure = Failure::Unavailable;
      return std::move(*failed);
    }
  }

  out.db = std::move(db);
  return out;
}

bool PreferenceStore::Database::LoadRow(sqlite3_stmt* row, Values& values) {
  auto skip = [](std::string_view key, const std::string& why) {
    Log::Warning("preferences: skipping the row for key ", Printable(key), ": ", why);
    return false;
  };
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return skip(ColumnText(row, 0), "the key is not text");
  std::string key(ColumnText(row, 0));
  std::string tag(ColumnText(row, 1));
  const int stored = sqlite3_column_type(row, 2);

  if (tag == kTagString) {
    if (stored != SQLITE_TEXT) return skip(key, "a string value that is not text");
    values.insert_or_assign(std::move(key), Value(std::string(ColumnText(row, 2))));
  } else if (tag == kTagInt) {
    sqlite3_int64 number = sqlite3_column_int64(row, 2);
    if (stored != SQLITE_INTEGER || number < std::numeric_limits<int>::min() ||
        number > std::numeric_limits<int>::max()) {
      return skip(key, "an int value that is not a 32-bit integer");
    }
    values.insert_or_assign(std::move(key), Value(static_cast<int>(number)));
  } else if (tag == kTagFloat) {
    float number = 0.0f;
    if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) {
      // Written from a float, so the double converts back exactly.
      number = static_cast<float>(sqlite3_column_double(row, 2));
    } else if (stored == SQLITE_NULL) {
      number = std::numeric_limits<float>::quiet_NaN();  // SQLite stores a NaN REAL as NULL.
    } else {
      return skip(key, "a float value that is not a number");
    }
    values.insert_or_assign(std::move(key), Value(number));
  } else {
    return skip(key, "unknown type tag " + Printable(tag));
  }
  return true;
}

void PreferenceStore::Database::Store(std::string_view key, const Value& value) {
  sqlite3_stmt* s = upsert;
  // SQLITE_STATIC: the bound bytes outlive the step below, and nothing steps the statement again
  // before it is bound anew.
  sqlite3_bind_text64(s, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (const auto* text = std::get_if<std::string>(&value)) {
    sqlite3_bind_text(s, 2, kTagString, -1, SQLITE_STATIC);
    sqlite3_bind_text64(s, 3, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
  } else if (const auto* number = std::get_if<int>(&value)) {
    sqlite3_bind_text(s, 2, kTagInt, -1, SQLITE_STATIC);
    sqlite3_bind_int(s, 3, *number);
  } else {
    sqlite3_bind_text(s, 2, kTagFloat, -1, SQLITE_STATIC);
    sqlite3_bind_double(s, 3, static_cast<double>(std::get<float>(value)));
  }
  const int code = sqlite3_step(s);
  sqlite3_reset(s);

  if (code == SQLITE_DONE) {
    if (writes_failing) {
      Log::Info("preferences: writes to ", file.string(), " work again after ", failed_writes, " failed");
      writes_failing = false;
    }
    return;
  }
  ++failed_writes;
  if (!writes_failing) {
    writes_failing = true;
    failed_writes = 1;
    Log::Error("preferences: cannot write ", Printable(key), " to ", file.string(), ": ",
               sqlite3_errmsg(handle), "; values written until this clears last only for this run");
  }
}

// ---------------------------------------------------------------------------------------------

namespace {
std::atomic<PreferenceStore*> g_installed{nullptr};
}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  // A store destroyed while installed must not leave Prefs pointing at it.
  PreferenceStore* self = this;
  g_installed.compare_exchange_strong(self, nullptr);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore());
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore());
  Database::Opened opened = Database::Connect(file);

  if (opened.failure == Failure::Damaged) {
    std::string problem;
    std::optional<std::filesystem::path> aside = SmallFile::MoveAside(file, "damaged", &problem, kCompanions);
    if (!aside) {
      Log::Error("preferences: ", file.string(), " is damaged (", opened.reason, ") and cannot be moved aside (",
                 problem, "); preferences last only for this run");
      return store;
    }
    Log::Error("preferences: ", file.string(), " is damaged (", opened.reason, "); moved it to ", aside->string(),
               " and started a fresh store");
    opened = Database::Connect(file);
  }
  if (opened.failure != Failure::None) {
    Log::Error("preferences: cannot open ", file.string(), " (", opened.reason,
               "); preferences last only for this run");
    return store;
  }
  store->file_ = file;
  store->db_ = std::move(opened.db);
  store->values_ = std::move(opened.values);
  return store;
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(std::string(key)) != values_.end(); }

void PreferenceStore::NoteWrongType(const std::string& key, const char* wanted) const {
  if (!wrong_types_told_.insert(key).second) return;
  Log::Warning("preferences: ", Printable(key), " does not hold ", wanted, "; reading its default instead");
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  auto found = values_.find(std::string(key));
  if (found != values_.end()) {
    if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    NoteWrongType(found->first, "text");
  }
  return std::string(fallback);
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  auto found = values_.find(std::string(key));
  if (found != values_.end()) {
    if (const auto* number = std::get_if<int>(&found->second)) return *number;
    NoteWrongType(found->first, "a whole number");
  }
  return fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  auto found = values_.find(std::string(key));
  if (found != values_.end()) {
    if (const auto* number = std::get_if<float>(&found->second)) return *number;
    NoteWrongType(found->first, "a number");
  }
  return fallback;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  Write(key, Value(std::in_place_type<std::string>, value));
}
void PreferenceStore::SetInt(std::string_view key, int value) { Write(key, Value(value)); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Write(key, Value(value)); }

void PreferenceStore::Write(std::string_view key, Value value) {
  if (db_) db_->Store(key, value);
  values_.insert_or_assign(std::string(key), std::move(value));
}

// ---------------------------------------------------------------------------------------------

namespace {
PreferenceStore& StandIn() {
  // Never destroyed: code running during exit may still read preferences.
  static PreferenceStore* const stand_in = PreferenceStore::InMemory().release();
  return *stand_in;
}
}  // namespace

void Prefs::Use(PreferenceStore* store) { g_installed.store(store, std::memory_order_release); }

PreferenceStore& Prefs::Store() {
  if (PreferenceStore* store = g_installed.load(std::memory_order_acquire)) return *store;
  return StandIn();
}

}  // namespace fm
