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
  /// Window size in window pixels.
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Saves one rendered frame as PNG once `screenshot_at` seconds have passed (or at the last frame).
  std::optional<std::filesystem::path> screenshot;
  double screenshot_at = 0.0;
  /// The job a drive scene starts with: start and destination location names, one-based trailer
  /// number and zero-based vehicle index; unset ones keep the game's own values.
  std::optional<std::string> start;
  std::optional<std::string> destination;
  std::optional<int> trailer;
  std::optional<int> vehicle;
  /// A scripted driver plays one job in the drive scene and the run ends with its report; with
  /// the menu scene, a scripted player goes through the menu into each job and home again.
  bool autoplay = false;
  /// Jobs the scripted player plays in a row (menu scene only).
  int jobs = 1;
  /// The difficulty the scripted driver picks: "Easy" or "Tough".
  std::string difficulty = "Easy";
  /// The scripted driver drives into things on purpose.
  bool reckless = false;

  /// Parses the arguments after the program name; nothing, with the reason in `why`, on bad usage.
  static std::optional<CommandLine> Parse(std::span<const std::string_view> args, std::string& why);
  static std::string_view Usage();
};

}  // namespace fm
