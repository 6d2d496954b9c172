/*
 * Gives the fuzz targets a scratch folder per process, a file writer and a way to fail that
 * aborts. The first Scratch call settles the logging, clears folders of ended processes and makes
 * one named after its own process id; later calls return the same path.
 */
#include "FuzzSupport.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace fm::fuzz {

namespace {

constexpr std::string_view kPrefix = "furrowmark-fuzz-";

/// libFuzzer mostly ends with _Exit, past any clean-up of ours: each run removes the folders of
/// runs that no longer live instead.
void RemoveFoldersOfEndedRuns(const std::filesystem::path& temporary) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temporary, error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kPrefix, 0) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(name.c_str() + kPrefix.size(), &end, 10);
    // The whole suffix must be a positive number; kill would take zero or a negative one as a
    // process group.
    if (pid <= 0 || *end != '\0') continue;
    // Signal 0 only asks whether the process exists. Any error but ESRCH, such as no permission,
    // keeps the folder.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) std::filesystem::remove_all(entry.path(), error);
  }
}

const std::filesystem::path& Folder() {
  // Never destroyed, so that it outlives every input.
  static const std::filesystem::path* folder = [] {
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    RemoveFoldersOfEndedRuns(temporary);
    auto* made = new std::filesystem::path(temporary / (std::string(kPrefix) + std::to_string(::getpid())));
    std::error_code error;
    // A leftover folder with this process's own id looks alive to the sweep above, so it is
    // removed here.
    std::filesystem::remove_all(*made, error);
    if (!std::filesystem::create_directory(*made, error)) {
      std::fprintf(stderr, "cannot make %s: %s\n", made->c_str(), error.message().c_str());
      std::abort();
    }
    return made;
  }();
  return *folder;
}

}  // namespace

const std::filesystem::path& Scratch() {
  static const bool quiet = [] {
    const char* keep = std::getenv("FURROWMARK_FUZZ_LOG");
    if (keep == nullptr || std::string_view(keep) != "1") Log::SetSink([](LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  return Folder();
}

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so a late write error shows in the check below.
  out.close();
  if (!out) Fail("fuzz support", "cannot write " + path.string());
}

void Fail(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fm::fuzz
