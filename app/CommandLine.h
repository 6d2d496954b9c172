#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fm {

/// The options of the `furrowmark` program.
struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<std::uint64_t> frames;
  std::optional<double> seconds;
  /// Scene to start in; empty: build index 0.
  std::string scene;
  std::optional<std::filesystem::path> data_dir;
  std::optional<std::filesystem::path> content_dir;
  std::optional<std::uint64_t> seed;
  /// --offline / --online force what the game believes about the internet.
  std::optional<bool> online;

  /// Parses the arguments after the program name; nothing, with the reason in `why`, on bad usage.
  static std::optional<CommandLine> Parse(std::span<const std::string_view> args, std::string& why);
  static std::string_view Usage();
};

}  // namespace fm
