/*
 * Sends each line to the one process-wide sink, or to stderr while that sink is empty. SetSink
 * moves the old sink out before storing the new one, so a caller can put it back later.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace fm {

namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::Write(LogLevel level, std::string_view line) {
  if (const Sink& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  // A string_view need not end in a null character, so the precision limits how much is printed.
  std::fprintf(stderr, "furrowmark %s: %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace fm
