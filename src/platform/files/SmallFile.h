#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

/// Whole-file reads and crash-safe writes of small files (saves, settings exports).
class SmallFile {
 public:
  /// Read's cap unless the caller knows better: above the largest font we load.
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} << 20;

  /// Why Read gave nothing.
  enum class Failure { Missing, NotAFile, TooLarge, Unreadable };
  struct ReadProblem {
    Failure failure = Failure::Unreadable;
    /// For a log line: "a folder", "not a regular file", the system's error text, or the size.
    std::string text;
  };

  /// A regular file (or a link to one) is at `path`.
  static bool Exists(const std::filesystem::path& path);
  /// Anything is at `path`: a file, a folder, a pipe (a link only when its target is there).
  static bool Occupied(const std::filesystem::path& path);

  /// The file's bytes, or nothing (with the reason in `problem` when given) when it is missing,
  /// not a regular file, longer than `max_bytes` or unreadable. Never reads past `max_bytes`, so
  /// a huge or sparse file costs nothing.
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path,
                                                       std::size_t max_bytes = kDefaultMaxBytes,
                                                       ReadProblem* problem = nullptr);

  /// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
  /// crash leaves either the old or the new contents, never a mix. False (logged) on failure.
  static bool ReplaceAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  /// Removes the temporary files that ReplaceAtomically of `path` left when its process was
  /// killed mid-write. A file of a process that still runs (another copy of the program on the
  /// same folder, say) is in use and kept. Returns how many were removed (each logged).
  static int RemoveStaleTemporaries(const std::filesystem::path& path);

  /// Renames `path` to `path` + "." + `tag` + "-" + UtcStamp(), with "-2", "-3"... added when that
  /// name is taken, so an earlier kept file is never replaced; each existing `path` + companion
  /// moves along to the new name + companion. A rename, so any size costs nothing. Returns the
  /// new path, or nothing with the reason in `problem`.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string_view tag,
                                                        std::string* problem,
                                                        std::span<const char* const> companions = {});

  /// "20261223T103918Z": for names of files moved or copied aside.
  static std::string UtcStamp();
};

}  // namespace fm
