#pragma once

#include <string>

namespace fm {

/// The id that ties together the analytics lines of one run of the process. It is random and
/// says nothing about the player or the machine.
class AnalyticsSession {
 public:
  /// 16 hex characters, drawn once per run.
  static const std::string& Id();
};

}  // namespace fm
