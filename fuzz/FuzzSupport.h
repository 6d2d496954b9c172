#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fm::fuzz {

/// A folder of this process's own (under TMPDIR), removed by a later run once this one has ended.
/// The first call also silences the game's log: a fuzzer feeds it millions of bad inputs, each
/// worth a line. FURROWMARK_FUZZ_LOG=1 keeps the log, for looking at one input.
const std::filesystem::path& Scratch();

void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Reports a broken property of the target and aborts, which libFuzzer keeps as a crash input.
[[noreturn]] void Fail(const char* target, const std::string& what);

}  // namespace fm::fuzz

#define FM_FUZZ_CHECK(target, condition, what) \
  do {                                         \
    if (!(condition)) ::fm::fuzz::Fail(target, what); \
  } while (false)
