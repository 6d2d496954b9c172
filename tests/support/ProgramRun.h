#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fm {

/// The outcome of running one of our programs from a test.
struct ProgramRun {
  int status = -1;  // exit status; -1 when it did not exit normally
  std::string out;
  std::string err;

  /// Runs `program` with `args` (already shell-quoted where needed), capturing both streams.
  static ProgramRun Of(const std::filesystem::path& program, const std::string& args);
};

/// Starts `args` (the program first) in the background without a shell, its output written to
/// `out` and its errors thrown away (both thrown away when `out` is empty); -1 when it cannot
/// start. The caller waits for it.
pid_t StartProgram(const std::vector<std::string>& args, const std::filesystem::path& out = {});

/// `path` in single quotes for a shell command line.
std::string Quote(const std::filesystem::path& path);

}  // namespace fm
