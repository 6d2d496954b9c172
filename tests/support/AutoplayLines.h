#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fm {

/// What a scripted run through the menu printed: a JSON line per job and one summing the run.
struct AutoplayLines {
  std::vector<nlohmann::json> rounds;
  /// The line marked "summary"; null when none was printed.
  nlohmann::json summary;

  /// Lines that are not JSON are kept as discarded values, so that a count shows them.
  static AutoplayLines Parse(const std::string& out);
};

/// The "event" names of an analytics.jsonl file, in order.
std::vector<std::string> AnalyticsEvents(const std::string& file);

}  // namespace fm
