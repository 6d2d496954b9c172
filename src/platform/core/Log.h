#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace fm {

enum class LogLevel { Info, Warning, Error };

/// One line per event, to stderr unless a sink is installed (tests capture lines that way).
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Replaces the output; an empty sink restores stderr. Returns the previous sink.
  static Sink SetSink(Sink sink);

  static void Write(LogLevel level, std::string_view line);

  template <class... Parts>
  static void Info(const Parts&... parts) { Write(LogLevel::Info, Join(parts...)); }
  template <class... Parts>
  static void Warning(const Parts&... parts) { Write(LogLevel::Warning, Join(parts...)); }
  template <class... Parts>
  static void Error(const Parts&... parts) { Write(LogLevel::Error, Join(parts...)); }

 private:
  template <class... Parts>
  static std::string Join(const Parts&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
  }
};

}  // namespace fm
