#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "platform/core/Log.h"

namespace fm::fuzz {

namespace {

std::filesystem::path MakeScratch() {
  std::string pattern = (std::filesystem::temp_directory_path() / "furrowmark-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    std::abort();
  }
  return pattern;
}

void RemoveScratch();

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::filesystem::path made = MakeScratch();
    std::atexit(RemoveScratch);
    return made;
  }();
  return folder;
}

void RemoveScratch() {
  std::error_code ignored;
  std::filesystem::remove_all(Folder(), ignored);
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
  out.close();
  if (!out) Fail("fuzz support", "cannot write " + path.string());
}

void Fail(const char* target, const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", target, what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fm::fuzz
