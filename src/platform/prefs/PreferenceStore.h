#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace fm {

/// Typed values under string keys that last across runs: an SQLite database (WAL journal) in the
/// data folder, with an in-memory copy that serves every read.
class PreferenceStore {
 public:
  using Value = std::variant<std::string, int, float>;

  /// Opens or creates the database at `file`. A damaged or unreadable file is moved aside
  /// (logged) and a fresh store is started in its place; never fails.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  /// A store that keeps values only for this process (no file).
  static std::unique_ptr<PreferenceStore> InMemory();

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) const;
  /// Whether `key` holds a value of type T (std::string, int or float); reading nothing, so a
  /// caller that tells of a wrong type itself is not told twice.
  template <class T>
  bool Holds(std::string_view key) const {
    const auto found = values_.find(std::string(key));
    return found != values_.end() && std::holds_alternative<T>(found->second);
  }
  /// A missing key, or one written with another type, reads as `fallback` (the latter logged
  /// once per key).
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;

  /// Each write is committed to the database before it returns.
  void SetString(std::string_view key, std::string_view value);
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  /// The database file, empty for an in-memory store.
  const std::filesystem::path& File() const { return file_; }

 private:
  struct Database;
  PreferenceStore();
  void Write(std::string_view key, Value value);
  /// Logs, once per key, that `key` holds another type than a read asked for.
  void NoteWrongType(const std::string& key, const char* wanted) const;

  std::filesystem::path file_;
  std::unique_ptr<Database> db_;
  std::unordered_map<std::string, Value> values_;
  mutable std::unordered_set<std::string> wrong_types_told_;
};

/// The process-wide store the game reads and writes through. Until one is installed with Use,
/// an in-memory store stands in, so nothing ever reads through a null store.
class Prefs {
 public:
  /// Installs `store` (not owned; null reverts to the stand-in).
  static void Use(PreferenceStore* store);
  static PreferenceStore& Store();

  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  template <class T>
  static bool Holds(std::string_view key) {
    return Store().Holds<T>(key);
  }
  static std::string GetString(std::string_view key, std::string_view fallback = "") {
    return Store().GetString(key, fallback);
  }
  static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
  static float GetFloat(std::string_view key, float fallback = 0.0f) { return Store().GetFloat(key, fallback); }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
};

}  // namespace fm
