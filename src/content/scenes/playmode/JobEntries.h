#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fm {

/// One job of the play mode's job list; entry i carries the cargo kind of index i.
struct JobEntry {
  std::string title;
  std::string cargo;
  int reward = 900;
};

/// A plain list, one job per cargo kind in kind order, each paying the usual 900.
std::vector<JobEntry> DefaultJobEntries();

/// The "jobs" array of `path`: always one entry per cargo kind. An entry that is missing, has
/// the wrong cargo for its place, an empty title or a reward that is no positive integer is
/// logged (file and key) and the default entry stands in.
std::vector<JobEntry> LoadJobEntries(const std::filesystem::path& path);

}  // namespace fm
