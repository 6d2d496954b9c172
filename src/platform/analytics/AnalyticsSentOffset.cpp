/*
 * Keeps the acknowledged position of an analytics log as decimal text in a file beside it. Save
 * writes the number and a newline; Load accepts it only if it parses and falls on a line boundary
 * of the log, and otherwise starts again from 0.
 */
#include "platform/analytics/AnalyticsSentOffset.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/SmallFile.h"

namespace fm {

namespace {

std::optional<std::uint64_t> Parse(const std::vector<std::uint8_t>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Digits only: "12x" and "-5" are refused, and so is a file that is empty or holds just line
  // ends.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses numbers too large for 64 bits, which pass the digit check above.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::filesystem::path AnalyticsSentOffset::FileFor(const std::filesystem::path& log) {
  std::filesystem::path sent = log;
  return sent.replace_extension(".sent");
}

std::uint64_t AnalyticsSentOffset::Load(const std::filesystem::path& log) {
  const std::filesystem::path file = FileFor(log);
  if (!SmallFile::Exists(file)) return 0;
  const auto bytes = SmallFile::Read(file);
  const auto offset = bytes ? Parse(*bytes) : std::nullopt;
  if (!offset) {
    Log::Warning(file.filename().string(), " is damaged; sending the analytics log again from the start");
    return 0;
  }
  // Catches a log that was replaced or cut short, where the next batch could otherwise begin in
  // the middle of an event.
  if (!EndsALine(log, *offset)) {
    Log::Warning(file.filename().string(), " does not match the analytics log; sending it again from the start");
    return 0;
  }
  return *offset;
}

bool AnalyticsSentOffset::Save(const std::filesystem::path& log, std::uint64_t offset) {
  const std::string text = std::to_string(offset) + "\n";
  return SmallFile::ReplaceAtomically(
      FileFor(log), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool AnalyticsSentOffset::EndsALine(const std::filesystem::path& log, std::uint64_t offset) {
  if (offset == 0) return true;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(log, error);
  // An offset equal to the size is allowed: it means the whole log is acknowledged.
  if (error || offset > size) return false;
  std::ifstream in(log, std::ios::binary);
  // Reads the byte before the offset. In a log holding "{}" and a newline, offset 3 finds the
  // newline and passes, while offset 2 finds the brace and fails.
  in.seekg(static_cast<std::streamoff>(offset - 1));
  char last = 0;
  return in.get(last) && last == '\n';
}

}  // namespace fm
