#pragma once

#include <filesystem>
#include <string>

namespace fm {

/// The outcome of running one of our programs from a test.
struct ProgramRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;

  /// Runs `program` with `args` (already shell-quoted where needed), capturing both streams.
  static ProgramRun Of(const std::filesystem::path& program, const std::string& args);
};

/// `path` in single quotes for a shell command line.
std::string Quote(const std::filesystem::path& path);

}  // namespace fm
