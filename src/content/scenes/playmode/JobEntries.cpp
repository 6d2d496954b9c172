/*
 * Supplies the play mode's jobs by starting from a complete default list and replacing single
 * entries with those from a JSON file that pass every check. Whatever the file holds, the result
 * keeps one entry per cargo kind in kind order, so an index into it is also a cargo kind.
 */
#include "content/scenes/playmode/JobEntries.h"

#include <cctype>

#include "content/ContentFile.h"
#include "game/drive/CargoItems.h"
#include "platform/core/Log.h"

namespace fm {

std::vector<JobEntry> DefaultJobEntries() {
  std::vector<JobEntry> jobs;
  jobs.reserve(kCargoItemCount);
  for (std::string_view cargo : kCargoItemNames) {
    std::string title(cargo);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    jobs.push_back({title + " DELIVERY", std::string(cargo), 900});
  }
  return jobs;
}

std::vector<JobEntry> LoadJobEntries(const std::filesystem::path& path) {
  std::vector<JobEntry> jobs = DefaultJobEntries();
  ContentFile file(path);
  if (!file.Loaded()) return jobs;
  const nlohmann::json& list = file.Array("jobs");
  const std::string name = path.string();
  // A wrong length is only logged: the loop stops at the shorter list, so surplus entries in the
  // file are ignored.
  if (list.size() != jobs.size()) {
    Log::Warning(name, ": jobs has ", list.size(), " entries, expected ", jobs.size(), "; the rest are defaults");
  }
  for (std::size_t i = 0; i < jobs.size() && i < list.size(); ++i) {
    const std::string key = "jobs[" + std::to_string(i) + "]";
    const nlohmann::json& entry = list[i];
    if (!entry.is_object()) {
      Log::Warning(name, ": ", key, " is not an object; using the default job");
      continue;
    }
    const std::string cargo = file.String(entry, key, "cargo", "");
    if (cargo != jobs[i].cargo) {
      Log::Warning(name, ": ", key, ".cargo is \"", cargo, "\", expected \"", jobs[i].cargo,
                   "\" (the list follows the cargo kinds); using the default job");
      continue;
    }
    const std::string title = file.String(entry, key, "title", "");
    const int reward = file.Int(entry, key, "reward", 0);
    if (title.empty() || reward <= 0) {
      Log::Warning(name, ": ", key, " needs a title and a positive reward; using the default job");
      continue;
    }
    // The entry is replaced as a whole, so a job never mixes values from the file with default
    // ones.
    jobs[i] = {title, cargo, reward};
  }
  return jobs;
}

}  // namespace fm
