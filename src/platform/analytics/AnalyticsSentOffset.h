#pragma once

#include <cstdint>
#include <filesystem>

namespace fm {

/// How far a collector has acknowledged the analytics log: a byte offset in a small file beside
/// the log, replaced atomically, so a crash or restart resends at most one batch.
class AnalyticsSentOffset {
 public:
  /// The log's path with the extension ".sent" (analytics.jsonl: analytics.sent).
  static std::filesystem::path FileFor(const std::filesystem::path& log);

  /// The saved offset. 0 when none was saved, and 0 with a log line when the file is damaged or
  /// its offset does not end a line of the log: events may go twice, but none is lost.
  static std::uint64_t Load(const std::filesystem::path& log);

  /// False (logged) when the file cannot be replaced.
  static bool Save(const std::filesystem::path& log, std::uint64_t offset);

  /// True when `offset` is 0 or falls just after a newline of the log.
  static bool EndsALine(const std::filesystem::path& log, std::uint64_t offset);
};

}  // namespace fm
