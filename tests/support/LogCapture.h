#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace fm {

/// Collects log lines for the lifetime of the object instead of printing them.
class LogCapture {
 public:
  LogCapture() {
    previous_ = Log::SetSink([this](LogLevel, std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const {
    for (const auto& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  std::vector<std::string> lines_;
  Log::Sink previous_;
};

}  // namespace fm
