#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace fm {

/// Whole-file reads and crash-safe writes of small files (saves, settings exports).
class SmallFile {
 public:
  static bool Exists(const std::filesystem::path& path);

  /// The file's bytes, or nothing when it is missing or unreadable.
  static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& path);

  /// Writes a temporary file beside `path`, flushes it to disk and renames it over `path`, so a
  /// crash leaves either the old or the new contents, never a mix. False (logged) on failure.
  static bool ReplaceAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

  /// Copies `path` to `path` + "." + `suffix`; returns the copy's path, or nothing on failure.
  static std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& path,
                                                        const std::string& suffix);

  /// "20261223T103918Z": for names of files moved or copied aside.
  static std::string UtcStamp();
};

}  // namespace fm
