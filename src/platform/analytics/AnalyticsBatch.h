#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fm {

/// The next lines of the analytics log to post, as one JSON array.
class AnalyticsBatch {
 public:
  static constexpr std::size_t kMaxLines = 50;
  /// A batch stops before this size unless its first line alone is larger.
  static constexpr std::size_t kMaxBytes = std::size_t{512} << 10;

  /// Whole lines from `offset` on; a last line still without its newline waits for a later batch.
  static AnalyticsBatch Read(const std::filesystem::path& log, std::uint64_t offset);

  /// "[line,line,...]".
  std::string body;
  std::size_t lines = 0;
  /// Lines taken but left out of the body because they are not JSON objects.
  std::size_t skipped = 0;
  /// The offset just past the last line taken.
  std::uint64_t end = 0;
};

}  // namespace fm
