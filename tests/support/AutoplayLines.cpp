/*
 * Reads files and output holding one JSON value per line, with exceptions off so that a broken
 * line does not end the parse.
 */
#include "support/AutoplayLines.h"

#include <fstream>
#include <sstream>

namespace fm {

AutoplayLines AutoplayLines::Parse(const std::string& out) {
  AutoplayLines lines;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    // The object test comes first because value() throws on other types. A later summary replaces
    // an earlier one.
    if (value.is_object() && value.value("summary", false)) {
      lines.summary = std::move(value);
    } else {
      lines.rounds.push_back(std::move(value));
    }
  }
  return lines;
}

std::vector<std::string> AnalyticsEvents(const std::string& file) {
  std::vector<std::string> events;
  // A file that cannot be opened yields an empty list.
  std::ifstream stream(file);
  for (std::string line; std::getline(stream, line);) {
    const nlohmann::json value = nlohmann::json::parse(line, nullptr, false);
    if (value.is_object() && value.contains("event") && value["event"].is_string()) events.push_back(value["event"]);
  }
  return events;
}

}  // namespace fm
