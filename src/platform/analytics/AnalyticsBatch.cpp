/*
 * Joins whole log lines from a byte offset into a JSON array, moving the end past damaged lines
 * too, so they cannot block later ones.
 */
#include "platform/analytics/AnalyticsBatch.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace fm {

AnalyticsBatch AnalyticsBatch::Read(const std::filesystem::path& log, std::uint64_t offset) {
  AnalyticsBatch batch;
  batch.end = offset;
  batch.body = "[";
  std::ifstream in(log, std::ios::binary);
  if (!in) return batch;
  in.seekg(static_cast<std::streamoff>(offset));
  std::string line;
  while (batch.lines < kMaxLines && std::getline(in, line)) {
    if (in.eof()) break;  // no newline yet: the line may still be being written
    // The 2 covers the comma and the closing bracket. The end has not moved yet, so this line
    // opens the next batch.
    if (batch.lines > 0 && batch.body.size() + line.size() + 2 > kMaxBytes) break;
    // Adds the newline that getline removed.
    batch.end += line.size() + 1;
    const auto parsed = nlohmann::json::parse(line, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      ++batch.skipped;
      continue;
    }
    if (batch.lines > 0) batch.body += ',';
    batch.body += line;
    ++batch.lines;
  }
  batch.body += ']';
  return batch;
}

}  // namespace fm
